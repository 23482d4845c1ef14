#pragma once

#include "HeapString.h"
#include "PtrList.h"

#include <cstdint>
#include <functional>

namespace iplug::igraphics
{

// A menu tree shown for prompts and context menus; the window turns it into a native menu.
class IPopupMenu
{
public:
  // One entry: text, optional owned submenu, flags and tag.
  class Item
  {
  public:
    // Item flag bits.
    enum Flags : int32_t
    {
      kNoFlags = 0,
      kDisabled = 1,  // greyed and not choosable
      kTitle = 2,     // not choosable, not greyed
      kChecked = 4,   // shown with a tick
      kSeparator = 8  // a separator; its text is ignored
    };

    // A plain item; the text is copied.
    Item(const char* text, int32_t flags = kNoFlags, int32_t tag = -1);
    // An item opening a submenu, which it owns.
    Item(const char* text, IPopupMenu* submenu, int32_t flags = kNoFlags, int32_t tag = -1);
    // Deletes the submenu.
    ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // The text.
    const char* GetText() const { return mText.Get(); }
    // The submenu, or null.
    IPopupMenu* GetSubmenu() const { return mSubmenu; }
    // The flag bits.
    int32_t GetFlags() const { return mFlags; }
    // The tag, -1 when none.
    int32_t GetTag() const { return mTag; }
    // True when the tick flag is set.
    bool GetChecked() const { return (mFlags & kChecked) != 0; }
    // True for a separator.
    bool GetIsSeparator() const { return (mFlags & kSeparator) != 0; }
    // True when it may be chosen.
    bool GetEnabled() const { return (mFlags & (kDisabled | kTitle)) == 0; }

  private:
    HeapString mText;
    IPopupMenu* mSubmenu = nullptr;
    int32_t mFlags;
    int32_t mTag;
  };

  // Called with the menu whose item was chosen.
  using CompletionFunc = std::function<void(IPopupMenu*)>;

  // An empty menu with the given title.
  explicit IPopupMenu(const char* title = "");
  // Deletes every item (last first) with its submenu.
  ~IPopupMenu();
  IPopupMenu(const IPopupMenu&) = delete;
  IPopupMenu& operator=(const IPopupMenu&) = delete;

  // Appends an item, which the menu then owns; answers it (null when the list could not grow; the item is then deleted).
  Item* AddItem(Item* item);
  // Appends a plain item.
  Item* AddItem(const char* text, int32_t flags = Item::kNoFlags, int32_t tag = -1);
  // Appends a separator.
  Item* AddSeparator();
  // Deletes every item; with resetAll also forgets the choice and the prefix mode.
  void Clear(bool resetAll = true);

  // The number of items.
  int NItems() const { return mItems.GetSize(); }
  // The item at index, or null.
  Item* GetItem(int index) const { return mItems.Get(index); }
  // The index of the chosen item, -1 when none.
  int GetChosenItemIdx() const { return mChosenItemIdx; }
  // Sets the chosen item (done by whoever shows the menu).
  void SetChosenItemIdx(int index) { mChosenItemIdx = index; }
  // The chosen item, or null.
  Item* GetChosenItem() const { return mItems.Get(mChosenItemIdx); }
  // The title.
  const char* GetTitle() const { return mTitle.Get(); }
  // Sets the title.
  void SetTitle(const char* title) { mTitle.Set(title ? title : ""); }
  // The item numbering: 0 none, 1 "%1d: %s", 2 "%02d: %s", 3 "%03d: %s".
  int GetPrefix() const { return mPrefix; }
  // Sets the item numbering.
  void SetPrefix(int prefix) { mPrefix = prefix; }
  // Items per native menu column, 0 = never break.
  int GetItemsPerColumn() const { return mItemsPerColumn; }
  // Sets the items per column.
  void SetItemsPerColumn(int count) { mItemsPerColumn = count; }
  // Sets the completion function.
  void SetFunction(CompletionFunc func) { mCompletion = std::move(func); }
  // Calls the completion function with the chosen menu when one is set.
  void ExecFunction(IPopupMenu* chosen) const
  {
    if (mCompletion)
      mCompletion(chosen);
  }

private:
  int32_t mItemsPerColumn = 0;
  int32_t mPrefix = 0;
  int32_t mChosenItemIdx = -1;
  PtrList<Item> mItems;
  CompletionFunc mCompletion;
  HeapString mTitle;
};

} // namespace iplug::igraphics
