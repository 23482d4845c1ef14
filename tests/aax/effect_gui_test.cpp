// The GUI base through the host's calls: its hooks, the wrappers it keeps and the
// parameters it announces.
#include "AAX_CEffectGUI.h"
#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "HostEditor.h"
#include "HostFixture.h"
#include "HostViewContainer.h"
#include "TestEffect.h"

#include <string>
#include <vector>

namespace
{

// A GUI that records its hooks ("bind", "attach <window>", "detach") and the ids announced to it.
class RecordingGUI final : public AAX_CEffectGUI
{
public:
  // Records each id in the order the base announces it and answers success, so the base goes on to
  // the next parameter.
  AAX_Result ParameterUpdated(AAX_CParamID id) override
  {
    announced.push_back(id);
    return AAX_SUCCESS;
  }
  // The base calls this while initialising with a context; "bind none" means the effect's
  // parameters could not be found through that context, as when the host withholds them.
  void BindPlugin() override { hooks.push_back(GetEffectParameters() ? "bind" : "bind none"); }
  // Reached when a view container is set; "attach none" would mean the container gave no native
  // window.
  void AttachEditor() override { hooks.push_back(GetNativeWindow() ? "attach" : "attach none"); }
  void DetachEditor() override { hooks.push_back("detach"); }

  std::vector<std::string> hooks;
  std::vector<std::string> announced;
};

// Each test starts with an initialised effect, an editor context over it and a GUI holding one
// reference; the GUI itself is left uninitialised for the test to drive.
class EffectGUI : public HostFixture
{
protected:
  void SetUp() override
  {
    HostFixture::SetUp();
    effect = new TestEffect;
    effect->AddRef();
    // The effect is initialised before the context wraps it, so its parameters exist when the GUI
    // reads them through the context.
    ASSERT_EQ(effect->Initialize(host.ControllerUnknown()), 0);
    context = new aaxhost::HostEditorContext(host, static_cast<AAX_IACFEffectParameters_V4*>(effect));
    gui = new RecordingGUI;
    gui->AddRef();
  }
  void TearDown() override
  {
    // Released in reverse order of creation, and the effect is uninitialised before its last
    // reference goes; the live-object count must then be zero, so a reference leaked by any test
    // fails here.
    gui->Release();
    context->Release();
    effect->Uninitialize();
    effect->Release();
    EXPECT_EQ(CACFUnknown::LiveObjectCount(), 0);
    HostFixture::TearDown();
  }

