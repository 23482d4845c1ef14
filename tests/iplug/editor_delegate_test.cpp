/*
 * Tests IEditorDelegate through RecordingDelegate, which logs its hooks as text so each test can
 * compare the exact sequence of calls. The tests cover editor size clamping, change notifications,
 * the base OpenEditor, parameter values set from the editor, and messages pushed to the editor.
 */
#include "IEditorDelegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using iplug::IEditorDelegate;
using iplug::ParamSource;

namespace
{

// An editor delegate that records its hooks as text.
class RecordingDelegate : public IEditorDelegate
{
public:
  explicit RecordingDelegate(int nParams) : IEditorDelegate(nParams)
  {
    for (int i = 0; i < nParams; i++)
      GetParam(i)->DefineDouble("p", 0.0, -20.0, 0.0, 0.1);
  }
  void BeginParamEditFromEditor(int) override {}
  void EndParamEditFromEditor(int) override {}
  void OnParamChange(int paramIdx) override { log.push_back("change " + std::to_string(paramIdx)); }
  using IEditorDelegate::OnParamChange;
  void OnEditorParamChange(int paramIdx, ParamSource source) override
  {
    log.push_back("editor " + std::to_string(paramIdx) + " " + iplug::ParamSourceName(source));
  }
  bool HandleMessage(int msgTag, int ctrlTag, int dataSize, const void*) override
  {
    log.push_back("message " + std::to_string(msgTag) + " " + std::to_string(ctrlTag) + " " + std::to_string(dataSize));
    return true;
  }
  std::vector<std::string> log;
};

TEST(EditorDelegate, ClampEditorSize)
{
  RecordingDelegate delegate(0);
  // The delegate sorts each pair of limits, giving widths of 200 to 1800 and heights of 116 to
  // 1050.
  delegate.SetEditorSizeLimits(1800, 200, 116, 1050); // pairs are ordered
  EXPECT_EQ(delegate.GetMinWidth(), 200);
  EXPECT_EQ(delegate.GetMaxWidth(), 1800);

  struct
  {
    int width, height;
    bool inside;
    int clampedWidth, clampedHeight;
  } const cases[] = {
    {100, 2000, false, 200, 1050},
    {600, 350, true, 600, 350},
    {1800, 116, true, 1800, 116},
    {2000, 100, false, 1800, 116},
  };
  // ClampEditorSize returns whether the size was already inside the limits and otherwise clamps it
  // in place; a size on a bound counts as inside.
  for (const auto& c : cases)
  {
    int width = c.width, height = c.height;
    EXPECT_EQ(delegate.ClampEditorSize(width, height), c.inside);
    EXPECT_EQ(width, c.clampedWidth);
    EXPECT_EQ(height, c.clampedHeight);
  }

  // A delegate with no limits set clamps to 10 and 100000.
  RecordingDelegate fresh(0);
  int width = 5, height = 200000;
  EXPECT_FALSE(fresh.ClampEditorSize(width, height));
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 100000);
}

TEST(EditorDelegate, ChangeNotificationsReachBothHooksInOrder)
{
  RecordingDelegate delegate(2);
  // The three-argument form reaches only the one-argument hook. OnAllParamsChanged calls both
  // hooks for each parameter in index order, with the given source.
  delegate.OnParamChange(1, iplug::kHost, 12);
  delegate.OnAllParamsChanged(iplug::kPresetRecall);
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"change 1", "change 0", "editor 0 Preset", "change 1",
                                                     "editor 1 Preset"}));
}

TEST(EditorDelegate, OpeningTheBaseEditorShowsEveryParameter)
{
  RecordingDelegate delegate(3);
  // The base OpenEditor opens nothing, but it reports every parameter to the editor hook with the
  // delegate as source.
  EXPECT_EQ(delegate.OpenEditor(nullptr), nullptr);
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"editor 0 Editor Delegate", "editor 1 Editor Delegate",
                                                     "editor 2 Editor Delegate"}));
}

TEST(EditorDelegate, SetParamValueFromEditorStoresThePlainValue)
{
  RecordingDelegate delegate(2);
  // A normalised 0.25 over -20 to 0 stores -15. Index 7 is out of range and is ignored without
  // calling any hook.
  delegate.SetParamValueFromEditor(1, 0.25);
  EXPECT_DOUBLE_EQ(delegate.GetParam(1)->Value(), -15.0);
  delegate.SetParamValueFromEditor(7, 0.25);
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"editor 1 UI"}));
}

TEST(EditorDelegate, MessagesToTheEditorReachHandleMessage)
{
  RecordingDelegate delegate(0);
  const char data[3] = {};
  delegate.PushControlMsgToEditor(5, 9, 3, data);
  // PushMessageToEditor reaches HandleMessage with control tag -1. With no parameters defined,
  // GetParam(0) is null.
  delegate.PushMessageToEditor(8, 3, data);
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"message 9 5 3", "message 8 -1 3"}));
  EXPECT_EQ(delegate.GetParam(0), nullptr);
}

} // namespace
