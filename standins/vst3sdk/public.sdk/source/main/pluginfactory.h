// The module's class factory: vendor information, a registry of classes with
// their create functions, and the one factory instance a module hands out.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "public.sdk/source/common/refcountedobject.h"

#include <vector>

namespace Steinberg {

/** IPluginFactory3 over a list of registered classes. Each class is kept with
its 8-bit and its UTF-16 class information, so every query version answers. */
class CPluginFactory : public RefCountedObject<IPluginFactory3>
{
public:
	/** Function that makes one instance of a class; returns it with one reference, or null. */
	using CreateFunction = FUnknown* (*) (void* context);

	/** A factory with the given vendor information and no classes. */
	explicit CPluginFactory (const PFactoryInfo& info);
	virtual ~CPluginFactory ();

	CPluginFactory (const CPluginFactory&) = delete;
	CPluginFactory& operator= (const CPluginFactory&) = delete;

	/** Registers a class from version-1 information; false for a null argument or no memory. */
	bool registerClass (const PClassInfo* info, CreateFunction createFunc, void* context = nullptr);
	/** Registers a class from version-2 (UTF-8) information. */
	bool registerClass (const PClassInfo2* info, CreateFunction createFunc, void* context = nullptr);
	/** Registers a class from UTF-16 information. */
	bool registerClass (const PClassInfoW* info, CreateFunction createFunc, void* context = nullptr);
	/** Whether a class with this id is registered. */
	bool isClassRegistered (const FUID& cid) const;
	/** Removes every registered class. */
	void removeAllClasses ();

	//---from FUnknown------
	/** FUnknown and the three factory interfaces. */
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;

	//---from IPluginFactory------
	/** Copies the vendor information. */
	tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) SMTG_OVERRIDE;
	/** Number of registered classes. */
	int32 PLUGIN_API countClasses () SMTG_OVERRIDE;
	/** Version-1 information of a class; kInvalidArgument for a bad index or null info. */
	tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) SMTG_OVERRIDE;
	/** Creates an instance of the class cid and answers its interface iid. */
	tresult PLUGIN_API createInstance (FIDString cid, FIDString iid, void** obj) SMTG_OVERRIDE;

	//---from IPluginFactory2------
	/** Version-2 (UTF-8) information of a class. */
	tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) SMTG_OVERRIDE;

	//---from IPluginFactory3------
	/** UTF-16 information of a class. */
	tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) SMTG_OVERRIDE;
	/** The host context is not used. */
	tresult PLUGIN_API setHostContext (FUnknown* context) SMTG_OVERRIDE;

	/** The module's one factory with a new reference for the caller. While none exists
	(never made, or destroyed after the host released it) `build` makes it and its
	construction reference goes to the caller; null when `build` fails. */
	static IPluginFactory* getModuleFactory (CPluginFactory* (*build) ());

private:
	struct ClassEntry
	{
		PClassInfo2 info8;
		PClassInfoW info16;
		CreateFunction createFunc;
		void* context;
	};

	bool addEntry (const ClassEntry& entry);
	const ClassEntry* findEntry (int32 index) const;

	PFactoryInfo factoryInfo;
	std::vector<ClassEntry> classes;
};

} // namespace Steinberg
