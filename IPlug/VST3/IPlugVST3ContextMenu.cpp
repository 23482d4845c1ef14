/*
 * Turns a framework popup menu into entries of the host's VST3 context menu. `HostItem` builds one
 * entry from an item's text and the running tag. `BuildHostContextMenu` sets each entry's flags
 * and calls itself for submenus, so tags are handed out in depth-first order. A missing item
 * becomes a plain entry with empty text and no flags.
 */
#include "IPlugVST3ContextMenu.h"

#include "IControl.h"
#include "IPopupMenu.h"
#include "TextConversion.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug
{

namespace
{

// The host item for a menu item: its text (128 units, terminated), the next tag, no flags.
IContextMenuItem HostItem(const igraphics::IPopupMenu::Item* item, int32& tag)
{
  IContextMenuItem hostItem{};
  Utf8ToUtf16Field(hostItem.name, 128, item ? item->GetText() : "");
  hostItem.tag = tag++;
  hostItem.flags = 0;
  return hostItem;
}

} // namespace

void BuildHostContextMenu(IContextMenu& hostMenu, const igraphics::IPopupMenu& menu, igraphics::IControl& target,
                          int32& tag)
{
  using Item = igraphics::IPopupMenu::Item;
  for (int i = 0; i < menu.NItems(); ++i)
  {
    const Item* item = menu.GetItem(i);
    IContextMenuItem hostItem = HostItem(item, tag);
    const int32 flags = item ? item->GetFlags() : 0;
    // A separator wins over everything else, even when the item also has a submenu.
    if (flags & Item::kSeparator)
    {
      hostItem.flags = IContextMenuItem::kIsSeparator;
    }
    else if (item && item->GetSubmenu())
    {
      hostItem.flags = IContextMenuItem::kIsGroupStart;
      hostMenu.addItem(hostItem, &target);
      BuildHostContextMenu(hostMenu, *item->GetSubmenu(), target, tag);
      // The group's end item reuses the submenu item's name but takes the first tag after all the
      // nested entries. For example, a start tagged 5 with two children (6 and 7) gets an end
      // tagged 8.
      hostItem.tag = tag++;
      hostItem.flags = IContextMenuItem::kIsGroupEnd;
    }
    else
    {
      if (flags & Item::kDisabled)
        hostItem.flags = IContextMenuItem::kIsDisabled;
      if (flags & Item::kChecked)
        hostItem.flags |= IContextMenuItem::kIsChecked;
    }
    hostMenu.addItem(hostItem, &target);
  }
}

} // namespace iplug
