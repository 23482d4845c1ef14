// The deliverable's description, as the simulated host receives it call by call.
#include "VarnookAAXFixture.h"

#include <cstdio>

namespace varnook_aax_test
{
namespace
{

// Formats a recorded call as "family opN detail", the form the expected lists below are written
// in.
std::string Text(const aaxhost::HostCall& call)
{
  return call.family + " op" + std::to_string(call.op) + " " + call.detail;
}

// The calls that describe one component: stem format and the two type ids differ.
std::vector<std::string> ComponentCalls(uint32_t stem, const char* nativeId, const char* audioSuiteId)
{
  // Packs four characters into one 32-bit code with the first character in the high byte and
  // prints it in decimal, as the property map records it; the uint8_t cast keeps bytes above 0x7F
  // from sign-extending.
  auto fourCC = [](const char* c) {
    return std::to_string((uint32_t(uint8_t(c[0])) << 24) | (uint32_t(uint8_t(c[1])) << 16) |
                          (uint32_t(uint8_t(c[2])) << 8) | uint32_t(uint8_t(c[3])));
  };
  // Both components get the same descriptor calls and property values; only the stem format in
  // properties 51 and 52 and the two type ids in properties 13 and 14 differ.
  std::vector<std::string> calls = {"ComponentDescriptor op13 6 4 0", "ComponentDescriptor op13 4 4 0",
                                    "ComponentDescriptor op13 5 4 0",
                                    "ComponentDescriptor op15 7 3 Transport 65535"};
  // Fields 8 through 22 are added in ascending order, and each one has the same arguments.
  for (int field = 8; field <= 22; ++field)
    calls.push_back("ComponentDescriptor op13 " + std::to_string(field) + " 4 0");
  for (const char* call : {"ComponentDescriptor op5 0", "ComponentDescriptor op6 1", "ComponentDescriptor op7 2",
                           "ComponentDescriptor op9 3", "ComponentDescriptor op18 24 3",
                           "ComponentDescriptor op13 23 8 0", "ComponentDescriptor op11 25 8 1",
                           "PropertyMap op4 56 5345"})
    calls.push_back(call);
  calls.push_back("PropertyMap op4 51 " + std::to_string(stem));
  calls.push_back("PropertyMap op4 52 " + std::to_string(stem));
  for (const char* call : {"PropertyMap op4 60 1", "PropertyMap op4 300 1", "PropertyMap op4 306 1"})
    calls.push_back(call);
  calls.push_back("PropertyMap op4 11 " + fourCC("Mrpt"));
  calls.push_back("PropertyMap op4 12 " + fourCC("w796"));
  calls.push_back("PropertyMap op4 13 " + fourCC(nativeId));
  calls.push_back("PropertyMap op4 14 " + fourCC(audioSuiteId));
  calls.push_back("ComponentDescriptor op16 proc map null null");
  calls.push_back("EffectDescriptor op3 component");
  return calls;
}

// The calls must arrive in exactly this order: each name goes to the effect descriptor and then to
// the collection, followed by one block of component calls for each stem format, then the
// procedures, the three meters and the collection's identity.
TEST_F(VarnookAAX, DescribesTheEffectCallByCall)
{
  std::vector<std::string> expected;
  for (const char* name : {"Varnook", "Varn Ok", "Vrnk"})
  {
    expected.push_back(std::string("EffectDescriptor op4 ") + name);
    expected.push_back(std::string("Collection op9 ") + name);
  }
  expected.push_back("EffectDescriptor op5 2");
  for (const auto& component : {ComponentCalls(0x00000001, "TMN1", "TMA1"), ComponentCalls(0x00010002, "TMN2", "TMA2")})
    expected.insert(expected.end(), component.begin(), component.end());
  // Before each meter's op10 call, property 200 counts 0, 1, 2 and property 201 stays 0.
  for (const char* call : {"EffectDescriptor op7 proc 0", "EffectDescriptor op7 proc 1", "PropertyMap op4 200 0",
                           "PropertyMap op4 201 0", "EffectDescriptor op10 1836347977 Input map",
                           "PropertyMap op4 200 1", "PropertyMap op4 201 0",
                           "EffectDescriptor op10 1836347983 Output map", "PropertyMap op4 200 2",
                           "PropertyMap op4 201 0", "EffectDescriptor op10 1836347975 GR map",
                           "Collection op7 audio.marlpit.aax.varnook descriptor", "Collection op8 Marlpit Audio",
                           "Collection op10 262400"})
    expected.push_back(call);

  std::vector<std::string> received;
  // Only these four families are compared, so other calls the host logs do not affect the result.
  for (const aaxhost::HostCall& call : host.Calls())
    if (call.family == "EffectDescriptor" || call.family == "Collection" || call.family == "ComponentDescriptor" ||
        call.family == "PropertyMap")
      received.push_back(Text(call));
  EXPECT_EQ(received, expected);
  EXPECT_TRUE(host.Asserts().empty());
  // A passing description must have registered a factory procedure for component 0 and a process
  // procedure.
  EXPECT_NE(host.FactoryProc(0), nullptr);
  EXPECT_NE(host.ProcessProc(), nullptr);
}

// A fresh module and host are used here so that both result overrides are set before Startup and
// RegisterPlugin run.
TEST(VarnookAAXDescription, AFailedDescriptionReportsTheFirstFailingCode)
{
  // The names are refused with one code, the category with another: OR-ing the two
  // would report -20001, a code no host call answered.
  aaxhost::PluginModule module{kModulePath};
  ASSERT_TRUE(module.Loaded()) << module.Error();
  aaxhost::Host host;
  host.SetResultFor("EffectDescriptor", 4, -20002);
  host.SetResultFor("EffectDescriptor", 5, -20001);
  ASSERT_EQ(module.Startup()(host.Unknown()), 0);
  IACFUnknown* definition = nullptr;
  // The result is -20002, the code of the first refused call, and the definition stays null.
  EXPECT_EQ(module.RegisterPlugin()(host.Unknown(), &definition), -20002);
  EXPECT_EQ(definition, nullptr);
  EXPECT_EQ(module.Shutdown()(host.Unknown()), 0);
  // After Shutdown, every reference the module took from the host must have been released.
  EXPECT_EQ(host.OutstandingReferences(), 0);
}

TEST_F(VarnookAAX, ExportsOnlyTheSevenEntryPoints)
{
  // Lists the dynamic symbols the built module defines; this needs nm on the path and a POSIX
  // popen.
  const std::string command = "nm -D --defined-only " + kModulePath;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof(line), pipe))
  {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
      text.pop_back();
    // The name follows the last space on each nm line; on a line with no space, rfind gives npos,
    // npos + 1 wraps to 0, and the whole line is kept.
    names.push_back(text.substr(text.rfind(' ') + 1));
  }
  EXPECT_EQ(pclose(pipe), 0);
  // Sorting makes the check independent of nm's output order, and a symbol listed twice would
  // still fail it.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"ACFCanUnloadNow",  "ACFGetClassFactory",   "ACFGetSDKVersion",
                                             "ACFRegisterComponent", "ACFRegisterPlugin", "ACFShutdown",
                                             "ACFStartup"};
  EXPECT_EQ(names, expected);
}

} // namespace
} // namespace varnook_aax_test
