// Popup menus: building, reading back, destroying, and tracking with a
// scripted choice that posts WM_COMMAND to the owner.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include "MessageRecorder.h"

namespace {

// Menus are reset on both sides of each test. baseline is read after the owner exists, so
// live-menu counts are compared relative to it.
class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win32standin::ResetMenus();
    owner = win32test::MakeHostWindow();
    baseline = win32standin::LiveMenuCount();
  }
  void TearDown() override {
    DestroyWindow(owner);
    win32standin::ResetMenus();
    // Drains anything left on the thread's queue, such as a WM_COMMAND that a test did not remove.
    win32standin::PumpMessages();
  }

  // "One" (1, checked), a separator, "Two" (2, greyed), "More" -> {"Three" (3), "Four" (4, disabled)}.
  HMENU MakeMenu() {
    HMENU menu = CreatePopupMenu();
    // Each call creates two live menus, and destroying menu frees both.
    HMENU more = CreatePopupMenu();
    EXPECT_TRUE(AppendMenuW(more, MF_STRING, 3, u"Three"));
    EXPECT_TRUE(AppendMenuW(more, MF_DISABLED, 4, u"Four"));
    EXPECT_TRUE(AppendMenuW(menu, MF_CHECKED, 1, u"One"));
    EXPECT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenuW(menu, MF_GRAYED | MF_MENUBARBREAK, 2, u"Two"));
    // For MF_POPUP, the id argument carries the submenu handle.
    EXPECT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), u"More"));
    return menu;
  }

  HWND owner = nullptr;
  int baseline = 0;
};

TEST_F(MenusTest, ItemsReadBackWithTheirTextsAndFlags) {
  HMENU menu = MakeMenu();
  EXPECT_EQ(GetMenuItemCount(menu), 4);
  WCHAR text[8] = {};
  // Searching by command finds id 3 inside the submenu and answers the 5 characters of "Three".
  EXPECT_EQ(GetMenuStringW(menu, 3, text, 8, MF_BYCOMMAND), 5);
  EXPECT_EQ(std::u16string(text), u"Three");
  // A buffer of 3 holds two characters plus the terminator, so "More" comes back as "Mo" with a
  // count of 2.
  EXPECT_EQ(GetMenuStringW(menu, 3, text, 3, MF_BYPOSITION), 2);
  EXPECT_EQ(std::u16string(text), u"Mo");
  // With no buffer, only the length of "One" is answered.
  EXPECT_EQ(GetMenuStringW(menu, 0, nullptr, 0, MF_BYPOSITION), 3);
  // The number 1 means different items: by command it is "One", by position it is the separator.
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED | MF_MENUBARBREAK));
  EXPECT_EQ(GetMenuState(menu, 4, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED));
  // For a popup item, the high byte holds the submenu's item count, 2, shifted left by 8, next to
  // MF_POPUP.
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION), (2u << 8) | MF_POPUP);
  // An unknown id answers 0xFFFFFFFF, and so does GetMenuItemID for a popup item.
  EXPECT_EQ(GetMenuState(menu, 9, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuItemID(menu, 3), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 3), 0), 3u);
  EXPECT_EQ(win32standin::LiveMenuCount(), baseline + 2);
  // One DestroyMenu frees the submenu as well, so the count falls by two. A second destroy of the
  // same handle fails.
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_EQ(win32standin::LiveMenuCount(), baseline);
  EXPECT_FALSE(DestroyMenu(menu));
}

TEST_F(MenusTest, AppendRefusesUnknownFlagsAndSubmenusThatAreNotFree) {
  HMENU menu = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  // MF_OWNERDRAW is refused, as is a menu made its own submenu, a submenu that is already
  // attached, and a null menu.
  EXPECT_FALSE(AppendMenuW(menu, MF_OWNERDRAW, 1, u"x"));
  EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), u"self"));
  EXPECT_TRUE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"sub"));
  EXPECT_FALSE(AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"again"));
  EXPECT_FALSE(AppendMenuW(nullptr, MF_STRING, 1, u"x"));
  // This frees sub as well, since it is attached.
  DestroyMenu(menu);
}

TEST_F(MenusTest, AScriptedChoicePostsWmCommandToTheOwnerAndTheMenuIsRecorded) {
  HMENU menu = MakeMenu();
  win32standin::ScriptMenuChoice(3);
  // The scripted id 3 is in the submenu. The call succeeds and posts one WM_COMMAND with the id in
  // the low word and 0 in the high word.
  EXPECT_TRUE(TrackPopupMenu(menu, TPM_LEFTALIGN, 120, 80, 0, owner, nullptr));
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, MAKEWPARAM(3, 0));
  EXPECT_FALSE(PeekMessageW(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));

  // Each tracked menu is recorded with its owner, its position and the whole item tree.
  const auto shown = win32standin::ShownMenus();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, owner);
  EXPECT_EQ(shown[0].x, 120);
  EXPECT_EQ(shown[0].y, 80);
  ASSERT_EQ(shown[0].items.size(), 4u);
  EXPECT_EQ(shown[0].items[0].text, u"One");
  EXPECT_EQ(shown[0].items[0].flags, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(shown[0].items[1].flags, static_cast<UINT>(MF_SEPARATOR));
  ASSERT_EQ(shown[0].items[3].submenu.size(), 2u);
  EXPECT_EQ(shown[0].items[3].submenu[1].text, u"Four");
  EXPECT_EQ(shown[0].items[3].submenu[1].id, 4u);
  DestroyMenu(menu);
}

TEST_F(MenusTest, DismissalsAndItemsTheUserCannotClickAnswerZeroAndPostNothing) {
  HMENU menu = MakeMenu();
  struct Case {
    const char* name;
    void (*script)();
  };
  const Case cases[] = {
      {"no script", [] {}},
      {"dismissed", [] { win32standin::ScriptMenuDismiss(); }},
      {"greyed", [] { win32standin::ScriptMenuChoice(2); }},
      {"disabled", [] { win32standin::ScriptMenuChoice(4); }},
      {"no such id", [] { win32standin::ScriptMenuChoice(77); }},
  };
  // Each case makes TrackPopupMenu answer FALSE and post nothing, yet every call is still
  // recorded, which gives five shown menus.
  for (const Case& c : cases) {
    c.script();
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr)) << c.name;
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE)) << c.name;
  }
  EXPECT_EQ(win32standin::ShownMenus().size(), 5u);
  // TPM_RETURNCMD answers the id instead of posting it.
  win32standin::ScriptMenuChoice(1);
  // With TPM_RETURNCMD the chosen id comes back as the return value, and the queue stays empty.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 1);
  MSG msg{};
  EXPECT_FALSE(PeekMessageW(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  // A null owner makes tracking fail.
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr));
  DestroyMenu(menu);
}

}  // namespace
