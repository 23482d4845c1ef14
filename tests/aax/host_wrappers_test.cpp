// The versioned host wrappers: which host operation each call reaches, and the
// fixed answers when the host lacks an interface version.
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_IFeatureInfo.h"
#include "AAX_IPageTable.h"
#include "AAX_UIDs.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VCollection.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VController.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VHostServices.h"
#include "AAX_VPageTable.h"
#include "AAX_VPropertyMap.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"
#include "HostController.h"
#include "HostFixture.h"
#include "HostViewContainer.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace
{

// One wrapper operation: what it calls, the host operation it must reach, the
// interface version it needs and its answer without that version.
template <class W>
struct Forward
{
  // Label shown through SCOPED_TRACE when a case fails.
  const char* name;
  // Calls one wrapper method and returns its result.
  std::function<AAX_Result(W&)> call;
  // Expected last host call as "<interface> op<n>"; CheckForwards also splits it to aim a result
  // at that one operation.
  std::string reaches;
  // The interface id withheld to get the answer given without that version.
  acfIID version;
  // Fixed result when the version is withheld: in these tables -20004 (AAX_ERROR_NULL_OBJECT in
  // the registration traces) or -20009 (AAX_ERROR_UNIMPLEMENTED), with 0 for one view-container
  // call.
  AAX_Result missing;
};

class HostWrappers : public HostFixture
{
protected:
  // Runs every case with all versions offered (each reaches its host operation and passes the
  // host's result through) and with its version withheld (the fixed answer, no host call).
  template <class W, class Make>
  void CheckForwards(Make make, const std::vector<Forward<W>>& cases)
  {
    for (const Forward<W>& c : cases)
    {
      SCOPED_TRACE(c.name);
      {
        // -12345 is a result no wrapper makes itself, so getting it back proves the host's answer
        // was passed through.
        host.SetResult(-12345);
        // A new wrapper for each run, since wrappers built after a version is withheld answer
        // without it; calls are cleared after construction so only the call under test is seen.
        std::unique_ptr<W> wrapper = make();
        host.ClearCalls();
        EXPECT_EQ(c.call(*wrapper), -12345);
        EXPECT_EQ(Last(), c.reaches);
        host.SetResult(0);
      }
      // Withheld before the next wrapper is built; a last call of "none" shows no host operation
      // was reached.
      host.Withhold(c.version);
      {
        std::unique_ptr<W> wrapper = make();
        host.ClearCalls();
        EXPECT_EQ(c.call(*wrapper), c.missing);
        EXPECT_EQ(Last(), "none");
      }
      // Offered again so the next case and later tests see every version.
      host.Offer(c.version);
    }
    // Each operation passes through the host's answer for that operation alone.
    AAX_Result own = -700;
    for (const Forward<W>& c : cases)
    {
      SCOPED_TRACE(c.name);
      // Splits "Transport op13", for example, into "Transport" and 13 to aim a result at that
      // operation.
      const size_t space = c.reaches.find(" op");
      ASSERT_NE(space, std::string::npos);
      // Each case gets its own result, -701, -702 and so on, and earlier ones stay set, so a call
      // routed to another case's operation returns the wrong number.
      host.SetResultFor(c.reaches.substr(0, space), std::stoi(c.reaches.substr(space + 3)), --own);
      std::unique_ptr<W> wrapper = make();
      EXPECT_EQ(c.call(*wrapper), own);
    }
    // Clears the per-operation results so later tests get the default answer.
    host.ClearResultsFor();
  }

  // Shared out argument for the many calls whose output is not checked.
  int64_t value = 0;
};

TEST_F(HostWrappers, HostServices)
{
  // Trace needs version 1, stack trace version 2 and assert version 3; without them trace and
  // assert answer -20004 and stack trace -20009.
  CheckForwards<AAX_VHostServices>(
    [&] { return std::make_unique<AAX_VHostServices>(host.Unknown()); },
    {
      {"assert", [](auto& w) { return w.ReportAssert("f.cpp", 3, "x", 1); }, "HostServices op6", IID_IAAXHostServicesV3, -20004},
      {"trace", [](auto& w) { return w.Trace(1, "t"); }, "HostServices op4", IID_IAAXHostServicesV1, -20004},
      {"stack trace", [](auto& w) { return w.StackTrace(1, 2, "t"); }, "HostServices op5", IID_IAAXHostServicesV2, -20009},
    });
}

TEST_F(HostWrappers, Transport)
{
  using T = AAX_VTransport;
  double tempo = 0;
  // Cases 1 to 10 need version 1 and answer -20004 without it; later ones need versions 2 to 6 and
  // answer -20009, and start and stop reach a separate TransportControl interface.
  CheckForwards<T>(
    [&] { return std::make_unique<T>(host.ControllerUnknown()); },
    {
      {"1", [&](T& w) { return w.GetCurrentTempo(&tempo); }, "Transport op3", IID_IAAXTransportV1, -20004},
      {"2", [&](T& w) { return w.GetCurrentMeter(&value); }, "Transport op4", IID_IAAXTransportV1, -20004},
      {"3", [&](T& w) { return w.IsTransportPlaying(&value); }, "Transport op5", IID_IAAXTransportV1, -20004},
      {"4", [&](T& w) { return w.GetCurrentTickPosition(&value); }, "Transport op6", IID_IAAXTransportV1, -20004},
      {"5", [&](T& w) { bool looping = false; return w.GetCurrentLoopPosition(&looping, &value, &value); }, "Transport op7", IID_IAAXTransportV1, -20004},
      {"6", [&](T& w) { return w.GetCurrentNativeSampleLocation(&value); }, "Transport op8", IID_IAAXTransportV1, -20004},
      {"7", [&](T& w) { return w.GetCustomTickPosition(&value); }, "Transport op9", IID_IAAXTransportV1, -20004},
      {"8", [&](T& w) { return w.GetBarBeatPosition(&value); }, "Transport op10", IID_IAAXTransportV1, -20004},
      {"9", [&](T& w) { return w.GetTicksPerQuarter(&value); }, "Transport op11", IID_IAAXTransportV1, -20004},
      {"10", [&](T& w) { return w.GetCurrentTicksPerBeat(&value); }, "Transport op12", IID_IAAXTransportV1, -20004},
      {"11", [&](T& w) { return w.GetTimelineSelectionStartPosition(&value); }, "Transport op13", IID_IAAXTransportV2, -20009},
      {"12", [&](T& w) { return w.GetTimeCodeInfo(&value); }, "Transport op14", IID_IAAXTransportV2, -20009},
      {"13", [&](T& w) { return w.GetFeetFramesInfo(&value); }, "Transport op15", IID_IAAXTransportV2, -20009},
      {"14", [&](T& w) { return w.IsMetronomeEnabled(&value); }, "Transport op16", IID_IAAXTransportV2, -20009},
      {"15", [&](T& w) { return w.GetHDTimeCodeInfo(&value); }, "Transport op17", IID_IAAXTransportV3, -20009},
      {"16", [&](T& w) { return w.RequestTransportStart(&value); }, "TransportControl op3", IID_IAAXTransportV6, -20009},
      {"17", [&](T& w) { return w.RequestTransportStop(&value); }, "TransportControl op4", IID_IAAXTransportV6, -20009},
      {"18", [&](T& w) { return w.GetTimelineSelectionEndPosition(&value); }, "Transport op18", IID_IAAXTransportV4, -20009},
      {"19", [&](T& w) { return w.GetKeySignature(&value); }, "Transport op19", IID_IAAXTransportV5, -20009},
    });
}

TEST_F(HostWrappers, TransportOfAVersionOneHost)
{
  // Only version 1 is left: its calls still succeed, while calls of any later version answer
  // -20009.
  for (const acfIID& id : {IID_IAAXTransportV2, IID_IAAXTransportV3, IID_IAAXTransportV4, IID_IAAXTransportV5,
                           IID_IAAXTransportV6})
    host.Withhold(id);
  AAX_VTransport transport(host.ControllerUnknown());
  double tempo = 0;
  EXPECT_EQ(transport.GetCurrentTempo(&tempo), 0);
  EXPECT_EQ(transport.GetCurrentTicksPerBeat(&value), 0);
  EXPECT_EQ(transport.GetTimelineSelectionStartPosition(&value), -20009);
  EXPECT_EQ(transport.RequestTransportStop(&value), -20009);
  EXPECT_EQ(transport.GetKeySignature(&value), -20009);
}

TEST_F(HostWrappers, AutomationDelegate)
{
  using A = AAX_VAutomationDelegate;
  // Delegate calls need version 1, except the name-changed notice, which is sent through the
  // controller's notification operation 20 and needs controller version 2.
  CheckForwards<A>(
    [&] { return std::make_unique<A>(host.ControllerUnknown()); },
    {
      {"register", [](A& w) { return w.RegisterParameter("1"); }, "Automation op3", IID_IAAXAutomationDelegateV1, -20004},
      {"unregister", [](A& w) { return w.UnregisterParameter("1"); }, "Automation op4", IID_IAAXAutomationDelegateV1, -20004},
      {"request", [](A& w) { return w.RequestValue("1", 0.5); }, "Automation op5", IID_IAAXAutomationDelegateV1, -20004},
      {"report", [](A& w) { return w.ReportValue("1", 0.5); }, "Automation op6", IID_IAAXAutomationDelegateV1, -20004},
      {"touch", [](A& w) { return w.TouchParameter("1"); }, "Automation op7", IID_IAAXAutomationDelegateV1, -20004},
      {"release", [](A& w) { return w.ReleaseParameter("1"); }, "Automation op8", IID_IAAXAutomationDelegateV1, -20004},
      {"touch state", [&](A& w) { return w.GetTouchState("1", &value); }, "Automation op9", IID_IAAXAutomationDelegateV1, -20004},
      {"name changed", [](A& w) { return w.ParameterNameChanged("1"); }, "Controller op20", IID_IAAXControllerV2, -20009},
    });
}

TEST_F(HostWrappers, NameChangedNotification)
{
  AAX_VAutomationDelegate automation(host.ControllerUnknown());
  // Ids of 32 characters or more, empty ids and null are refused; 31 characters are accepted.
  const std::string full(32, 'a');
  EXPECT_EQ(automation.ParameterNameChanged(full.c_str()), -20001);
  EXPECT_EQ(automation.ParameterNameChanged(""), -20001);
  EXPECT_EQ(automation.ParameterNameChanged(nullptr), -20001);
  EXPECT_EQ(automation.ParameterNameChanged(std::string(31, 'b').c_str()), 0);
  EXPECT_EQ(automation.ParameterNameChanged("1"), 0);
  // Only the two accepted ids are sent, each with its terminating zero: 32 bytes for the
  // 31-character id and two bytes for "1".
  const auto notifications = host.Controller().Notifications();
  ASSERT_EQ(notifications.size(), 2u);
  EXPECT_EQ(notifications[0].second.size(), 32u);
  EXPECT_EQ(notifications[1].first, 0x4158706Eu);
  EXPECT_EQ(notifications[1].second, std::string("1", 2));
}

TEST_F(HostWrappers, Controller)
{
  using C = AAX_VController;
  float rate = 0;
  int32_t format = 0;
  // Version-1 operations answer -20004 without it and version-2 and version-3 operations answer
  // -20009; both SendNotification forms reach operation 20.
  CheckForwards<C>(
    [&] { return std::make_unique<C>(host.ControllerUnknown()); },
    {
      {"1", [&](C& w) { return w.GetEffectID(&value); }, "Controller op3", IID_IAAXControllerV1, -20004},
      {"2", [&](C& w) { return w.GetSampleRate(&rate); }, "Controller op4", IID_IAAXControllerV1, -20004},
      {"3", [&](C& w) { return w.GetInputStemFormat(&format); }, "Controller op5", IID_IAAXControllerV1, -20004},
      {"4", [&](C& w) { return w.GetOutputStemFormat(&format); }, "Controller op6", IID_IAAXControllerV1, -20004},
      {"5", [&](C& w) { return w.GetSignalLatency(&value); }, "Controller op7", IID_IAAXControllerV1, -20004},
      {"6", [&](C& w) { return w.GetCycleCount(&value); }, "Controller op8", IID_IAAXControllerV1, -20004},
      {"7", [&](C& w) { return w.GetTODLocation(&value); }, "Controller op9", IID_IAAXControllerV1, -20004},
      {"8", [&](C& w) { return w.SetSignalLatency(5345); }, "Controller op10", IID_IAAXControllerV1, -20004},
      {"9", [&](C& w) { return w.SetCycleCount(&value); }, "Controller op11", IID_IAAXControllerV1, -20004},
      {"10", [&](C& w) { return w.PostPacket(25, &value, 8); }, "Controller op12", IID_IAAXControllerV1, -20004},
      {"11", [&](C& w) { return w.SendNotification(7); }, "Controller op20", IID_IAAXControllerV2, -20009},
      {"12", [&](C& w) { return w.SendNotification(7, &value, 8); }, "Controller op20", IID_IAAXControllerV2, -20009},
      {"13", [&](C& w) { return w.GetCurrentMeterValue(&value); }, "Controller op13", IID_IAAXControllerV1, -20004},
      {"14", [&](C& w) { return w.GetMeterPeakValue(&value); }, "Controller op14", IID_IAAXControllerV1, -20004},
      {"15", [&](C& w) { return w.ClearMeterPeakValue(&value); }, "Controller op15", IID_IAAXControllerV1, -20004},
      {"16", [&](C& w) { return w.GetMeterCount(&value); }, "Controller op18", IID_IAAXControllerV1, -20004},
      {"17", [&](C& w) { return w.GetMeterClipped(&value); }, "Controller op16", IID_IAAXControllerV1, -20004},
      {"18", [&](C& w) { return w.ClearMeterClipped(&value); }, "Controller op17", IID_IAAXControllerV1, -20004},
      {"19", [&](C& w) { return w.GetNextBufferLength(&value); }, "Controller op19", IID_IAAXControllerV1, -20004},
      {"20", [&](C& w) { return w.GetHybridSignalLatency(&value); }, "Controller op21", IID_IAAXControllerV2, -20009},
      {"21", [&](C& w) { return w.GetCurrentAutomationTimestamp(&value); }, "Controller op22", IID_IAAXControllerV2, -20009},
      {"22", [&](C& w) { return w.GetHostName(&value); }, "Controller op23", IID_IAAXControllerV2, -20009},
      {"23", [&](C& w) { return w.GetPlugInTargetPlatform(&value); }, "Controller op24", IID_IAAXControllerV3, -20009},
      {"24", [&](C& w) { return w.GetIsAudioSuite(&value); }, "Controller op25", IID_IAAXControllerV3, -20009},
    });
}

TEST_F(HostWrappers, ControllerDetails)
{
  AAX_VController controller(host.ControllerUnknown());
  // A notification with no data reaches the host with an empty payload.
  EXPECT_EQ(controller.SendNotification(0x41424344), 0);
  ASSERT_EQ(host.Controller().Notifications().size(), 1u);
  EXPECT_TRUE(host.Controller().Notifications()[0].second.empty());
  float rate = 0;
  EXPECT_EQ(controller.GetSampleRate(&rate), 0);
  // 48000 is the sample rate the simulated host reports.
  EXPECT_EQ(rate, 48000.0f);

  host.Withhold(IID_IAAXControllerV2);
  AAX_VController older(host.ControllerUnknown());
  // Seeded with 99: the unsupported call still writes 0 into its out argument.
  value = 99;
  EXPECT_EQ(older.GetCurrentAutomationTimestamp(&value), -20009);
  EXPECT_EQ(value, 0);
}

TEST_F(HostWrappers, ControllerPageTables)
{
  AAX_VController controller(host.ControllerUnknown());
  using Copy = AAX_IPageTable* (AAX_VController::*)(int32_t, int32_t) const;
  const struct
  {
    Copy copy;
    int op;
    acfIID version;
  } cases[] = {
    {&AAX_VController::CreateTableCopyForEffect, 3, IID_IAAXControllerV4},
    {&AAX_VController::CreateTableCopyForLayout, 4, IID_IAAXControllerV4},
    {&AAX_VController::CreateTableCopyForEffectFromFile, 5, IID_IAAXControllerV5},
    {&AAX_VController::CreateTableCopyForLayoutFromFile, 6, IID_IAAXControllerV5},
  };
  for (const auto& c : cases)
  {
    // Each copy reaches its own page-table controller operation, and the table it returns forwards
    // to the host's page table.
    std::unique_ptr<AAX_IPageTable> table((controller.*c.copy)(1, 8));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Last(), "PageTableController op" + std::to_string(c.op));
    EXPECT_EQ(table->GetNumPages(&value), 0);
    EXPECT_EQ(Last(), "PageTable op5");

    // When the host fails the copy, the wrapper returns null instead of a table.
    host.SetResult(-1);
    EXPECT_EQ((controller.*c.copy)(1, 8), nullptr);
    host.SetResult(0);

    // A controller built without the needed version returns null too, without calling the host.
    host.Withhold(c.version);
    AAX_VController older(host.ControllerUnknown());
    EXPECT_EQ((older.*c.copy)(1, 8), nullptr);
    host.Offer(c.version);
  }
}