  TestEffect* effect = nullptr;
  aaxhost::HostEditorContext* context = nullptr;
  RecordingGUI* gui = nullptr;
};

using Hooks = std::vector<std::string>;

TEST_F(EffectGUI, InterfaceAndInitialisation)
{
  void* out = nullptr;
  ASSERT_EQ(gui->QueryInterface(IID_IAAXEffectGUIV1, &out), 0);
  EXPECT_EQ(out, static_cast<AAX_IACFEffectGUI*>(gui));
  static_cast<AAX_IACFEffectGUI*>(out)->Release();
  // A GUI refuses the effect-parameters interface with this fixed code.
  EXPECT_EQ(gui->QueryInterface(IID_IAAXEffectParametersV4, &out), static_cast<ACFRESULT>(0x80000004u));

  // A null context is refused before any hook runs.
  EXPECT_EQ(gui->Initialize(nullptr), AAX_ERROR_NOT_INITIALIZED);
  EXPECT_TRUE(gui->hooks.empty());
  EXPECT_EQ(gui->Initialize(context), 0);
  EXPECT_EQ(gui->hooks, Hooks{"bind"});

  AAX_Point size{1.0f, 2.0f};
  // The point is seeded with non-zero values so the check can tell an untouched size from a
  // written one.
  EXPECT_EQ(gui->GetEditorSize(&size), 0);
  EXPECT_EQ(size.vert, 1.0f) << "the base writes no size";
  AAX_CString label;
  EXPECT_EQ(gui->GetCustomLabel("1", &label), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(gui->HighlightControl("1", true, 2), 0);
  // With no container ever set, uninitialising calls no detach hook.
  EXPECT_EQ(gui->Uninitialize(), 0);
  EXPECT_EQ(gui->hooks, Hooks{"bind"}) << "no window was open";
}

TEST_F(EffectGUI, WithoutEffectParametersNothingIsAnnounced)
{
  host.Withhold(IID_IAAXEffectParametersV4);
  ASSERT_EQ(gui->Initialize(context), 0);
  // The GUI still attaches to the window although it bound no parameters; with nothing bound,
  // nothing is announced.
  EXPECT_EQ(gui->SetViewContainer(host.ViewContainerUnknown()), 0);
  EXPECT_EQ(gui->hooks, (Hooks{"bind none", "attach"}));
  EXPECT_TRUE(gui->announced.empty());
  gui->Uninitialize();
}

TEST_F(EffectGUI, OpeningAnnouncesEveryParameterInIndexOrder)
{
  ASSERT_EQ(gui->Initialize(context), 0);
  // References the host holds after initialisation, so the container step can be measured by
  // itself.
  const int32_t held = host.OutstandingReferences();
  EXPECT_EQ(gui->SetViewContainer(host.ViewContainerUnknown()), 0);
  // Opening the window announces each parameter once, by index; the master-bypass parameter is the
  // fourth and comes last.
  EXPECT_EQ(gui->announced, (Hooks{"1", "2", "3", "MasterBypassID"}));
  EXPECT_EQ(host.OutstandingReferences(), held) << "the host's container is the host's: no reference is taken";

  gui->Uninitialize();
  EXPECT_EQ(gui->hooks, (Hooks{"bind", "attach", "detach"})) << "an open window closes exactly once";
  EXPECT_LT(host.OutstandingReferences(), held) << "the controller, transport and effect are let go too";
}

TEST_F(EffectGUI, InitialisingAgainClosesAnOpenWindowFirst)
{
  // The open editor shows the plug-in found before; it closes before that is let go,
  // whether the new initialisation fails or not.
  ASSERT_EQ(gui->Initialize(context), 0);
  ASSERT_EQ(gui->SetViewContainer(host.ViewContainerUnknown()), 0);
  EXPECT_EQ(gui->Initialize(nullptr), AAX_ERROR_NOT_INITIALIZED);
  EXPECT_EQ(gui->hooks, (Hooks{"bind", "attach", "detach"}));
  // A second window is opened so the successful re-initialisation can be seen closing it: its
  // detach comes before the new bind.
  ASSERT_EQ(gui->SetViewContainer(host.ViewContainerUnknown()), 0);
  EXPECT_EQ(gui->Initialize(context), 0);
  EXPECT_EQ(gui->hooks, (Hooks{"bind", "attach", "detach", "attach", "detach", "bind"}));
  gui->Uninitialize();
  EXPECT_EQ(gui->hooks.back(), "bind") << "no window left to close";
}

TEST_F(EffectGUI, ContainersReplacedAndCleared)
{
  ASSERT_EQ(gui->Initialize(context), 0);
  const int32_t held = host.OutstandingReferences();
  // Setting null runs the detach hook even though no container was attached.
  EXPECT_EQ(gui->SetViewContainer(nullptr), 0);
  EXPECT_EQ(gui->hooks, (Hooks{"bind", "detach"})) << "clearing without a container still detaches";

  gui->hooks.clear();
  // A second container on the same host, so swapping from one container to another can be tested.
  aaxhost::HostViewContainer other(host);
  EXPECT_EQ(gui->SetViewContainer(host.ViewContainerUnknown()), 0);
  // The editor detaches from the first container before attaching to the second, so it is never
  // attached to two at once.
  EXPECT_EQ(gui->SetViewContainer(static_cast<AAX_IACFViewContainer_V3*>(&other)), 0);
  EXPECT_EQ(gui->hooks, (Hooks{"attach", "detach", "attach"})) << "the editor leaves the old container first";
  EXPECT_EQ(gui->SetViewContainer(nullptr), 0);
  EXPECT_EQ(gui->hooks.back(), "detach");
  // Closing the window releases nothing of the host's: both containers keep the count they had.
  EXPECT_EQ(other.ExtraReferences(), 0);
  EXPECT_EQ(host.OutstandingReferences(), held);
  gui->Uninitialize();
}

} // namespace
