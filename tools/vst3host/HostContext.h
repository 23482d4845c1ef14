// The host context handed to a plug-in's initialize: the host application
// with its name, message and attribute-list creation, and the list of plug-in
// interfaces the host supports.
#pragma once

#include "public.sdk/source/vst/hosting/pluginterfacesupport.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <string>

namespace vst3host {

/** IHostApplication with a chosen name. Plug-ins may ask it for
IPlugInterfaceSupport and create IMessage / IAttributeList objects through it. */
class HostContext : public Steinberg::RefCountedObject<Steinberg::Vst::IHostApplication>
{
public:
	/** A host application that calls itself `name` (UTF-8). */
	explicit HostContext (std::string name = "Varnook Render");
	virtual ~HostContext () = default;

	HostContext (const HostContext&) = delete;
	HostContext& operator= (const HostContext&) = delete;

	/** The name the plug-in is told. */
	const std::string& Name () const { return name; }

	//---from IHostApplication---------
	/** The host's name as UTF-16, at most 127 units and terminated. */
	Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 text) SMTG_OVERRIDE;
	/** Makes a host message or attribute list; kResultFalse for anything else. */
	Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID iid,
	                                              void** obj) SMTG_OVERRIDE;

	//---from FUnknown---------
	/** FUnknown, IHostApplication and IPlugInterfaceSupport. */
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) SMTG_OVERRIDE;

private:
	std::string name;
	Steinberg::IPtr<Steinberg::Vst::PlugInterfaceSupport> interfaceSupport;
};

} // namespace vst3host
