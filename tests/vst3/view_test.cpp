// The plug-in's editor through its VST3 plug view, as a host opens, sizes,
// scales, uses and closes it, on the Windows stand-in's windows.
#include "VarnookHarness.h"
#include "TemporaryAppData.h"
#include "ViewHost.h"

#include <win32_standin.h>

#include <algorithm>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::ComponentHandler;

namespace varnook_test
{
namespace
{

// The editor's design size in units.
constexpr int kWidth = 600;
constexpr int kHeight = 350;
// The middle of the Threshold knob's hit square.
constexpr POINT kThresholdKnob{129, 108};

class ViewTest : public VarnookHost
{
protected:
  void TearDown() override { host.reset(); }

  // A host window for the instance's views.
  ViewHost& Host()
  {
    if (!host)
      host = std::make_unique<ViewHost>(Controller());
    return *host;
  }

  varnook::testing::TemporaryAppData appData;
  EditorEnvironment environment;
  std::unique_ptr<ViewHost> host;
};

TEST_F(ViewTest, OnlyTheEditorViewOnWindowsWindows)
{
  EXPECT_EQ(Controller()->createView("other"), nullptr);
  EXPECT_EQ(Controller()->createView(nullptr), nullptr);
  ASSERT_TRUE(Host().Create());
  IPlugView* view = Host().view;
  EXPECT_NE(Host().scaling, nullptr);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
  EXPECT_EQ(view->attached(Host().window, kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(view->attached(Host().window, nullptr), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(Host().EditorWindow(), nullptr);

  const ViewRect size = Host().Size();
  EXPECT_EQ(size.left, 0);
  EXPECT_EQ(size.top, 0);
  EXPECT_EQ(size.right, kWidth);
  EXPECT_EQ(size.bottom, kHeight);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
}

TEST_F(ViewTest, OpensInTheHostWindowClosesAndOpensAgain)
{
  ASSERT_TRUE(Host().Create());
  for (int round = 0; round < 3; ++round)
  {
    ASSERT_EQ(Host().Attach(), kResultOk) << "round " << round;
    const HWND editor = Host().EditorWindow();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetParent(editor), Host().window);
    EXPECT_EQ(Host().EditorRect().right, kWidth);
    EXPECT_EQ(Host().EditorRect().bottom, kHeight);
    EXPECT_EQ(Host().Attach(), kResultFalse) << "a second attached without removed";
    EXPECT_EQ(Host().EditorWindow(), editor);

    win32standin::PumpMessages();
    win32standin::PixelImage pixels;
    ASSERT_TRUE(win32standin::ReadWindowPixels(editor, pixels));
    EXPECT_NE(pixels.pixels[static_cast<size_t>(kThresholdKnob.y) * pixels.width + kThresholdKnob.x], 0xFF000000u)
      << "the editor painted its window";

    EXPECT_EQ(Host().Remove(), kResultOk);
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(Host().EditorWindow(), nullptr);
  }
}

TEST_F(ViewTest, HostSizesGoThroughTheConfiguration)
{
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  IPlugView* view = Host().view;
  // This plug-in does not let hosts resize its editor: the host's sizes are refused.
  EXPECT_EQ(view->canResize(), kResultFalse);
  EXPECT_EQ(Host().Resize(900, 525), kResultFalse);
  EXPECT_EQ(view->onSize(nullptr), kResultFalse);
  EXPECT_EQ(Host().EditorRect().right, kWidth);

  struct Case
  {
    ViewRect in;
    ViewRect out;
  };
  const Case cases[] = {
    {{0, 0, 900, 525}, {0, 0, 900, 525}},       // inside the limits
    {{10, 20, 2010, 1320}, {10, 20, 1810, 1070}}, // larger: right and bottom move
    {{5, 5, 55, 25}, {5, 5, 205, 121}},         // smaller
  };
  for (const Case& c : cases)
  {
    ViewRect rect = c.in;
    EXPECT_EQ(view->checkSizeConstraint(&rect), kResultOk);
    EXPECT_EQ(rect.left, c.out.left);
    EXPECT_EQ(rect.top, c.out.top);
    EXPECT_EQ(rect.right, c.out.right);
    EXPECT_EQ(rect.bottom, c.out.bottom);
  }
  EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
}

TEST_F(ViewTest, KnobDragReachesTheComponentHandler)
{
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  instance->Handler().Clear();
  // Threshold starts at its top: dragging down turns it down.
  Host().Drag(kThresholdKnob, POINT{kThresholdKnob.x, kThresholdKnob.y + 40});

  const auto calls = instance->Handler().Calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front().type, ComponentHandler::CallType::kBeginEdit);
  EXPECT_EQ(calls.back().type, ComponentHandler::CallType::kEndEdit);
  double last = 1.0;
  for (size_t i = 0; i < calls.size(); ++i)
  {
    EXPECT_EQ(calls[i].id, static_cast<ParamID>(kThresholdId));
    if (i == 0 || i + 1 == calls.size())
      continue;
    EXPECT_EQ(calls[i].type, ComponentHandler::CallType::kPerformEdit);
    EXPECT_LT(calls[i].value, last);
    last = calls[i].value;
  }
  EXPECT_NEAR(Controller()->getParamNormalized(kThresholdId), last, 1e-12);
}

TEST_F(ViewTest, RightClickOnAKnobAsksTheHostForItsMenu)
{
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  instance->Handler().Clear();
  Host().Mouse(WM_RBUTTONDOWN, MK_RBUTTON, kThresholdKnob.x, kThresholdKnob.y);
  Host().Mouse(WM_RBUTTONUP, 0, kThresholdKnob.x, kThresholdKnob.y);

  const auto requests = instance->Handler().Calls(ComponentHandler::CallType::kCreateContextMenu);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].id, static_cast<ParamID>(kThresholdId));
  const auto menus = instance->Handler().ContextMenus();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->PopupCount(), 1);
  EXPECT_EQ(menus[0]->PopupX(), kThresholdKnob.x);
  EXPECT_EQ(menus[0]->PopupY(), kThresholdKnob.y);
  EXPECT_TRUE(instance->Handler().Calls(ComponentHandler::CallType::kBeginEdit).empty())
    << "the right click is the host's, not a gesture";
  instance->Handler().ForgetContextMenus();
}

