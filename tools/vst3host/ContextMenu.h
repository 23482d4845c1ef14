// A context menu the host makes for a plug-in: it keeps the items the plug-in
// adds, and when it pops up it hands the item chosen in advance to its target,
// as a user's choice would.
#pragma once

#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <optional>
#include <vector>

namespace vst3host {

/** IContextMenu recording its items and its pop-up. Used on the host's UI thread. */
class ContextMenu : public Steinberg::RefCountedObject<Steinberg::Vst::IContextMenu>
{
public:
	/** One item and its target (which the menu holds a reference to). */
	struct Entry
	{
		Item item;
		Steinberg::IPtr<Steinberg::Vst::IContextMenuTarget> target;
	};

	/** A menu for a parameter (none: the editor as a whole) whose pop-up chooses the item with
	tag `choice` (none: the user closes it without a choice). */
	ContextMenu (std::optional<Steinberg::Vst::ParamID> paramID, std::optional<Steinberg::int32> choice);

	/** The parameter the menu was made for. */
	std::optional<Steinberg::Vst::ParamID> ParamID () const { return paramID; }
	/** The items, in order. */
	const std::vector<Entry>& Entries () const { return entries; }
	/** How often it popped up. */
	int PopupCount () const { return popups; }
	/** Where it popped up last, in the plug-in view's pixels. */
	Steinberg::UCoord PopupX () const { return popupX; }
	Steinberg::UCoord PopupY () const { return popupY; }

	//---from IContextMenu---------
	/** The number of items. */
	Steinberg::int32 PLUGIN_API getItemCount () SMTG_OVERRIDE;
	/** The item at index and its target (with a new reference). */
	Steinberg::tresult PLUGIN_API getItem (Steinberg::int32 index, Item& item,
	                                       Steinberg::Vst::IContextMenuTarget** target) SMTG_OVERRIDE;
	/** Appends an item. */
	Steinberg::tresult PLUGIN_API addItem (const Item& item, Steinberg::Vst::IContextMenuTarget* target) SMTG_OVERRIDE;
	/** Removes the item with that tag and target. */
	Steinberg::tresult PLUGIN_API removeItem (const Item& item,
	                                          Steinberg::Vst::IContextMenuTarget* target) SMTG_OVERRIDE;
	/** Records the position and executes the chosen item, when the menu has it. */
	Steinberg::tresult PLUGIN_API popup (Steinberg::UCoord x, Steinberg::UCoord y) SMTG_OVERRIDE;

	//---from FUnknown---------
	/** FUnknown and IContextMenu. */
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;

private:
	std::optional<Steinberg::Vst::ParamID> paramID;
	std::optional<Steinberg::int32> choice;
	std::vector<Entry> entries;
	int popups {0};
	Steinberg::UCoord popupX {0};
	Steinberg::UCoord popupY {0};
};

} // namespace vst3host
