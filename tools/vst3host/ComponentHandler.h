// The host's component handler: takes the plug-in's edit gestures, restart
// requests and dirty flags, makes context menus, and records them so tests and
// tools can see them.
#pragma once

#include "ContextMenu.h"

#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <mutex>
#include <optional>
#include <vector>

namespace vst3host {

/** IComponentHandler, IComponentHandler2 and IComponentHandler3 that record every
call, in order. Thread-safe: plug-ins may call it from their timer threads. */
class ComponentHandler
	: public Steinberg::RefCountedObject<Steinberg::Vst::IComponentHandler, Steinberg::Vst::IComponentHandler2,
	                                     Steinberg::Vst::IComponentHandler3>
{
public:
	/** The kinds of calls recorded. */
	enum class CallType
	{
		kBeginEdit,
		kPerformEdit,
		kEndEdit,
		kRestartComponent,
		kSetDirty,
		kRequestOpenEditor,
		kStartGroupEdit,
		kFinishGroupEdit,
		kCreateContextMenu
	};

	/** One recorded call; fields a call does not carry are 0. */
	struct Call
	{
		CallType type;
		Steinberg::Vst::ParamID id;     ///< edits and context menus: the parameter
		Steinberg::Vst::ParamValue value; ///< performEdit: the normalised value
		Steinberg::int32 flags;         ///< restartComponent: the flags; setDirty: the state; createContextMenu: 1 with a parameter
		Steinberg::IPlugView* view {nullptr}; ///< createContextMenu: the view named
	};

	ComponentHandler () = default;
	virtual ~ComponentHandler () = default;

	/** A copy of the calls recorded since the last Clear. */
	std::vector<Call> Calls () const;
	/** The calls of one type recorded since the last Clear. */
	std::vector<Call> Calls (CallType type) const;
	/** The restart flags requested since the last Clear, or-ed together. */
	Steinberg::int32 RestartFlags () const;
	/** Forgets every recorded call. */
	void Clear ();

	/** Whether createContextMenu makes menus (it does unless told otherwise). */
	void SetMakesContextMenus (bool makes);
	/** The tag that the next menus' pop-ups choose; none: they close without a choice. */
	void SetContextMenuChoice (std::optional<Steinberg::int32> tag);
	/** The context menus made so far, in order. */
	std::vector<Steinberg::IPtr<ContextMenu>> ContextMenus () const;
	/** Lets go of the context menus made so far (and of their items' targets). */
	void ForgetContextMenus ();

	//---from IComponentHandler---------
	/** Records the start of a gesture. */
	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
	/** Records a value change of a gesture. */
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue valueNormalized) SMTG_OVERRIDE;
	/** Records the end of a gesture. */
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
	/** Records a restart request. */
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) SMTG_OVERRIDE;

	//---from IComponentHandler2---------
	/** Records a dirty-state change. */
	Steinberg::tresult PLUGIN_API setDirty (Steinberg::TBool state) SMTG_OVERRIDE;
	/** Records a request to open an editor; no editor is opened. */
	Steinberg::tresult PLUGIN_API requestOpenEditor (Steinberg::FIDString name) SMTG_OVERRIDE;
	/** Records the start of a group of edits. */
	Steinberg::tresult PLUGIN_API startGroupEdit () SMTG_OVERRIDE;
	/** Records the end of a group of edits. */
	Steinberg::tresult PLUGIN_API finishGroupEdit () SMTG_OVERRIDE;

	//---from IComponentHandler3---------
	/** Records the request and makes a menu for the parameter (null when told not to). */
	Steinberg::Vst::IContextMenu* PLUGIN_API createContextMenu (Steinberg::IPlugView* plugView,
	                                                            const Steinberg::Vst::ParamID* paramID) SMTG_OVERRIDE;

	//---from FUnknown---------
	/** FUnknown and the three handler interfaces. */
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;

private:
	Steinberg::tresult Record (const Call& call);

	mutable std::mutex mutex;
	std::vector<Call> calls;
	bool makesContextMenus {true};
	std::optional<Steinberg::int32> contextMenuChoice;
	std::vector<Steinberg::IPtr<ContextMenu>> contextMenus;
};

} // namespace vst3host
