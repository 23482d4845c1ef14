// The binding's plug view and host context menu in-process, with a test
// plug-in whose editor is the recording graphics and which hosts may resize.
#include "ComponentHandler.h"
#include "ContextMenu.h"
#include "IGraphics.h"
#include "IPlugVST3ContextMenu.h"
#include "IPlugVST3View.h"
#include "IPopupMenu.h"
#include "TestViewPlug.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>
#include <win32_standin.h>
#include <windows.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using iplug::igraphics::IPopupMenu;

namespace varnook_test
{
namespace
{

// A plug frame that records the sizes asked for.
class RecordingFrame : public RefCountedObject<IPlugFrame>
{
public:
  tresult PLUGIN_API resizeView(IPlugView*, ViewRect* newSize) override
  {
    sizes.push_back(*newSize);
    return kResultOk;
  }
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
  {
    QUERY_INTERFACE(iid, obj, IPlugFrame::iid, IPlugFrame)
    *obj = nullptr;
    return kNoInterface;
  }
  std::vector<ViewRect> sizes;
};

// Any non-null parent will do for the recording graphics.
void* const kParent = reinterpret_cast<void*>(0x1000);

class PlugViewTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    win32standin::ResetKeyboard();
    win32standin::SetKeyboardLayout(win32standin::KeyboardLayout::US);
    plug = new TestViewPlug();
  }
  void TearDown() override
  {
    if (view)
      view->release();
    // Without initialize and terminate, the host takes its handler back itself.
    plug->setComponentHandler(nullptr);
    plug->release();
  }

  // A new "editor" view with the frame.
  IPlugView* MakeView()
  {
    IPlugView* made = plug->createView(ViewType::kEditor);
    if (made)
      made->setFrame(frame);
    return made;
  }

  // A right click on the editor's control at x, y (editor units).
  void RightClick(float x, float y)
  {
    iplug::igraphics::MouseInput point;
    point.x = x;
    point.y = y;
    point.ms.R = true;
    plug->GetGraphics()->OnMouseDown({point});
  }

  TestViewPlug* plug = nullptr;
  IPlugView* view = nullptr;
  IPtr<RecordingFrame> frame = owned(new RecordingFrame);
};

TEST_F(PlugViewTest, ViewHoldsItsPluginAndClearsOnlyItsOwnPointer)
{
  view = MakeView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(plug->createView("other"), nullptr);
  IPlugView* older = MakeView();
  ASSERT_NE(older, nullptr);
  std::swap(view, older);
  // The older view goes: the plug-in keeps its pointer to the newer one.
  older->release();
  ASSERT_EQ(view->attached(kParent, kPlatformTypeHWND), kResultOk);
  EXPECT_TRUE(plug->ResizeHostEditor(400, 250));
  ASSERT_EQ(frame->sizes.size(), 1u);
  EXPECT_EQ(frame->sizes[0].right, 400);
  EXPECT_EQ(frame->sizes[0].bottom, 250);
  EXPECT_TRUE(plug->ResizeHostEditor(400, 250));
  EXPECT_EQ(frame->sizes.size(), 1u) << "an unchanged size is not asked for";

  // The host lets the plug-in go first: the view keeps it alive and closes its editor when released.
  plug->addRef();
  plug->release();
  view->release();
  view = nullptr;
  EXPECT_EQ(plug->GetGraphics(), nullptr);
  EXPECT_TRUE(plug->ResizeHostEditor(500, 300));
  EXPECT_EQ(frame->sizes.size(), 1u) << "no view: the size is only stored";
  EXPECT_EQ(plug->GetEditorWidth(), 500);
}

TEST_F(PlugViewTest, OnlyTheViewThatOpenedTheEditorClosesIt)
{
  view = MakeView();
  IPlugView* second = MakeView();
  ASSERT_EQ(view->attached(kParent, kPlatformTypeHWND), kResultOk);
  ASSERT_EQ(second->attached(kParent, kPlatformTypeHWND), kResultOk);
  // The editor now lives in the second view: the first one's removed and release leave it open.
  EXPECT_EQ(view->removed(), kResultOk);
  view->release();
  view = nullptr;
  EXPECT_NE(plug->GetGraphics(), nullptr);
  EXPECT_EQ(second->removed(), kResultOk);
  EXPECT_EQ(plug->GetGraphics(), nullptr);
  second->release();
}

