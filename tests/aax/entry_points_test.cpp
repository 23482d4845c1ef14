// The library's exports, its ACF object base and its traces, driven by the simulated host.
#include "ACFAPI.h"

#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_Trace.h"
#include "AAX_UIDs.h"
#include "CACFUnknown.h"
#include "Host.h"
#include "TestDescription.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The bare ACF base with no interfaces of its own, used to watch the library's live-object count.
class CountedObject : public CACFUnknown
{
};

// A started library on a fresh host; everything is shut down and checked afterwards.
class EntryPoints : public ::testing::Test
{
protected:
  // Clears any description callback, shuts the library down, then requires that the host holds no
  // references and that no ACF object is alive.
  void TearDown() override
  {
    TestDescription() = nullptr;
    ACFShutdown(nullptr);
    EXPECT_EQ(host.OutstandingReferences(), 0);
    // The call returns the number of live objects, not a yes or no, as the test with one and two
    // objects shows.
    EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
  }

  aaxhost::Host host;
};

TEST_F(EntryPoints, FixedAnswers)
{
  uint64_t version = 0;
  EXPECT_EQ(ACFGetSDKVersion(&version), 0);
  EXPECT_EQ(version, 0x0000020601345598ull);

  void* factory = &version;
  // Class factories are not offered: the call answers -20009, the code the registration traces
  // name AAX_ERROR_UNIMPLEMENTED, and clears the seeded out pointer.
  EXPECT_EQ(ACFGetClassFactory(host.Unknown(), IID_IACFUnknown, IID_IACFUnknown, &factory), -20009);
  EXPECT_EQ(factory, nullptr);

  IACFUnknown* component = host.Unknown();
  // Registering a component succeeds but hands back no component.
  EXPECT_EQ(ACFRegisterComponent(host.Unknown(), CLSID_AAXHostServices, &component), 0);
  EXPECT_EQ(component, nullptr);
}

TEST_F(EntryPoints, NullOutPointersAreRefused)
{
  EXPECT_EQ(ACFGetSDKVersion(nullptr), ACF_E_POINTER);
  EXPECT_EQ(ACFGetClassFactory(host.Unknown(), IID_IACFUnknown, IID_IACFUnknown, nullptr), ACF_E_POINTER);
  EXPECT_EQ(ACFRegisterComponent(host.Unknown(), CLSID_AAXHostServices, nullptr), ACF_E_POINTER);
  bool described = false;
  TestDescription() = [&](AAX_ICollection*) {
    described = true;
    return 0;
  };
  // A null out pointer is refused before the plug-in's description runs.
  EXPECT_EQ(ACFRegisterPlugin(host.Unknown(), nullptr), ACF_E_POINTER);
  EXPECT_FALSE(described);
}

TEST_F(EntryPoints, LiveObjectsDecideUnloading)
{
  auto* parameters = new CountedObject;
  // The count follows the objects: 1 with one object holding a reference, 2 with the second, and 0
  // once both are released to zero.
  IACFUnknown* unknown = parameters->ControllingUnknown();
  unknown->AddRef();
  EXPECT_EQ(ACFCanUnloadNow(nullptr), 1);
  auto* gui = new CountedObject;
  gui->NondelegatingAddRef();
  EXPECT_EQ(ACFCanUnloadNow(nullptr), 2);
  EXPECT_EQ(gui->NondelegatingRelease(), 0u);
  EXPECT_EQ(unknown->Release(), 0u);
  EXPECT_EQ(ACFCanUnloadNow(nullptr), 0);
}

TEST_F(EntryPoints, QueryInterfaceOfTheBase)
{
  auto* object = new CountedObject;
  IACFUnknown* outer = object->ControllingUnknown();
  outer->AddRef();

  void* out = nullptr;
  EXPECT_EQ(outer->QueryInterface(IID_IACFUnknown, &out), 0);
  EXPECT_EQ(out, outer);
  // Three references: the test's AddRef, the one the successful query added, and this one; the
  // three releases below count them down and free the object.
  EXPECT_EQ(outer->AddRef(), 3u); // one from the test, one from the query, this one

  out = &out;
  // A refused query clears the out pointer and returns this fixed code.
  EXPECT_EQ(outer->QueryInterface(IID_IAAXEffectParametersV4, &out), static_cast<ACFRESULT>(0x80000004u));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(outer->QueryInterface(IID_IACFUnknown, nullptr), ACF_E_POINTER);

  EXPECT_EQ(outer->Release(), 2u);
  EXPECT_EQ(outer->Release(), 1u);
  EXPECT_EQ(outer->Release(), 0u);
}