TEST_F(HostWrappers, ControllerConstructorFailures)
{
  host.Withhold(IID_IACFComponentFactory);
  // Construction needs the component factory: without it the constructor throws ACF_E_NOINTERFACE,
  // and with a factory query that succeeds but gives null it throws ACF_E_POINTER.
  try
  {
    AAX_VController controller(host.ControllerUnknown());
    ADD_FAILURE() << "no throw";
  }
  catch (const AAX::Exception::ResultError& error)
  {
    EXPECT_EQ(error.Result(), ACF_E_NOINTERFACE);
  }
  host.Offer(IID_IACFComponentFactory);
  host.SetNullFactory(true);
  try
  {
    AAX_VController controller(host.ControllerUnknown());
    ADD_FAILURE() << "no throw";
  }
  catch (const AAX::Exception::ResultError& error)
  {
    EXPECT_EQ(error.Result(), ACF_E_POINTER);
  }
  host.SetNullFactory(false);
}

TEST_F(HostWrappers, PageTable)
{
  using P = AAX_VPageTable;
  // Builds a page table through the host's factory and wraps it; the creation reference is
  // released, so the wrapper has to keep its own for the cases to use it.
  auto make = [&] {
    void* object = nullptr;
    host.Controller().QueryInterface(IID_IACFComponentFactory, &object);
    auto* factory = static_cast<AAX_IACFComponentFactory*>(object);
    void* table = nullptr;
    factory->CreateComponent(CLSID_AAXPageTable, nullptr, IID_IACFUnknown, &table);
    factory->Release();
    auto wrapper = std::make_unique<P>(static_cast<IACFUnknown*>(table));
    static_cast<IACFUnknown*>(table)->Release();
    return wrapper;
  };
  std::vector<Forward<P>> cases;
  const std::vector<std::function<AAX_Result(P&, int64_t*)>> v1 = {
    [](P& w, int64_t* v) { return w.Clear(v); }, [](P& w, int64_t* v) { return w.Empty(v); },
    [](P& w, int64_t* v) { return w.GetNumPages(v); }, [](P& w, int64_t* v) { return w.InsertPage(v); },
    [](P& w, int64_t* v) { return w.RemovePage(v); }, [](P& w, int64_t* v) { return w.GetNumMappedParameterIDs(v); },
    [](P& w, int64_t* v) { return w.ClearMappedParameter(v); }, [](P& w, int64_t* v) { return w.GetMappedParameterID(v); },
    [](P& w, int64_t* v) { return w.MapParameterID(v); },
    [](P& w, int64_t* v) { return w.GetNumParametersWithNameVariations(v); },
    [](P& w, int64_t* v) { return w.GetNameVariationParameterIDAtIndex(v); },
    [](P& w, int64_t* v) { return w.GetNumNameVariationsForParameter(v); },
    [](P& w, int64_t* v) { return w.GetParameterNameVariationAtIndex(v); },
    [](P& w, int64_t* v) { return w.GetParameterNameVariationLengthAtIndex(v); },
    [](P& w, int64_t* v) { return w.ClearParameterNameVariations(v); },
    [](P& w, int64_t* v) { return w.ClearNameVariationsForParameter(v); },
    [](P& w, int64_t* v) { return w.SetParameterNameVariation(v); },
  };
  // Static, so the c_str pointers stored in the cases stay valid while they run.
  static const std::string names[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17"};
  // Method i reaches page-table operation 3 + i: the first nine need version 1, the rest version
  // 2, and all answer -20009 when their version is missing.
  for (size_t i = 0; i < v1.size(); ++i)
    cases.push_back({names[i].c_str(), [&, f = v1[i]](P& w) { return f(w, &value); },
                     "PageTable op" + std::to_string(3 + i), i < 9 ? IID_IAAXPageTableV1 : IID_IAAXPageTableV2,
                     -20009});
  CheckForwards<P>(make, cases);
}

TEST_F(HostWrappers, ViewContainer)
{
  using V = AAX_VViewContainer;
  const AAX_CParamID ids[] = {"1", "2"};
  // RequestViewSize is the one call that answers 0 without version 1; the other view calls answer
  // -20009.
  CheckForwards<V>(
    [&] { return std::make_unique<V>(host.ViewContainerUnknown()); },
    {
      {"modifiers", [](V& w) { uint32_t m = 0; return w.GetModifierKeys(&m); }, "ViewContainer op5", IID_IAAXViewContainerV1, -20009},
      {"size", [](V& w) { return w.RequestViewSize({350.0f, 600.0f}); }, "ViewContainer op6", IID_IAAXViewContainerV1, 0},
      {"down", [](V& w) { return w.RequestParameterMouseDown("1", 0); }, "ViewContainer op7", IID_IAAXViewContainerV1, -20009},
      {"drag", [](V& w) { return w.RequestParameterMouseDrag("1", 0); }, "ViewContainer op8", IID_IAAXViewContainerV1, -20009},
      {"up", [](V& w) { return w.RequestParameterMouseUp("1", 0); }, "ViewContainer op9", IID_IAAXViewContainerV1, -20009},
      {"enter", [](V& w) { return w.RequestParameterMouseEnter("1", 0); }, "ViewContainer op13", IID_IAAXViewContainerV3, -20009},
      {"exit", [](V& w) { return w.RequestParameterMouseExit("1", 0); }, "ViewContainer op14", IID_IAAXViewContainerV3, -20009},
      {"multi down", [&](V& w) { return w.RequestMultipleParametersMouseDown(ids, 2, 0); }, "ViewContainer op10", IID_IAAXViewContainerV2, -20009},
      {"multi drag", [&](V& w) { return w.RequestMultipleParametersMouseDrag(ids, 2, 0); }, "ViewContainer op11", IID_IAAXViewContainerV2, -20009},
      {"multi up", [&](V& w) { return w.RequestMultipleParametersMouseUp(ids, 2, 0); }, "ViewContainer op12", IID_IAAXViewContainerV2, -20009},
    });

  // GetNativeWindow sends no detail, while a size request reaches the host as "350x600".
  AAX_VViewContainer full(host.ViewContainerUnknown());
  EXPECT_NE(full.GetNativeWindow(), nullptr);
  EXPECT_EQ(host.LastCall().detail, "");
  EXPECT_EQ(full.RequestViewSize({350.0f, 600.0f}), 0);
  EXPECT_EQ(host.LastCall().detail, "350x600");

  // Without version 1 the wrapper has no window and type 0, and still answers 0 to a size request.
  host.Withhold(IID_IAAXViewContainerV1);
  AAX_VViewContainer withoutV1(host.ViewContainerUnknown());
  EXPECT_EQ(withoutV1.GetNativeWindow(), nullptr);
  EXPECT_EQ(withoutV1.GetType(), 0);
  EXPECT_EQ(withoutV1.RequestViewSize({1.0f, 1.0f}), 0);
}

TEST_F(HostWrappers, ViewContainerLeavesTheHostsReferencesAlone)
{
  // The host hands its container's interfaces out without a reference and keeps
  // ownership: a wrapper, with every version or only some, gives nothing back.
  aaxhost::HostViewContainer container(host);
  IACFUnknown* unknown = static_cast<AAX_IACFViewContainer_V3*>(&container);
  // Run with every version and with version 1 alone; in both cases destroying the wrapper leaves
  // the container's reference count where it was.
  for (bool onlyVersionOne : {false, true})
  {
    if (onlyVersionOne)
    {
      host.Withhold(IID_IAAXViewContainerV2);
      host.Withhold(IID_IAAXViewContainerV3);
    }
    {
      AAX_VViewContainer wrapper(unknown);
      EXPECT_NE(wrapper.GetNativeWindow(), nullptr);
    }
    EXPECT_EQ(container.ExtraReferences(), 0) << onlyVersionOne;
  }
  // Offered again so later tests see every version.
  host.Offer(IID_IAAXViewContainerV2);
  host.Offer(IID_IAAXViewContainerV3);
}

TEST_F(HostWrappers, PropertyMapWithoutVersionThree)
{
  host.Withhold(IID_IAAXPropertyMapV3);
  // The map is made through the host's factory; without the factory Create gives null, as the next
  // test shows.
  auto map = AAX_VPropertyMap::Create(host.Unknown());
  ASSERT_NE(map, nullptr);
  int marker = 0;
  // Without version 3, pointer property 43 is refused with -20009 while 37 and 36 are kept;
  // GetPointer fails for an absent id or a null out argument.
  EXPECT_EQ(map->AddPointer(37, &marker), 0);
  const void* pointer = nullptr;
  EXPECT_TRUE(map->GetPointer(37, &pointer));
  EXPECT_EQ(pointer, &marker);
  EXPECT_FALSE(map->GetPointer(36, &pointer));
  EXPECT_FALSE(map->GetPointer(37, nullptr));
  EXPECT_EQ(map->AddPointer(43, &marker), -20009);
  EXPECT_EQ(map->AddPointer(36, "text"), 0);
  host.ClearCalls();
  // Plain properties still reach the host, at property-map operation 4, and can be read back and
  // removed through the same map.
  EXPECT_EQ(map->AddProperty(10, 5), 0);
  EXPECT_EQ(Last(), "PropertyMap op4");
  AAX_CPropertyValue read = 0;
  EXPECT_TRUE(map->GetProperty(10, &read));
  EXPECT_EQ(read, 5);
  EXPECT_EQ(map->RemoveProperty(10), 0);
  EXPECT_FALSE(map->GetProperty(10, &read));
}

TEST_F(HostWrappers, PropertyMapVersions)
{
  auto map = AAX_VPropertyMap::Create(host.Unknown());
  int marker = 0;
  // With version 3, pointer property 43 reaches the host at operation 9, and the ID-array calls
  // reach operations 6 and 7.
  EXPECT_EQ(map->AddPointer(43, &marker), 0);
  EXPECT_EQ(Last(), "PropertyMap op9");
  EXPECT_EQ(map->AddPropertyWithIDArray(12, nullptr, 0), 0);
  EXPECT_EQ(Last(), "PropertyMap op6");
  EXPECT_FALSE(map->GetPropertyWithIDArray(12, nullptr, nullptr));
  EXPECT_EQ(Last(), "PropertyMap op7");
  void* v3 = nullptr;
  // The newest interface answers a version-3 query with itself; the reference the query added is
  // released.
  map->GetNewestInterface()->QueryInterface(IID_IAAXPropertyMapV3, &v3);
  EXPECT_EQ(v3, map->GetNewestInterface());
  static_cast<IACFUnknown*>(v3)->Release();

  // With only version 1, ID-array calls answer -20009 and false, but a newest interface still
  // exists.
  host.Withhold(IID_IAAXPropertyMapV2);
  host.Withhold(IID_IAAXPropertyMapV3);
  auto old = AAX_VPropertyMap::Create(host.Unknown());
  EXPECT_EQ(old->AddPropertyWithIDArray(12, nullptr, 0), -20009);
  EXPECT_FALSE(old->GetPropertyWithIDArray(12, nullptr, nullptr));
  EXPECT_NE(old->GetNewestInterface(), nullptr);

  // With no map version at all, calls answer -20004 and there is no newest interface; without the
  // factory no map is made.
  host.Withhold(IID_IAAXPropertyMapV1);
  auto none = AAX_VPropertyMap::Create(host.Unknown());
  EXPECT_EQ(none->AddProperty(10, 1), -20004);
  EXPECT_EQ(none->RemoveProperty(10), -20004);
  EXPECT_EQ(none->GetNewestInterface(), nullptr);

  host.Withhold(IID_IACFComponentFactory);
  EXPECT_EQ(AAX_VPropertyMap::Create(host.Unknown()), nullptr);
}

TEST_F(HostWrappers, StemFormatsAnOldHostCannotRead)
{
  // Without description-host version 1, some format values are refused with -20039 for properties
  // 51 and 52; property 53 accepts the value that 51 refuses.
  host.Withhold(IID_IAAXDescriptionHostV1);
  auto map = AAX_VPropertyMap::Create(host.Unknown());
  const struct
  {
    AAX_EProperty id;
    uint32_t format;
    AAX_Result expected;
  } cases[] = {
    {51, 0xFF9C0000u, 0}, {52, 0xFFFF0000u, 0}, {51, 0x000C0002u, 0},
    {51, 0x000D0002u, -20039}, {52, 0x80000000u, -20039}, {53, 0x000D0002u, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(map->AddProperty(c.id, static_cast<AAX_CPropertyValue>(c.format)), c.expected) << c.format;

  // With the description host offered again, the value refused above is accepted.
  host.Offer(IID_IAAXDescriptionHostV1);
  auto current = AAX_VPropertyMap::Create(host.Unknown());
  EXPECT_EQ(current->AddProperty(51, 0x000D0002), 0);
}

TEST_F(HostWrappers, CollectionAndHostVersion)
{
  AAX_VCollection collection(host.Unknown());
  EXPECT_EQ(collection.SetMakerName("Marlpit Audio"), 0);
  EXPECT_EQ(Last(), "Collection op8");
  EXPECT_EQ(collection.AddPackageName("Varnook"), 0);
  EXPECT_EQ(Last(), "Collection op9");
  // 0x40100 reaches the host in its decimal form, 262400.
  EXPECT_EQ(collection.SetPackageVersion(0x40100), 0);
  EXPECT_EQ(host.LastCall().detail, "262400");
  // A null effect descriptor is refused with -20004.
  EXPECT_EQ(collection.AddEffect("com.example.aax.varnook", nullptr), -20004);
  AAX_IEffectDescriptor* effect = collection.CreateEffectDescriptor();
  EXPECT_EQ(collection.AddEffect("com.example.aax.varnook", effect), 0);
  EXPECT_EQ(Last(), "Collection op7");
  AAX_IPropertyMap* map = collection.CreatePropertyMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(collection.SetProperties(map), 0);
  EXPECT_EQ(Last(), "Collection op11");
  EXPECT_NE(collection.DescriptionHost(), nullptr);
  EXPECT_NE(collection.HostDefinition(), nullptr);

  int32_t version = 0;
  // A null out argument gives -20044 and the simulated host reports 0x0B000000; after
  // SetHostVersion(1, 8) the call answers -20043, and a host failure is passed through.
  EXPECT_EQ(collection.GetHostVersion(nullptr), -20044);
  EXPECT_EQ(collection.GetHostVersion(&version), 0);
  EXPECT_EQ(version, 0x0B000000);
  host.SetHostVersion(1, 8);
  EXPECT_EQ(collection.GetHostVersion(&version), -20043);
  host.SetResult(-5);
  EXPECT_EQ(collection.GetHostVersion(&version), -5);
  host.SetResult(0);

  // Without both description-host versions there is no description host, and the version query
  // answers -20004.
  host.Withhold(IID_IAAXDescriptionHostV2);
  host.Withhold(IID_IAAXDescriptionHostV1);
  AAX_VCollection old(host.Unknown());
  EXPECT_EQ(old.GetHostVersion(&version), -20004);
  EXPECT_EQ(old.DescriptionHost(), nullptr);
  // Without the collection interface every call answers -20004.
  host.Withhold(IID_IAAXCollectionV1);
  AAX_VCollection none(host.Unknown());
  EXPECT_EQ(none.SetMakerName("x"), -20004);
  EXPECT_EQ(none.AddPackageName("x"), -20004);
  EXPECT_EQ(none.SetPackageVersion(1), -20004);
  EXPECT_EQ(none.SetProperties(nullptr), -20004);
}

TEST_F(HostWrappers, FeatureInformation)
{
  AAX_VCollection collection(host.Unknown());
  // Feature info for an id reports that id back, support level 1 and a property map of its own.
  std::unique_ptr<AAX_IFeatureInfo> info(collection.DescriptionHost()->AcquireFeatureProperties(IID_IACFUnknown));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(*info->ID(), IID_IACFUnknown);
  int32_t level = 0;
  EXPECT_EQ(info->SupportLevel(&level), 0);
  EXPECT_EQ(level, 1);
  std::unique_ptr<AAX_IPropertyMap> map(info->AcquireProperties());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->AddProperty(10, 1), 0);

  // A host failure makes both the feature info and its property map come back null.
  host.SetResult(-1);
  EXPECT_EQ(collection.DescriptionHost()->AcquireFeatureProperties(IID_IACFUnknown), nullptr);
  EXPECT_EQ(info->AcquireProperties(), nullptr);
  host.SetResult(0);
  // Without the feature-info interface an object is still made, but it answers -20004 and gives no
  // map.
  host.Withhold(IID_IAAXFeatureInfoV1);
  std::unique_ptr<AAX_IFeatureInfo> bare(collection.DescriptionHost()->AcquireFeatureProperties(IID_IACFUnknown));
  EXPECT_EQ(bare->SupportLevel(&level), -20004);
  EXPECT_EQ(bare->AcquireProperties(), nullptr);
}

TEST_F(HostWrappers, EffectDescriptor)
{
  using E = AAX_VEffectDescriptor;
  int marker = 0;
  // Version-1 operations answer -20004 without it; the MIDI node needs version 2 and answers
  // -20009.
  CheckForwards<E>(
    [&] { return std::make_unique<E>(host.Unknown()); },
    {
      {"component", [](E& w) { return w.AddComponent(w.CreateComponentDescriptor()); }, "EffectDescriptor op3", IID_IAAXEffectDescriptorV1, -20004},
      {"name", [](E& w) { return w.AddName("Varnook"); }, "EffectDescriptor op4", IID_IAAXEffectDescriptorV1, -20004},
      {"category", [](E& w) { return w.AddCategory(2); }, "EffectDescriptor op5", IID_IAAXEffectDescriptorV1, -20004},
      {"bypass", [&](E& w) { return w.AddCategoryBypassParameter(&value); }, "EffectDescriptor op6", IID_IAAXEffectDescriptorV1, -20004},
      {"factory", [&](E& w) { return w.AddFactoryProc(&marker, 1); }, "EffectDescriptor op7", IID_IAAXEffectDescriptorV1, -20004},
      {"properties", [](E& w) { return w.SetProperties(w.CreatePropertyMap()); }, "EffectDescriptor op8", IID_IAAXEffectDescriptorV1, -20004},
      {"resource", [&](E& w) { return w.AddResourceInfo(&value); }, "EffectDescriptor op9", IID_IAAXEffectDescriptorV1, -20004},
      {"meter", [](E& w) { return w.AddMeter(0x6D747249, "Input", w.CreatePropertyMap()); }, "EffectDescriptor op10", IID_IAAXEffectDescriptorV1, -20004},
      {"midi", [&](E& w) { return w.AddControlMIDINode(&value); }, "EffectDescriptor op11", IID_IAAXEffectDescriptorV2, -20009},
    });
}

TEST_F(HostWrappers, ComponentDescriptor)
{
  using D = AAX_VComponentDescriptor;
  const AAX_CTypeID meters[] = {1, 2, 3};
  int marker = 0;
  // Most operations need version 1 and answer -20004 without it; the DMA instance needs version 2
  // and answers -20009.
  CheckForwards<D>(
    [&] { return std::make_unique<D>(host.Unknown()); },
    {
      {"1", [&](D& w) { return w.Clear(&value); }, "ComponentDescriptor op3", IID_IAAXComponentDescriptorV1, -20004},
      {"2", [](D& w) { return w.AddAudioInput(0); }, "ComponentDescriptor op5", IID_IAAXComponentDescriptorV1, -20004},
      {"3", [](D& w) { return w.AddAudioOutput(1); }, "ComponentDescriptor op6", IID_IAAXComponentDescriptorV1, -20004},
      {"4", [](D& w) { return w.AddBufferLength(2); }, "ComponentDescriptor op7", IID_IAAXComponentDescriptorV1, -20004},
      {"5", [&](D& w) { return w.AddSampleRate(&value); }, "ComponentDescriptor op8", IID_IAAXComponentDescriptorV1, -20004},
      {"6", [](D& w) { return w.AddContextField(3); }, "ComponentDescriptor op9", IID_IAAXComponentDescriptorV1, -20004},
      {"7", [](D& w) { return w.AddSideChainInput(26); }, "ComponentDescriptor op10", IID_IAAXComponentDescriptorV1, -20004},
      {"8", [](D& w) { return w.AddDataPort(25, 8, 1); }, "ComponentDescriptor op11", IID_IAAXComponentDescriptorV1, -20004},
      {"9", [](D& w) { return w.AddAuxOutputStem(4, 1, "aux"); }, "ComponentDescriptor op12", IID_IAAXComponentDescriptorV1, -20004},
      {"10", [](D& w) { return w.AddPrivateData(23, 8, 0); }, "ComponentDescriptor op13", IID_IAAXComponentDescriptorV1, -20004},
      {"11", [&](D& w) { return w.AddDmaInstance(&value); }, "ComponentDescriptor op19", IID_IAAXComponentDescriptorV2, -20009},
      {"12", [&](D& w) { return w.AddTemporaryData(&value); }, "ComponentDescriptor op14", IID_IAAXComponentDescriptorV1, -20004},
      {"13", [&](D& w) { return w.AddMeters(24, meters, 3); }, "ComponentDescriptor op18", IID_IAAXComponentDescriptorV1, -20004},
      {"14", [](D& w) { return w.AddMidiNode(5, 1, "Varnook Midi", 0xFFFF); }, "ComponentDescriptor op15", IID_IAAXComponentDescriptorV1, -20004},
      {"15", [&](D& w) { return w.AddReservedField(&value); }, "ComponentDescriptor op4", IID_IAAXComponentDescriptorV1, -20004},
      {"18", [&](D& w) { int32_t id = 0; return w.AddNativeProcessProc(&marker, w.CreatePropertyMap(), nullptr, nullptr, &id); }, "ComponentDescriptor op16", IID_IAAXComponentDescriptorV1, -20004},
      {"19", [&](D& w) { int32_t id = 0; return w.AddTIProcessProc("dll", "proc", nullptr, nullptr, nullptr, &id); }, "ComponentDescriptor op17", IID_IAAXComponentDescriptorV1, -20004},
    });
}

TEST_F(HostWrappers, ProcessProceduresAddedOneByOne)
{
  // Without version 3 the wrapper adds the procedures from the map one call at a time instead of
  // passing the map to operation 20.
  host.Withhold(IID_IAAXComponentDescriptorV3);
  AAX_VComponentDescriptor component(host.Unknown());
  AAX_IPropertyMap* map = component.CreatePropertyMap();
  int native = 0;
  map->AddProperty(13, 1);
  map->AddProperty(15, 2);
  map->AddProperty(54, 64);
  map->AddPointer(36, &native);
  map->AddPointer(39, "file.dll");
  map->AddPointer(40, "Process");

  int32_t ids[3] = {-1, -1, -1};
  // Room for two ids is too little for this map and fails with -20046; with room for three the ids
  // come back as 3, 4 and 0.
  EXPECT_EQ(component.AddProcessProcs(map, ids, 2), -20046);
  EXPECT_EQ(component.AddProcessProcs(map, ids, 3), 0);
  EXPECT_EQ(ids[0], 3);
  EXPECT_EQ(ids[1], 4);
  EXPECT_EQ(ids[2], 0);
  EXPECT_TRUE(host.Traces().empty());
  AAX_CPropertyValue bufferLength = 0;
  EXPECT_TRUE(map->GetProperty(54, &bufferLength)); // removed from the copy only

  AAX_IPropertyMap* bare = component.CreatePropertyMap();
  bare->AddProperty(14, 1);
  bare->AddProperty(15, 1);
  // A map lacking the native procedure, DLL file name and procedure entries still succeeds, with
  // one trace for each missing entry.
  EXPECT_EQ(component.AddProcessProcs(bare, nullptr, 0), 0);
  const std::vector<std::string> expected = {
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_NativeProcessProc",
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIDLLFileName",
    "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIProcessProc"};
  EXPECT_EQ(host.Traces(), expected);

  host.SetResult(-3);
  // A host failure is passed through, and a null map answers -20004 without version 3.
  EXPECT_EQ(component.AddProcessProcs(bare, ids, 3), -3);
  host.SetResult(0);
  EXPECT_EQ(component.AddProcessProcs(nullptr, ids, 3), -20004);

  host.Offer(IID_IAAXComponentDescriptorV3);
  AAX_VComponentDescriptor current(host.Unknown());
  // With version 3 the map goes straight to operation 20, so even a null map gets the host's 0.
  EXPECT_EQ(current.AddProcessProcs(nullptr, ids, 3), 0);
  EXPECT_EQ(Last(), "ComponentDescriptor op20");
}

TEST_F(HostWrappers, DuplicatedPropertyMap)
{
  AAX_VComponentDescriptor component(host.Unknown());
  AAX_IPropertyMap* source = component.CreatePropertyMap();
  int marker = 0;
  source->AddProperty(10, 7);
  source->AddProperty(401, 8);
  source->AddProperty(402, 9);
  source->AddPointer(37, &marker);
  // The copy keeps properties 10 and 401 and the pointer 37 but leaves out 402.
  AAX_IPropertyMap* copy = component.DuplicatePropertyMap(source);
  ASSERT_NE(copy, nullptr);
  AAX_CPropertyValue read = 0;
  EXPECT_TRUE(copy->GetProperty(10, &read));
  EXPECT_EQ(read, 7);
  EXPECT_TRUE(copy->GetProperty(401, &read));
  EXPECT_FALSE(copy->GetProperty(402, &read));
  const void* pointer = nullptr;
  EXPECT_TRUE(copy->GetPointer(37, &pointer));
  EXPECT_EQ(pointer, &marker);
}

} // namespace
