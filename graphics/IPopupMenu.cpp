/*
 * Builds popup menu trees: each menu owns its items through a pointer list, and each item owns its
 * submenu, so deleting or clearing a menu frees the whole subtree below it.
 */
#include "IPopupMenu.h"

namespace iplug::igraphics
{

IPopupMenu::Item::Item(const char* text, int32_t flags, int32_t tag)
  : mText(text ? text : ""), mFlags(flags), mTag(tag)
{
}

IPopupMenu::Item::Item(const char* text, IPopupMenu* submenu, int32_t flags, int32_t tag)
  : mText(text ? text : ""), mSubmenu(submenu), mFlags(flags), mTag(tag)
{
}

IPopupMenu::Item::~Item()
{
  // Deleting the submenu here frees nested menus recursively as their items go.
  delete mSubmenu;
}

IPopupMenu::IPopupMenu(const char* title)
  : mTitle(title ? title : "")
{
}

IPopupMenu::~IPopupMenu()
{
  mItems.DeleteAll();
}

IPopupMenu::Item* IPopupMenu::AddItem(Item* item)
{
  if (!mItems.Add(item))
  {
    // A failed append deletes the item, so the caller never keeps ownership of it.
    delete item;
    return nullptr;
  }
  return item;
}

IPopupMenu::Item* IPopupMenu::AddItem(const char* text, int32_t flags, int32_t tag)
{
  return AddItem(new Item(text, flags, tag));
}

IPopupMenu::Item* IPopupMenu::AddSeparator()
{
  return AddItem(new Item("", Item::kSeparator));
}

void IPopupMenu::Clear(bool resetAll)
{
  mItems.DeleteAll();
  // With resetAll false, the chosen index and prefix survive the clearing.
  if (resetAll)
  {
    mChosenItemIdx = -1;
    mPrefix = 0;
  }
}

} // namespace iplug::igraphics
