// The deliverable's editor opened by the simulated host in a view container over a
// window of its own: size, highlights, clicks offered to the host, the display scale
// from the preference file, and closing.
#include "AAX_UIDs.h"
#include "HostEditor.h"
#include "HostViewContainer.h"
#include "HostWindow.h"
#include "TemporaryAppData.h"
#include "VarnookAAXFixture.h"
#include "win32_standin.h"

#include <windows.h>


namespace varnook_aax_test
{
namespace
{

// The bundle's editor under the host's user-interface thread (this one). The clock stands
// still, so neither the idle timer nor the display tick runs behind the test's back; the
// system is Windows 7, whose display tick is a window timer on this thread.
class VarnookAAXEditor : public VarnookAAX
{
protected:
  void SetUp() override
  {
    win32standin::SetClockMode(win32standin::ClockMode::Manual);
    win32standin::SetWindowsVersion(6, 1, 7601, 1);
    VarnookAAX::SetUp();
  }
  void TearDown() override
  {
    VarnookAAX::TearDown();
    win32standin::SetWindowsVersion(10, 0, 19045, 0);
    win32standin::SetClockMode(win32standin::ClockMode::Real);
  }

  // The editor's window inside the host's window, or null.
  static HWND View(const aaxhost::HostEditor& editor)
  {
    return editor.Window() ? GetWindow(editor.Window()->Handle(), GW_CHILD) : nullptr;
  }
  // Paints the whole view and answers the pixel at (x, y); a view without that pixel fails the test.
  static uint32_t PaintedPixel(HWND view, int x, int y)
  {
    InvalidateRect(view, nullptr, FALSE);
    UpdateWindow(view);
    win32standin::PumpMessages();
    win32standin::PixelImage image;
    const bool read = win32standin::ReadWindowPixels(view, image) && x < image.width && y < image.height;
    EXPECT_TRUE(read) << "the view has no pixel at " << x << ", " << y;
    return read ? image.pixels[static_cast<size_t>(y * image.width + x)] : 0;
  }
  // The client size of a window as "width x height".
  static std::string ClientSize(HWND window)
  {
    RECT r{};
    GetClientRect(window, &r);
    return std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
  }
  // The sizes the plug-in asked of the host's view containers, as "height x width".
  std::vector<std::string> ViewSizeRequests() const
  {
    std::vector<std::string> sizes;
    for (const aaxhost::HostCall& call : host.Calls())
      if (call.family == "ViewContainer" && call.op == 6)
        sizes.push_back(call.detail);
    return sizes;
  }

  varnook::testing::TemporaryAppData appData;
};

// Where the "Soft Clip" knob (framework parameter 2, AAX "3") shows a host highlight.
constexpr int kSoftClipDotX = 498;
constexpr int kSoftClipDotY = 77;
constexpr uint32_t kGreen = 0xFF00FF00;

TEST_F(VarnookAAXEditor, OpensReportsItsSizeHighlightsAndCloses)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  aaxhost::HostEditor editor(host, instance);
  ASSERT_TRUE(editor.Valid());
  AAX_Point size;
  ASSERT_EQ(editor.Size(size), 0);
  EXPECT_EQ(size.vert, 350.0f) << "height first";
  EXPECT_EQ(size.horz, 600.0f);
  EXPECT_EQ(editor.Highlight("3", true, 2), -20001) << "no editor open yet";

  ASSERT_EQ(editor.Open(), 0);
  const HWND view = View(editor);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(ClientSize(view), "600x350");
  EXPECT_TRUE(ViewSizeRequests().empty()) << "the editor has the size the host gave it";
  // Unhighlighted, the dot's place shows the knob as drawn.
  const uint32_t plain = PaintedPixel(view, kSoftClipDotX, kSoftClipDotY);
  EXPECT_NE(plain, kGreen);

  struct Case
  {
    const char* id;
    bool highlighted;
    int32_t colour;
    AAX_Result result;
    bool green;
  };
  const Case cases[] = {
    {"3", true, 2, 0, true},
    {"MasterBypassID", true, 1, 0, true},   // no framework parameter: nothing changes
    {"9", true, 1, -20001, true},           // no such parameter
    {"-4", true, 1, -20001, true},
    {"3", false, 2, 0, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(editor.Highlight(c.id, c.highlighted, c.colour), c.result) << c.id;
    EXPECT_EQ(PaintedPixel(view, kSoftClipDotX, kSoftClipDotY), c.green ? kGreen : plain) << c.id;
  }

  // A click on a parameter's control is offered to the host's container first.
  host.ClearCalls();
  win32standin::SendMouseMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, POINT{466, 108});
  win32standin::SendMouseMessage(view, WM_LBUTTONUP, 0, POINT{466, 108});
  bool offered = false;
  for (const aaxhost::HostCall& call : host.Calls())
    offered = offered || (call.family == "ViewContainer" && call.op == 7 && call.detail == "3");
  EXPECT_TRUE(offered);