TEST_F(EntryPoints, StartupKeepsTheFirstServices)
{
  aaxhost::Host other;
  EXPECT_EQ(ACFStartup(host.Unknown()), 0);
  // The second start-up keeps the first host's services: traces still reach the first host and the
  // other host is given no reference.
  EXPECT_EQ(ACFStartup(other.Unknown()), 0);
  HostTrace(kAAX_Trace_Priority_Normal, "to the first");
  EXPECT_EQ(host.Traces(), std::vector<std::string>{"to the first"});
  EXPECT_TRUE(other.Traces().empty());
  EXPECT_EQ(other.OutstandingReferences(), 0);

  // A null unknown after start-up drops the services; traces are then dropped silently.
  EXPECT_EQ(ACFStartup(nullptr), 0);
  EXPECT_EQ(host.OutstandingReferences(), 0);
  EXPECT_EQ(HostTrace(kAAX_Trace_Priority_Normal, "nowhere"), 0);
  // With no services, both trace and assert answer 0 and the host records nothing new.
  EXPECT_EQ(HostAssert("file", 1, "x", 1), 0);
  EXPECT_EQ(host.Traces().size(), 1u);

  EXPECT_EQ(ACFShutdown(nullptr), 0);
  // Shutting down twice is harmless: the second call also answers 0.
  EXPECT_EQ(ACFShutdown(nullptr), 0);
}

TEST_F(EntryPoints, TracesAreCutTo511Characters)
{
  ACFStartup(host.Unknown());
  const std::string longText(700, 'x');
  EXPECT_EQ(HostTrace(kAAX_Trace_Priority_Normal, "%s", longText.c_str()), 0);
  // 700 characters in, 511 out; the host also receives the priority, seen here as its decimal
  // string.
  EXPECT_EQ(host.Traces().back(), std::string(511, 'x'));
  EXPECT_EQ(host.LastCall().detail, std::to_string(kAAX_Trace_Priority_Normal));

  // A wide character the "C" locale cannot write makes formatting fail.
  const size_t traces = host.Traces().size();
  // Formatting fails before anything is sent, so the number of traces is unchanged.
  EXPECT_EQ(HostTrace(kAAX_Trace_Priority_Normal, "%ls", L"\u0100"), -20051);
  EXPECT_EQ(host.Traces().size(), traces);

  host.SetResult(-7);
  // The host's result comes back from both trace and assert, and the assert hands over its
  // expression text.
  EXPECT_EQ(HostTrace(kAAX_Trace_Priority_Normal, "passed through"), -7);
  EXPECT_EQ(HostAssert("source.cpp", 12, "a == b", 1), -7);
  EXPECT_EQ(host.Asserts().back(), "a == b");
}

TEST_F(EntryPoints, ExceptionsInsideAnswerUnexpected)
{
  // A host whose factory query succeeds with a null factory makes the services wrapper throw.
  host.SetNullFactory(true);
  // A throw inside start-up becomes this fixed result instead of leaving the library.
  EXPECT_EQ(ACFStartup(host.Unknown()), static_cast<ACFRESULT>(0x8000FFFFu));
  host.SetNullFactory(false);

  // A host whose trace throws while registration reports its own failure.
  ACFStartup(host.Unknown());
  // The description fails, registration tries to trace that failure, and the trace throws; the
  // result is the same fixed code as above.
  TestDescription() = [](AAX_ICollection*) { return AAX_ERROR_INVALID_PARAMETER_ID; };
  host.SetTraceThrows(true);
  IACFUnknown* definition = nullptr;
  EXPECT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), static_cast<ACFRESULT>(0x8000FFFFu));
  host.SetTraceThrows(false);
}

TEST_F(EntryPoints, RegistrationHandsBackTheDefinition)
{
  ACFStartup(host.Unknown());
  TestDescription() = [](AAX_ICollection* collection) { return collection->SetMakerName("Marlpit Audio"); };
  IACFUnknown* definition = nullptr;
  ASSERT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), 0);
  ASSERT_NE(definition, nullptr);
  EXPECT_TRUE(host.Traces().empty());
  // A successful registration traces nothing and hands back a definition the caller has to
  // release.
  definition->Release();
}

