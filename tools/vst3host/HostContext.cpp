/*
 * Answers a plug-in's questions to its host: its name, new host messages and attribute lists, and
 * which plug-in interfaces are supported. The last is answered by forwarding to a
 * PlugInterfaceSupport object it owns.
 */
#include "HostContext.h"

#include "Utf16.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <new>
#include <utility>

namespace vst3host {

using namespace Steinberg;

HostContext::HostContext (std::string name)
: name (std::move (name))
, interfaceSupport (owned (new Vst::PlugInterfaceSupport))
{
}

tresult PLUGIN_API HostContext::getName (Vst::String128 text)
{
	if (text == nullptr)
		return kInvalidArgument;
	ToUtf16 (name, text, 128);
	return kResultTrue;
}

tresult PLUGIN_API HostContext::createInstance (TUID cid, TUID iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
	*obj = nullptr;
	if (cid == nullptr || iid == nullptr)
		return kInvalidArgument;
	const FUID classId = FUID::fromTUID (cid);
	const FUID interfaceId = FUID::fromTUID (iid);
	// The class ID and the interface ID must both be the IMessage (or both the IAttributeList) ID.
	// A nothrow allocation that fails leaves null and gives kOutOfMemory.
	if (classId == Vst::IMessage::iid && interfaceId == Vst::IMessage::iid)
		*obj = static_cast<Vst::IMessage*> (new (std::nothrow) Vst::HostMessage);
	else if (classId == Vst::IAttributeList::iid && interfaceId == Vst::IAttributeList::iid)
		*obj = static_cast<Vst::IAttributeList*> (new (std::nothrow) Vst::HostAttributeList);
	else
		return kResultFalse;
	return *obj ? kResultTrue : kOutOfMemory;
}

tresult PLUGIN_API HostContext::queryInterface (const TUID iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
	QUERY_INTERFACE (iid, obj, FUnknown::iid, Vst::IHostApplication)
	QUERY_INTERFACE (iid, obj, Vst::IHostApplication::iid, Vst::IHostApplication)
	if (FUnknownPrivate::iidEqual (iid, Vst::IPlugInterfaceSupport::iid))
		return interfaceSupport->queryInterface (iid, obj);
	*obj = nullptr;
	return kNoInterface;
}

} // namespace vst3host
