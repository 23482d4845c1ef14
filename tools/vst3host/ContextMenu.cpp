/*
 * Holds the items a plug-in adds to a context menu and plays out its pop-up with a choice fixed at
 * construction. addItem appends an Entry whose IPtr keeps the target alive, and removeItem drops
 * one. popup counts itself and records its position, then runs the chosen item's target.
 */
#include "ContextMenu.h"

#include <algorithm>

namespace vst3host {

using namespace Steinberg;

ContextMenu::ContextMenu (std::optional<Vst::ParamID> paramID, std::optional<int32> choice)
: paramID (paramID), choice (choice)
{
}

int32 PLUGIN_API ContextMenu::getItemCount ()
{
	return static_cast<int32> (entries.size ());
}

tresult PLUGIN_API ContextMenu::getItem (int32 index, Item& item, Vst::IContextMenuTarget** target)
{
	if (index < 0 || index >= getItemCount ())
		return kInvalidArgument;
	const Entry& entry = entries[static_cast<size_t> (index)];
	item = entry.item;
	if (target)
	{
		*target = entry.target;
		// A null target is handed back as null; a present one gets a reference of its own, which
		// the caller must release.
		if (*target)
			(*target)->addRef ();
	}
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::addItem (const Item& item, Vst::IContextMenuTarget* target)
{
	entries.push_back ({item, target});
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::removeItem (const Item& item, Vst::IContextMenuTarget* target)
{
	// Only the first entry with both the same tag and the same target pointer is removed; the
	// item's other fields are not compared.
	const auto found = std::find_if (entries.begin (), entries.end (), [&] (const Entry& entry) {
		return entry.item.tag == item.tag && entry.target == target;
	});
	if (found == entries.end ())
		return kResultFalse;
	entries.erase (found);
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::popup (UCoord x, UCoord y)
{
	++popups;
	popupX = x;
	popupY = y;
	if (!choice)
		return kResultOk;
	for (const Entry& entry : entries)
	{
		// Separators and group starts and ends are not choosable.
		const bool choosable = (entry.item.flags & (Item::kIsSeparator | Item::kIsDisabled)) == 0;
		// The first entry with the chosen tag, no separator or disabled flag, and a target wins,
		// and its executeMenuItem result is returned. With no such entry the pop-up ends as if it
		// were closed.
		if (entry.item.tag == *choice && choosable && entry.target)
			return entry.target->executeMenuItem (entry.item.tag);
	}
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::queryInterface (const TUID iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
	QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IContextMenu)
	QUERY_INTERFACE (iid, obj, Vst::IContextMenu::iid, Vst::IContextMenu)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace vst3host