TEST_F(ViewTest, RequestsNameTheViewThatShowsTheEditor)
{
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  IPlugView* shown = Host().view;
  // The host makes a second view of the instance and never attaches it.
  auto other = std::make_unique<ViewHost>(Controller());
  ASSERT_TRUE(other->Create());

  struct Round
  {
    const char* name;
    bool releaseOther; // the host lets the other view go first
    POINT from;    // the corner, in pixels at the scale before
    POINT to;      // where it is dragged
    int width;     // the size it snaps to
    int height;
    POINT knob;    // the Threshold knob at the new scale
  };
  const Round rounds[] = {
    {"with the other view alive", false, {kWidth - 5, kHeight - 5}, {892, 517}, 900, 525, {193, 162}},
    {"after the other view went", true, {895, 520}, {1250, 730}, 1200, 700, {258, 216}},
  };
  for (const Round& r : rounds)
  {
    if (r.releaseOther)
      other.reset();
    Host().frame->requests.clear();
    Host().frame->views.clear();
    Host().Drag(r.from, r.to);
    // The drag asks at every step; every request names the view that shows the editor.
    const std::vector<IPlugView*>& named = Host().frame->views;
    ASSERT_FALSE(named.empty()) << r.name;
    EXPECT_EQ(std::count(named.begin(), named.end(), shown), static_cast<std::ptrdiff_t>(named.size())) << r.name;
    EXPECT_EQ(Host().frame->requests.back().getWidth(), r.width) << r.name;
    EXPECT_EQ(Host().frame->requests.back().getHeight(), r.height) << r.name;
    RECT hostRect{};
    GetClientRect(Host().window, &hostRect);
    EXPECT_EQ(hostRect.right, r.width) << r.name << ": the host window follows the editor";
    EXPECT_EQ(hostRect.bottom, r.height) << r.name;
    EXPECT_EQ(Host().EditorRect().right, r.width) << r.name;
    if (other)
    {
      EXPECT_TRUE(other->frame->requests.empty()) << r.name;
    }

    instance->Handler().Clear();
    Host().Mouse(WM_RBUTTONDOWN, MK_RBUTTON, r.knob.x, r.knob.y);
    Host().Mouse(WM_RBUTTONUP, 0, r.knob.x, r.knob.y);
    const auto requests = instance->Handler().Calls(ComponentHandler::CallType::kCreateContextMenu);
    ASSERT_EQ(requests.size(), 1u) << r.name;
    EXPECT_EQ(requests[0].view, shown) << r.name;
    EXPECT_EQ(requests[0].id, static_cast<ParamID>(kThresholdId)) << r.name;
    instance->Handler().ForgetContextMenus();
  }
}