TEST_F(PlugViewTest, HostSizesAndScales)
{
  view = MakeView();
  ASSERT_EQ(view->attached(kParent, kPlatformTypeHWND), kResultOk);
  EXPECT_EQ(view->attached(kParent, kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->canResize(), kResultTrue);
  ViewRect size(0, 0, 640, 420);
  EXPECT_EQ(view->onSize(&size), kResultOk);
  EXPECT_EQ(view->onSize(nullptr), kResultFalse);
  ASSERT_EQ(plug->hostSizes.size(), 1u);
  EXPECT_EQ(plug->hostSizes[0], std::make_pair(640, 420));
  EXPECT_EQ(plug->GetGraphics()->Width(), 640);

  ViewRect large(1, 2, 1001, 702);
  EXPECT_EQ(view->checkSizeConstraint(&large), kResultOk);
  EXPECT_EQ(large.right, 901);
  EXPECT_EQ(large.bottom, 602);

  FUnknownPtr<IPlugViewContentScaleSupport> scaling(view);
  ASSERT_TRUE(scaling);
  EXPECT_EQ(scaling->setContentScaleFactor(2.0f), kResultOk);
  for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    EXPECT_EQ(scaling->setContentScaleFactor(bad), kResultFalse) << bad;
  EXPECT_EQ(plug->screenScales, std::vector<float>{2.0f});

  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(plug->GetGraphics(), nullptr);
  EXPECT_EQ(view->attached(kParent, kPlatformTypeHWND), kResultOk) << "open again after removed";
}

TEST_F(PlugViewTest, KeysReachTheEditorTranslated)
{
  struct Case
  {
    char16_t character;
    int16 keyCode;
    int16 modifiers;
    const char* text;
    int vk;
    bool shift, control, alt;
  };
  const Case cases[] = {
    {u'a', 0, 0, "a", 'A', false, false, false},          // the layout's key for 'a'
    {u'~', 0, kShiftKey, "~", 0xC0, true, false, false}, // the low byte of a shifted key
    {u'\x1e', 0, 0, "\x1e", 0, false, false, false},     // no key types it: -1 gives no key
    {0, 0, 0, "", 0, false, false, false},                // no character, no code
    {0, 130, 0, "2", '2', false, false, false},           // the ASCII key codes
    {0, KEY_SPACE, kShiftKey | kCommandKey | kAlternateKey, " ", 32, true, true, true},
    {u'\u00e9', KEY_RETURN, 0, "", 13, false, false, false}, // beyond ASCII: no text
    {u'\u00e9', 0, 0, "", 0, false, false, false},
    {0, KEY_F5, kCommandKey, "", 116, false, true, false},
    {u'=', KEY_EQUALS, 0, "=", 0xBB, false, false, false},
    {0, 60, 0, "", 0, false, false, false}, // a code the table does not know
  };
  view = MakeView();
  for (const Case& c : cases)
  {
    plug->keysDown.clear();
    EXPECT_EQ(view->onKeyDown(c.character, c.keyCode, c.modifiers), kResultTrue);
    ASSERT_EQ(plug->keysDown.size(), 1u);
    const iplug::KeyInput& key = plug->keysDown[0];
    SCOPED_TRACE(testing::Message() << "key code " << c.keyCode << " character " << int(c.character));
    EXPECT_STREQ(key.utf8, c.text);
    EXPECT_EQ(key.vk, c.vk);
    EXPECT_EQ(key.shift, c.shift);
    EXPECT_EQ(key.control, c.control);
    EXPECT_EQ(key.alt, c.alt);
  }
  plug->keyTaken = false;
  EXPECT_EQ(view->onKeyUp(u'a', 0, 0), kResultFalse);
  ASSERT_EQ(plug->keysUp.size(), 1u);
  EXPECT_STREQ(plug->keysUp[0].utf8, "a");
}

TEST_F(PlugViewTest, ReaperGetsOnlyTheSpaceKey)
{
  plug->SetHost("REAPER", 0);
  view = MakeView();
  EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
  EXPECT_EQ(view->onKeyUp(0, KEY_RETURN, 0), kResultFalse);
  EXPECT_TRUE(plug->keysDown.empty());
  EXPECT_TRUE(plug->keysUp.empty());
  EXPECT_EQ(view->onKeyDown(u' ', KEY_SPACE, kShiftKey | kAlternateKey), kResultTrue);
  ASSERT_EQ(plug->keysDown.size(), 1u);
  EXPECT_STREQ(plug->keysDown[0].utf8, " ");
  EXPECT_EQ(plug->keysDown[0].vk, 32);
  EXPECT_TRUE(plug->keysDown[0].shift);
  EXPECT_TRUE(plug->keysDown[0].alt);
  EXPECT_FALSE(plug->keysDown[0].control);
}

TEST_F(PlugViewTest, RightClickShowsTheHostMenuWithTheControlsItems)
{
  IPtr<vst3host::ComponentHandler> handler = owned(new vst3host::ComponentHandler);
  plug->setComponentHandler(handler);
  view = MakeView();
  ASSERT_EQ(view->attached(kParent, kPlatformTypeHWND), kResultOk);
  handler->SetContextMenuChoice(2);
  RightClick(20.0f, 30.0f);

  const auto menus = handler->ContextMenus();
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0]->ParamID(), std::optional<ParamID>(0));
  struct Expected
  {
    const char16_t* name;
    int32 tag;
    int32 flags;
  };
  const Expected expected[] = {{u"A", 0, 0}, {u"B", 1, 10}, {u"B1", 2, 0}, {u"B", 3, 17}, {u"", 4, 1}};
  ASSERT_EQ(menus[0]->Entries().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i)
  {
    const auto& entry = menus[0]->Entries()[i];
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(entry.item.name)), expected[i].name) << i;
    EXPECT_EQ(entry.item.tag, expected[i].tag) << i;
    EXPECT_EQ(entry.item.flags, expected[i].flags) << i;
    EXPECT_EQ(entry.target, static_cast<IContextMenuTarget*>(plug->control)) << i;
  }
  EXPECT_EQ(menus[0]->PopupCount(), 1);
  EXPECT_EQ(menus[0]->PopupX(), 20);
  EXPECT_EQ(menus[0]->PopupY(), 30);
  EXPECT_EQ(plug->control->choices, std::vector<int>{2}) << "the host's choice comes back to the control";

  // At draw scale 2 the menu pops up at the device pixel under the click.
  plug->GetGraphics()->Resize(300, 200, 2.0f, false);
  RightClick(20.5f, 30.75f);
  ASSERT_EQ(handler->ContextMenus().size(), 2u);
  EXPECT_EQ(handler->ContextMenus()[1]->PopupX(), 41);
  EXPECT_EQ(handler->ContextMenus()[1]->PopupY(), 61);
  handler->ForgetContextMenus();
}

