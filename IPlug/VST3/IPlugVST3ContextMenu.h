#pragma once

#include "pluginterfaces/vst/ivstcontextmenu.h"

namespace iplug::igraphics
{
class IControl;
class IPopupMenu;
}

namespace iplug
{

// Copies menu into the host's context menu, depth first, with target as the
// target of every item. tag is the running tag counter: each host item, group
// starts and ends included, takes the next tag. A submenu becomes a group of
// the host's menu: a start item, its items, then an end item with its name.
void BuildHostContextMenu(Steinberg::Vst::IContextMenu& hostMenu, const igraphics::IPopupMenu& menu,
                          igraphics::IControl& target, Steinberg::int32& tag);

} // namespace iplug