TEST_F(ViewTest, ContentScaleFactorsNoScreenHasAreRefused)
{
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  ASSERT_NE(Host().scaling, nullptr);
  // In order: each row's size is the view's size after its factor.
  const struct
  {
    float factor;
    tresult result;
    int width, height;
  } rows[] = {
    {2.0f, kResultOk, 1200, 700},
    {1e30f, kResultFalse, 1200, 700},
    {1e-30f, kResultFalse, 1200, 700},
    {100.0f, kResultFalse, 1200, 700},
    {5.01f, kResultFalse, 1200, 700},
    {0.49f, kResultFalse, 1200, 700},
    {0.0f, kResultFalse, 1200, 700},
    {-1.0f, kResultFalse, 1200, 700},
    {std::numeric_limits<float>::infinity(), kResultFalse, 1200, 700},
    {std::numeric_limits<float>::quiet_NaN(), kResultFalse, 1200, 700},
    {1.25f, kResultOk, 750, 437},
    {0.5f, kResultOk, 300, 175},
    {5.0f, kResultOk, 3000, 1750},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.factor);
    const size_t requests = Host().frame->requests.size();
    EXPECT_EQ(Host().scaling->setContentScaleFactor(row.factor), row.result);
    EXPECT_EQ(Host().Size().getWidth(), row.width);
    EXPECT_EQ(Host().Size().getHeight(), row.height);
    EXPECT_EQ(Host().EditorRect().right, row.width);
    EXPECT_EQ(Host().EditorRect().bottom, row.height);
    if (row.result != kResultOk)
    {
      EXPECT_EQ(Host().frame->requests.size(), requests) << "a refused factor asks the host for nothing";
      continue;
    }
    ASSERT_EQ(Host().frame->requests.size(), requests + 1);
    EXPECT_EQ(Host().frame->requests.back().getWidth(), row.width);
    EXPECT_EQ(Host().frame->requests.back().getHeight(), row.height);
  }
}

TEST_F(ViewTest, ReopensAtTheScaleTheUserLeftItAt)
{
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  // The corner resizer, dragged half as far again, snaps to scale 1.5.
  Host().Drag(POINT{kWidth - 5, kHeight - 5}, POINT{(kWidth - 5) * 3 / 2, (kHeight - 5) * 3 / 2});
  ASSERT_FALSE(Host().frame->requests.empty());
  EXPECT_EQ(Host().frame->requests.back().getWidth(), 900);
  EXPECT_EQ(Host().frame->requests.back().getHeight(), 525);
  EXPECT_EQ(Host().EditorRect().right, 900);
  EXPECT_EQ(Host().Size().getWidth(), 900);
  EXPECT_EQ(Host().Size().getHeight(), 525);
  EXPECT_EQ(Host().Remove(), kResultOk);
  EXPECT_EQ(appData.ReadScaleFile(), "1.5000\n");
  Host().Release();

  // A new view of the same instance, and a new instance, open at 1.5.
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  EXPECT_EQ(Host().EditorRect().right, 900);
  EXPECT_EQ(Host().EditorRect().bottom, 525);
  host.reset();
  Load("Varnook Tests");
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  EXPECT_EQ(Host().EditorRect().right, 900);
  EXPECT_EQ(Host().Size().getWidth(), 900);
  EXPECT_EQ(Host().Size().getHeight(), 525);
}

TEST_F(ViewTest, ReleasedViewClosesItsOpenEditorFirst)
{
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  const HWND editor = Host().EditorWindow();
  // One display tick (the plug-in's idle tick, 20 ms, stays ahead of the clock).
  EditorEnvironment::Advance(17);
  // The host lets the view go without removed while the editor's tick runs.
  Host().Release();
  EXPECT_FALSE(IsWindow(editor));
  EditorEnvironment::Advance(2);
  // The instance lives on and makes new views.
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  EXPECT_NE(Host().EditorWindow(), nullptr);
}

TEST_F(ViewTest, ViewOutlivesTheHostsOtherReferences)
{
  ASSERT_TRUE(Host().Create());
  ASSERT_EQ(Host().Attach(), kResultOk);
  // The host drops the instance first; the view still holds it until it goes.
  instance->Terminate();
  instance.reset();
  EXPECT_EQ(Host().view->getSize(nullptr), kInvalidArgument);
  EXPECT_EQ(Host().Remove(), kResultOk);
  host.reset();
}

} // namespace
} // namespace varnook_test