TEST_F(EntryPoints, RegistrationFailuresAreTracedWithTheirCode)
{
  ACFStartup(host.Unknown());
  struct Case
  {
    const char* name;
    std::function<AAX_Result(AAX_ICollection*)> description;
    bool withholdDefinition;
    AAX_Result expected;
    std::string trace;
  };
  // Each failure clears the out pointer, seeded non-null, and is traced: result codes by name and
  // number, standard exceptions by their message, anything else as unknown; both kinds of
  // exception answer -20042.
  const Case cases[] = {
    {"rejected description", [](AAX_ICollection*) { return AAX_ERROR_UNIMPLEMENTED; }, false, -20009,
     "AAXRegisterPlugin exception caught: AAX_ERROR_UNIMPLEMENTED (-20009)"},
    {"no definition interface", nullptr, true, -20004,
     "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"},
    {"standard exception",
     [](AAX_ICollection*) -> AAX_Result { throw std::runtime_error("boom"); }, false, -20042,
     "AAXRegisterPlugin exception caught: boom"},
    {"anything else", [](AAX_ICollection*) -> AAX_Result { throw 5; }, false, -20042,
     "AAXRegisterPlugin exception caught: unknown"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TestDescription() = c.description;
    // With no description set, withholding the definition interface makes registration fail with
    // AAX_ERROR_NULL_OBJECT.
    if (c.withholdDefinition)
      host.Withhold(IID_IAAXPluginDefinition);
    IACFUnknown* definition = host.Unknown();
    EXPECT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), c.expected);
    EXPECT_EQ(definition, nullptr);
    ASSERT_FALSE(host.Traces().empty());
    EXPECT_EQ(host.Traces().back(), c.trace);
    // Offered again after every case so the next one starts with the interface available.
    host.Offer(IID_IAAXPluginDefinition);
  }
}

// Traces from another thread while the library starts and stops: each one answers 0,
// reaches the host whole and in order while services exist, and none reaches it after
// the last shutdown.
TEST_F(EntryPoints, ShutdownOnAnotherThreadDuringTraces)
{
  std::atomic<bool> stop{false};
  std::atomic<int> sent{0}, failed{0};
  // The tracer numbers its traces 1, 2, 3 and on, so the order they reach the host can be checked;
  // sent holds the last number tried.
  std::thread tracer([&] {
    for (int n = 1; !stop.load(); ++n)
    {
      if (HostTrace(kAAX_Trace_Priority_Normal, "%d", n) != 0)
        failed.fetch_add(1);
      sent.store(n);
    }
  });
  int refused = 0;
  // 200 start-up and shutdown pairs race against the tracer, and every call has to answer 0.
  for (int i = 0; i < 200; ++i)
  {
    refused += ACFStartup(host.Unknown()) != 0;
    refused += ACFShutdown(nullptr) != 0;
  }
  // One more start that stays until the tracer has been heard.
  ASSERT_EQ(ACFStartup(host.Unknown()), 0);
  // Waits up to about 500 ms for the first trace, so the final shutdown happens while traces are
  // being delivered.
  for (int wait = 0; wait < 500 && host.Traces().empty(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(ACFShutdown(nullptr), 0);
  // Count taken right after shutdown; the tracer keeps going for 5 ms more, and none of those
  // traces may arrive.
  const size_t heard = host.Traces().size();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  stop.store(true);
  tracer.join();

  EXPECT_EQ(refused, 0);
  EXPECT_EQ(failed.load(), 0);
  const std::vector<std::string> traces = host.Traces();
  EXPECT_EQ(traces.size(), heard) << "nothing reaches the host after the shutdown";
  ASSERT_FALSE(traces.empty());
  EXPECT_LE(traces.size(), static_cast<size_t>(sent.load()));
  // Each trace received must be a whole number, strictly above the one before: none cut off,
  // reordered or repeated, though traces sent while no services were started are dropped.
  int previous = 0;
  for (const std::string& text : traces)
  {
    const int n = std::stoi(text);
    EXPECT_GT(n, previous) << text;
    EXPECT_EQ(std::to_string(n), text);
    previous = n;
  }
}

} // namespace