  ASSERT_EQ(editor.Close(), 0);
  EXPECT_FALSE(IsWindow(view));
  EXPECT_EQ(editor.Highlight("3", true, 2), -20001);
  EXPECT_EQ(appData.ReadScaleFile(), "1.0000\n") << "closing remembers the display scale";
}

TEST_F(VarnookAAXEditor, DisplayScaleFromThePreferenceFileAndResizes)
{
  appData.WriteScaleFile("2.0000\n");
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  aaxhost::HostEditor editor(host, instance);
  ASSERT_TRUE(editor.Valid());
  ASSERT_EQ(editor.Open(), 0);
  AAX_Point size;
  editor.Size(size);
  EXPECT_EQ(size.vert, 700.0f);
  EXPECT_EQ(size.horz, 1200.0f);
  EXPECT_EQ(ClientSize(editor.Window()->Handle()), "1200x700");
  EXPECT_EQ(ClientSize(View(editor)), "1200x700");
  EXPECT_EQ(editor.Highlight("3", true, 2), 0);
  EXPECT_EQ(PaintedPixel(View(editor), 2 * kSoftClipDotX, 2 * kSoftClipDotY), kGreen);

  // A double click on the corner resizer goes back to scale 1: the editor asks the
  // host's container for the new size, which resizes the host's window.
  host.ClearCalls();
  win32standin::SendMouseMessage(View(editor), WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{1190, 690});
  win32standin::SendMouseMessage(View(editor), WM_LBUTTONUP, 0, POINT{1190, 690});
  EXPECT_EQ(ViewSizeRequests(), std::vector<std::string>{"350x600"});
  EXPECT_EQ(ClientSize(editor.Window()->Handle()), "600x350");
  editor.Size(size);
  EXPECT_EQ(size.vert, 350.0f);
  EXPECT_EQ(size.horz, 600.0f);

  // The closing editor writes its scale over one written meanwhile (by the other
  // plug-in, say); the file's scale counts for the next editor opened.
  appData.WriteScaleFile("1.5\n");
  editor.Close();
  EXPECT_EQ(appData.ReadScaleFile(), "1.0000\n");
  appData.WriteScaleFile("1.5\n");
  aaxhost::HostInstance second(host);
  aaxhost::HostEditor secondEditor(host, second);
  ASSERT_EQ(secondEditor.Open(), 0);
  secondEditor.Size(size);
  EXPECT_EQ(size.vert, 525.0f);
  EXPECT_EQ(size.horz, 900.0f);
}

TEST_F(VarnookAAXEditor, AReplacedContainerTakesTheEditorAlong)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  aaxhost::HostEditor editor(host, instance);
  ASSERT_EQ(editor.Open(), 0);
  const HWND first = View(editor);
  ASSERT_EQ(editor.Open(), 0);
  const HWND second = View(editor);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(IsWindow(first)) << "the editor left the old container before it went";

  // The new container is the one the editor talks to.
  host.ClearCalls();
  win32standin::SendMouseMessage(second, WM_LBUTTONDOWN, MK_LBUTTON, POINT{466, 108});
  win32standin::SendMouseMessage(second, WM_LBUTTONUP, 0, POINT{466, 108});
  EXPECT_FALSE(host.Calls().empty());
  EXPECT_EQ(editor.Highlight("3", true, 2), 0);
  EXPECT_EQ(PaintedPixel(second, kSoftClipDotX, kSoftClipDotY), kGreen);

  // Uninitialising with the window open closes the editor.
  EXPECT_EQ(editor.GUI()->Uninitialize(), 0);
  EXPECT_FALSE(IsWindow(second));
}

TEST_F(VarnookAAXEditor, InitialisingTheGuiAgainClosesItsEditorFirst)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  aaxhost::HostEditor editor(host, instance);
  ASSERT_EQ(editor.Open(), 0);
  const HWND view = View(editor);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(editor.GUI()->Initialize(nullptr), -20011);
  EXPECT_FALSE(IsWindow(view)) << "the editor closed while its plug-in was still held";
  EXPECT_EQ(editor.Highlight("3", true, 2), -20001);
}

TEST_F(VarnookAAXEditor, AGuiWithoutThePluginDoesNothing)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  host.Withhold(IID_IAAXEffectParametersV4);
  aaxhost::HostEditor editor(host, instance);
  host.Offer(IID_IAAXEffectParametersV4);
  ASSERT_TRUE(editor.Valid());
  AAX_Point size{1.0f, 2.0f};
  EXPECT_EQ(editor.Size(size), 0);
  EXPECT_EQ(size.vert, 1.0f);
  EXPECT_EQ(editor.Open(), 0);
  EXPECT_EQ(View(editor), nullptr);
  EXPECT_EQ(editor.Highlight("3", true, 2), -20001);
}

} // namespace
} // namespace varnook_aax_test
