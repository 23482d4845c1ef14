// A drag on the Threshold knob reaches the plug-in as one geared edit gesture, both on the
// recording graphics (pointer events handed to the graphics object) and on the deliverables'
// window (mouse messages sent to it).
#include "EditorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace iplug::igraphics;
using varnook::testing::HostWindow;
using varnook::testing::TemporaryAppData;

namespace
{

// An open editor and a pointer on it, in editor units.
class EditorPointer
{
public:
  virtual ~EditorPointer() = default;
  // The instance whose editor is open.
  virtual Varnook& Plugin() = 0;
  // The left button goes down at x, y (control held when fine).
  virtual void Down(float x, float y, bool fine) = 0;
  // The pointer moves by dy with the left button down.
  virtual void Drag(float x, float y, float dy, bool fine) = 0;
  // The left button comes up at x, y.
  virtual void Up(float x, float y, bool fine) = 0;
};

// The recording graphics, given pointer events directly.
class RecordingPointer : public EditorPointer
{
public:
  RecordingPointer() { varnook::testing::OpenEditor(*mPlugin); }
  Varnook& Plugin() override { return *mPlugin; }
  void Down(float x, float y, bool fine) override { Graphics().OnMouseDown({Input(x, y, 0.0f, fine)}); }
  void Drag(float x, float y, float dy, bool fine) override { Graphics().OnMouseDrag({Input(x, y, dy, fine)}); }
  void Up(float x, float y, bool fine) override { Graphics().OnMouseUp({Input(x, y, 0.0f, fine)}); }

private:
  static MouseInput Input(float x, float y, float dy, bool fine)
  {
    MouseInput input{x, y, 0.0f, dy, {}};
    input.ms.L = true;
    input.ms.C = fine;
    return input;
  }
  IGraphics& Graphics() { return *mPlugin->GetGraphics(); }

  std::unique_ptr<Varnook> mPlugin = varnook::testing::MakeEditorPlugin();
};

// The deliverables' window at scale 1 in a host window, sent mouse messages.
class WindowPointer : public EditorPointer
{
public:
  WindowPointer() : mEditor(varnook::testing::OpenEditorIn(*mPlugin, mHost)) {}
  Varnook& Plugin() override { return *mPlugin; }
  void Down(float x, float y, bool fine) override { Send(WM_LBUTTONDOWN, MK_LBUTTON, x, y, fine); }
  void Drag(float x, float y, float, bool fine) override { Send(WM_MOUSEMOVE, MK_LBUTTON, x, y, fine); }
  void Up(float x, float y, bool fine) override { Send(WM_LBUTTONUP, 0, x, y, fine); }

private:
  void Send(UINT msg, WPARAM buttons, float x, float y, bool fine)
  {
    win32standin::SendMouseMessage(mEditor, msg, buttons | (fine ? MK_CONTROL : 0),
                                   POINT{static_cast<LONG>(x), static_cast<LONG>(y)});
  }

  HostWindow mHost;
  std::unique_ptr<Varnook> mPlugin = varnook::testing::MakeWindowedPlugin();
  HWND mEditor = nullptr;
};

// Which editor a case drives.
enum class EditorKind
{
  Recording,
  Window
};

class KnobDragTest : public ::testing::TestWithParam<EditorKind>
{
protected:
  TemporaryAppData appData;

  std::unique_ptr<EditorPointer> MakePointer() const
  {
    if (GetParam() == EditorKind::Window)
      return std::make_unique<WindowPointer>();
    return std::make_unique<RecordingPointer>();
  }
};

} // namespace

TEST_P(KnobDragTest, DraggingTheThresholdKnobSendsAGearedGestureToThePlugin)
{
  // The hit rectangle is 73 units high and the gearing 4: a drag over its
  // height moves a quarter of the range, control ten times less; the value stops at the range's end.
  const struct
  {
    bool fine;
    float dragDown;
    const char* perform;
    double threshold;
  } drags[] = {{false, 73.0f, "perform 0 0.75", -5.0}, {true, 73.0f, "perform 0 0.975", -0.5},
               {false, -73.0f, "perform 0 1", 0.0}};
  for (const auto& drag : drags)
  {
    SCOPED_TRACE(drag.dragDown);
    std::unique_ptr<EditorPointer> pointer = MakePointer();
    Varnook& plugin = pointer->Plugin();
    ASSERT_NE(plugin.GetGraphics(), nullptr);
    const float x = 129.0f, y = 108.0f;
    pointer->Down(x, y, drag.fine);
    pointer->Drag(x, y + drag.dragDown, drag.dragDown, drag.fine);
    pointer->Up(x, y + drag.dragDown, drag.fine);

    EXPECT_EQ(plugin.hostEdits, (std::vector<std::string>{"begin 0", drag.perform, "end 0"}));
    EXPECT_NEAR(plugin.GetParam(kThreshold)->Value(), drag.threshold, 1e-9);
    EXPECT_NEAR(plugin.Coefficients().thresholdGain, std::pow(10.0, drag.threshold / 20.0), 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Editors, KnobDragTest, ::testing::Values(EditorKind::Recording, EditorKind::Window),
                         [](const ::testing::TestParamInfo<EditorKind>& info) {
                           return info.param == EditorKind::Window ? "Window" : "RecordingGraphics";
                         });
