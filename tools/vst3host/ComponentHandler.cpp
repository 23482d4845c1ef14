/*
 * Records every call a plug-in makes on the host's component handler so tests can read them back.
 * Each IComponentHandler, IComponentHandler2 and IComponentHandler3 method packs its arguments
 * into a Call and appends it through Record, which keeps the calls in arrival order. Readers copy
 * the calls out under the same mutex, which guards every field because plug-ins may call from
 * other threads. createContextMenu also makes a ContextMenu as set by SetMakesContextMenus and
 * SetContextMenuChoice, and keeps it until ForgetContextMenus.
 */
#include "ComponentHandler.h"

namespace vst3host {

using namespace Steinberg;

std::vector<ComponentHandler::Call> ComponentHandler::Calls () const
{
	std::lock_guard<std::mutex> lock (mutex);
	// The copy is taken under the lock, so a caller can go through it while the plug-in keeps
	// appending.
	return calls;
}

std::vector<ComponentHandler::Call> ComponentHandler::Calls (CallType type) const
{
	std::lock_guard<std::mutex> lock (mutex);
	std::vector<Call> matching;
	for (const Call& call : calls)
	{
		if (call.type == type)
			matching.push_back (call);
	}
	return matching;
}

int32 ComponentHandler::RestartFlags () const
{
	std::lock_guard<std::mutex> lock (mutex);
	int32 flags = 0;
	for (const Call& call : calls)
	{
		// Only restart requests count: requests of 1 and then 4 give 5.
		if (call.type == CallType::kRestartComponent)
			flags |= call.flags;
	}
	return flags;
}

void ComponentHandler::Clear ()
{
	std::lock_guard<std::mutex> lock (mutex);
	calls.clear ();
}

void ComponentHandler::SetMakesContextMenus (bool makes)
{
	std::lock_guard<std::mutex> lock (mutex);
	makesContextMenus = makes;
}

void ComponentHandler::SetContextMenuChoice (std::optional<int32> tag)
{
	std::lock_guard<std::mutex> lock (mutex);
	contextMenuChoice = tag;
}

std::vector<IPtr<ContextMenu>> ComponentHandler::ContextMenus () const
{
	std::lock_guard<std::mutex> lock (mutex);
	return contextMenus;
}

void ComponentHandler::ForgetContextMenus ()
{
	std::vector<IPtr<ContextMenu>> menus;
	{
		std::lock_guard<std::mutex> lock (mutex);
		// The swap moves the menus into a local that is released when the function returns, after
		// the lock is gone; a release that calls back into this handler would otherwise try to
		// take the mutex this thread already holds.
		menus.swap (contextMenus);
	}
}

tresult ComponentHandler::Record (const Call& call)
{
	std::lock_guard<std::mutex> lock (mutex);
	// A failed append becomes kOutOfMemory, so no exception leaves a call the plug-in made.
	try
	{
		calls.push_back (call);
	}
	catch (...)
	{
		return kOutOfMemory;
	}
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::beginEdit (Vst::ParamID id)
{
	return Record ({CallType::kBeginEdit, id, 0.0, 0});
}

tresult PLUGIN_API ComponentHandler::performEdit (Vst::ParamID id, Vst::ParamValue valueNormalized)
{
	return Record ({CallType::kPerformEdit, id, valueNormalized, 0});
}

tresult PLUGIN_API ComponentHandler::endEdit (Vst::ParamID id)
{
	return Record ({CallType::kEndEdit, id, 0.0, 0});
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32 flags)
{
	return Record ({CallType::kRestartComponent, 0, 0.0, flags});
}

tresult PLUGIN_API ComponentHandler::setDirty (TBool state)
{
	return Record ({CallType::kSetDirty, 0, 0.0, state ? 1 : 0});
}

tresult PLUGIN_API ComponentHandler::requestOpenEditor (FIDString /*name*/)
{
	Record ({CallType::kRequestOpenEditor, 0, 0.0, 0});
	return kResultFalse;
}

tresult PLUGIN_API ComponentHandler::startGroupEdit ()
{
	return Record ({CallType::kStartGroupEdit, 0, 0.0, 0});
}

tresult PLUGIN_API ComponentHandler::finishGroupEdit ()
{
	return Record ({CallType::kFinishGroupEdit, 0, 0.0, 0});
}

Vst::IContextMenu* PLUGIN_API ComponentHandler::createContextMenu (IPlugView* plugView,
                                                                  const Vst::ParamID* paramID)
{
	// This is recorded before the lock is taken because Record takes the lock itself, and it is
	// recorded even when no menu is made.
	Record ({CallType::kCreateContextMenu, paramID ? *paramID : 0, 0.0, paramID ? 1 : 0, plugView});
	std::lock_guard<std::mutex> lock (mutex);
	if (!makesContextMenus)
		return nullptr;
	std::optional<Vst::ParamID> param;
	if (paramID)
		param = *paramID;
	IPtr<ContextMenu> menu = owned (new ContextMenu (param, contextMenuChoice));
	contextMenus.push_back (menu);
	// The vector keeps one reference, and this adds a second for the plug-in, which owns the
	// returned pointer.
	menu->addRef ();
	return menu;
}

tresult PLUGIN_API ComponentHandler::queryInterface (const TUID iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
	// A request for FUnknown gets the IComponentHandler pointer; each matching QUERY_INTERFACE
	// stores the pointer, adds a reference and returns.
	QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IComponentHandler)
	QUERY_INTERFACE (iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
	QUERY_INTERFACE (iid, obj, Vst::IComponentHandler2::iid, Vst::IComponentHandler2)
	QUERY_INTERFACE (iid, obj, Vst::IComponentHandler3::iid, Vst::IComponentHandler3)
	*obj = nullptr;
	return kNoInterface;
}

} // namespace vst3host
