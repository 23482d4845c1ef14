#include "WindowBench.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <thread>

using namespace iplug;
using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// Host values on their way to the editor: a queue of 512 slots, as the plug-in's,
// that drops what does not fit.
class ValueQueue
{
public:
  static constexpr size_t kSlots = 512;

  // Queues a normalised value of a parameter; false when it is dropped.
  bool Push(int paramIdx, double value)
  {
    std::lock_guard<std::mutex> lock(mLock);
    if (mValues.size() == kSlots)
    {
      dropped++;
      return false;
    }
    mValues.emplace_back(paramIdx, value);
    return true;
  }
  // Hands every queued value to the editor.
  void Drain(IGEditorDelegate& delegate)
  {
    std::deque<std::pair<int, double>> values;
    {
      std::lock_guard<std::mutex> lock(mLock);
      values.swap(mValues);
    }
    for (const auto& [paramIdx, value] : values)
      delegate.PushParamValueToEditor(paramIdx, value, true);
  }

  int dropped = 0;

private:
  std::mutex mLock;
  std::deque<std::pair<int, double>> mValues;
};

} // namespace

TEST(WinTextEntryIdleTest, HostValuesReachTheControlsWhileTheBoxIsOpen)
{
  WindowBench bench;
  bench.layout = [](IGraphics* g) {
    g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
    g->AttachControl(new ShadeKnob(Rect(100, 50, 200, 150), 0));
    g->AttachControl(new ShadeSwitch(Rect(300, 50, 400, 150), 1, 3));
    g->AttachControl(new ShadeKnob(Rect(450, 50, 550, 150), 2));
    g->AttachControl(new EntrySink(Rect(0, 200, 100, 300)));
  };
  ValueQueue queue;
  bench.delegate.editorIdle = [&] { queue.Drain(bench.delegate); };
  // Opened by the delegate, as a host opens it: the editor's thread is this one.
  bench.delegate.SetGraphicsFactory([&bench] {
    auto* g = new TestWindow(bench.delegate, 600, 350, 60, 1.0f);
    g->SetInstanceHandle(GetModuleHandleW(nullptr));
    return g;
  });
  ASSERT_NE(bench.delegate.OpenEditor(bench.host->hwnd), nullptr);
  auto& graphics = *static_cast<TestWindow*>(bench.delegate.GetGraphics());
  graphics.CreateTextEntry(*graphics.GetControl(4), DEFAULT_TEXT, Rect(0, 200, 60, 216), "", -1);
  ASSERT_EQ(graphics.GetTextEntryState(), TextEntryState::kFocused);

  // The host's automation changes every parameter each round, and its idle timer fires on
  // a thread of its own, leaving the editor's share to the editor's thread; the host's
  // message loop runs between rounds while the user types.
  const UINT keys[] = {'4', '2'};
  constexpr int kRounds = 400;
  double last[3] = {};
  for (int round = 0; round < kRounds; round++)
  {
    for (int p = 0; p < 3; p++)
    {
      last[p] = ((round * 7 + p * 3) % 11) / 10.0;
      queue.Push(p, last[p]);
    }
    std::thread idle([&] { bench.delegate.RequestEditorIdle(); });
    idle.join();
    if (round < 2)
    {
      PostMessageW(GetFocus(), WM_KEYDOWN, keys[round], 1);
    }
    bench.Advance(16);
  }
  ASSERT_EQ(graphics.GetTextEntryState(), TextEntryState::kFocused);
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
  bench.Advance(16);
  bench.Advance(16);

  EXPECT_EQ(queue.dropped, 0);
  EXPECT_EQ(graphics.GetTextEntryWindow(), nullptr);
  EXPECT_EQ(static_cast<EntrySink*>(graphics.GetControl(4))->texts, std::vector<std::string>{"42"});
  for (int p = 0; p < 3; p++)
    EXPECT_DOUBLE_EQ(graphics.GetControl(p + 1)->GetValue(), last[p]) << "parameter " << p;
  // And the knob shows it on screen once the box is gone.
  win32standin::PixelImage image;
  ASSERT_TRUE(win32standin::ReadWindowPixels(static_cast<HWND>(graphics.GetWindow()), image));
  const uint32_t level = static_cast<uint32_t>(last[0] * 255.0 + 0.5);
  EXPECT_EQ(image.pixels[100 * static_cast<size_t>(image.width) + 150], 0xFF000000u | (level << 16) | (level << 8) | level);
  bench.delegate.CloseEditor();
}