TEST_F(PlugViewTest, NoHostMenuWithoutHandlerMenuOrView)
{
  IPtr<vst3host::ComponentHandler> handler = owned(new vst3host::ComponentHandler);
  view = MakeView();
  ASSERT_EQ(view->attached(kParent, kPlatformTypeHWND), kResultOk);
  RightClick(20.0f, 30.0f); // no component handler

  plug->setComponentHandler(handler);
  handler->SetMakesContextMenus(false);
  RightClick(20.0f, 30.0f); // the host returns no menu
  EXPECT_EQ(handler->Calls(vst3host::ComponentHandler::CallType::kCreateContextMenu).size(), 1u);

  // A second view that comes and goes leaves the menus with the view that shows the editor.
  IPlugView* other = MakeView();
  other->release();
  handler->SetMakesContextMenus(true);
  RightClick(20.0f, 30.0f);
  auto requests = handler->Calls(vst3host::ComponentHandler::CallType::kCreateContextMenu);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].view, view);
  handler->ForgetContextMenus();

  // An editor that no view opened asks for no menu.
  ASSERT_EQ(view->removed(), kResultOk);
  ASSERT_NE(plug->OpenEditor(kParent), nullptr);
  RightClick(20.0f, 30.0f);
  EXPECT_EQ(handler->Calls(vst3host::ComponentHandler::CallType::kCreateContextMenu).size(), 2u);
  EXPECT_TRUE(plug->control->choices.empty());
  plug->CloseEditor();
}

TEST(HostContextMenuTest, ItemFlagsAndTerminatedNames)
{
  IPopupMenu menu;
  menu.AddItem(std::string(200, 'x').c_str());
  menu.AddItem("disabled", IPopupMenu::Item::kDisabled);
  menu.AddItem("ticked", IPopupMenu::Item::kChecked);
  menu.AddItem("both", IPopupMenu::Item::kDisabled | IPopupMenu::Item::kChecked);
  menu.AddItem("title", IPopupMenu::Item::kTitle);
  auto* target = new MenuControl(-1);
  {
    IPtr<vst3host::ContextMenu> host = owned(new vst3host::ContextMenu(std::nullopt, std::nullopt));
    int32 tag = 7;
    iplug::BuildHostContextMenu(*host, menu, *target, tag);
    EXPECT_EQ(tag, 12);
    const auto& entries = host->Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].item.name[126], u'x');
    EXPECT_EQ(entries[0].item.name[127], 0) << "a long name stays terminated";
    const int32 flags[] = {0, 2, 4, 6, 0};
    for (size_t i = 0; i < entries.size(); ++i)
    {
      EXPECT_EQ(entries[i].item.flags, flags[i]) << i;
      EXPECT_EQ(entries[i].item.tag, static_cast<int32>(7 + i)) << i;
    }
  }
  iplug::igraphics::IControl::Destroy(target);
}

} // namespace
} // namespace varnook_test
