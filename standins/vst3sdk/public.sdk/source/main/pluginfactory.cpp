/*
 * A plug-in class factory. A class is registered from any of three information versions, and each
 * is stored both as an 8-bit PClassInfo2 record and a UTF-16 PClassInfoW record, so getClassInfo,
 * getClassInfo2 and getClassInfoUnicode all answer from stored copies. Text moves between UTF-8
 * and UTF-16 through the Windows conversion calls and is cut only at whole characters.
 * createInstance looks up a class by id and answers the requested interface. A single module-wide
 * factory pointer, guarded by a recursive mutex, is shared by getModuleFactory, which reuses or
 * builds the factory, and by the destructor, which clears the pointer.
 */
#include "public.sdk/source/main/pluginfactory.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace Steinberg {

namespace {

// Guards the module factory pointer; recursive because a factory that fails
// while being built is released (and unregisters itself) under the lock.
std::recursive_mutex moduleFactoryMutex;
// This pointer holds no reference of its own; the destructor of the factory it names resets it to
// null.
CPluginFactory* moduleFactory = nullptr;

// UTF-8 into a UTF-16 field of `size` units, cut at a whole character, terminated,
// zero-filled; converted by the system's UTF-8 conversion (malformed bytes give U+FFFD).
void utf8ToField (char16* dest, const char8* src, size_t size)
{
	// The field is zeroed first, so every early return below leaves an empty, terminated field.
	std::memset (dest, 0, size * sizeof (char16));
	// Passing -1 makes the count include the terminator, so 1 means an empty string and 0 means a
	// null source or a failed conversion.
	const int units = src ? MultiByteToWideChar (CP_UTF8, 0, src, -1, nullptr, 0) : 0;
	if (units <= 1 || size == 0)
		return;
	std::vector<char16> converted (static_cast<size_t> (units));
	if (MultiByteToWideChar (CP_UTF8, 0, src, -1, converted.data (), units) != units)
		return;
	// Example: with size 3 and text "a" followed by a 4-byte character, units is 4 and n = min(2,
	// 3) = 2. converted[1] is a high surrogate, so n drops to 1 and only "a" is kept.
	size_t n = std::min (size - 1, static_cast<size_t> (units - 1));
	// Never the first half of a surrogate pair without its second.
	if (n > 0 && n < static_cast<size_t> (units - 1) && converted[n - 1] >= 0xD800 &&
	    converted[n - 1] < 0xDC00)
		--n;
	// The units past n stay zero from the memset, which terminates the field.
	std::memcpy (dest, converted.data (), n * sizeof (char16));
}

// UTF-16 (at most srcSize units) into a UTF-8 field of `size` bytes, cut at a whole
// character, terminated, zero-filled; unpaired surrogates become U+FFFD.
void utf16ToField (char8* dest, const char16* src, size_t srcSize, size_t size)
{
	std::memset (dest, 0, size);
	if (size == 0)
		return;
	std::vector<char16> terminated;
	// Copying stops at the first zero or at srcSize, so a source field without a terminator is
	// still read within bounds.
	for (size_t i = 0; src && i < srcSize && src[i] != 0; ++i)
		terminated.push_back (src[i]);
	terminated.push_back (0);
	const int bytes =
	    WideCharToMultiByte (CP_UTF8, 0, terminated.data (), -1, nullptr, 0, nullptr, nullptr);
	if (bytes <= 1)
		return;
	std::vector<char8> converted (static_cast<size_t> (bytes));
	if (WideCharToMultiByte (CP_UTF8, 0, terminated.data (), -1, converted.data (), bytes, nullptr,
	                         nullptr) != bytes)
		return;
	// Example: with size 3 and text "aé", the bytes are 'a' C3 A9 plus a terminator, so bytes is
	// 4. n = min(2, 3) = 2 lands on A9, a continuation byte, so n steps back to 1.
	size_t n = std::min (size - 1, static_cast<size_t> (bytes - 1));
	// Never part of a character: step back over continuation bytes at the cut.
	if (n < static_cast<size_t> (bytes - 1))
		while (n > 0 && (static_cast<unsigned char> (converted[n]) & 0xC0) == 0x80)
			--n;
	std::memcpy (dest, converted.data (), n);
}

// 8-bit text into a field of `size` bytes: at most size - 1 bytes, terminated, zero-filled.
void copyField (char8* dest, const char8* src, size_t size)
{
	std::memset (dest, 0, size);
	if (src)
		std::memcpy (dest, src, strnlen (src, size - 1));
}

} // namespace

CPluginFactory::CPluginFactory (const PFactoryInfo& info) : factoryInfo (info)
{
}

CPluginFactory::~CPluginFactory ()
{
	std::lock_guard<std::recursive_mutex> lock (moduleFactoryMutex);
	// Equality is checked so that a factory destroyed after it was replaced leaves the newer
	// factory's pointer in place.
	if (moduleFactory == this)
		moduleFactory = nullptr;
}

IPluginFactory* CPluginFactory::getModuleFactory (CPluginFactory* (*build) ())
{
	std::lock_guard<std::recursive_mutex> lock (moduleFactoryMutex);
	// A count that rises to 1 belongs to a factory whose last release is deleting it.
	if (moduleFactory && moduleFactory->addRef () > 1)
		return moduleFactory;
	// When the old factory is being deleted, its pointer is overwritten here. The new factory's
	// construction reference goes to the caller, and the module keeps none.
	moduleFactory = build ? build () : nullptr;
	return moduleFactory;
}

bool CPluginFactory::addEntry (const ClassEntry& entry)
{
	// An entry without a create function is refused, so createInstance never calls through a null
	// pointer.
	if (entry.createFunc == nullptr)
		return false;
	try
	{
		// push_back can throw on allocation failure; the throw is turned into false so that no
		// exception leaves registration.
		classes.push_back (entry);
	}
	catch (...)
	{
		return false;
	}
	return true;
}

bool CPluginFactory::registerClass (const PClassInfo* info, CreateFunction createFunc,
                                    void* context)
{
	if (info == nullptr)
		return false;
	// Fields that PClassInfo lacks (flags, subcategories, vendor, versions) keep what
	// PClassInfo2's default constructor gives them. The record is then registered through the
	// version-2 path.
	PClassInfo2 info2;
	std::memcpy (info2.cid, info->cid, sizeof (TUID));
	info2.cardinality = info->cardinality;
	copyField (info2.category, info->category, PClassInfo::kCategorySize);
	copyField (info2.name, info->name, PClassInfo::kNameSize);
	return registerClass (&info2, createFunc, context);
}

bool CPluginFactory::registerClass (const PClassInfo2* info, CreateFunction createFunc,
                                    void* context)
{
	if (info == nullptr)
		return false;
	// info8 is the caller's record as given, and info16 is derived from it field by field, with
	// name, vendor and versions widened from UTF-8.
	ClassEntry entry {*info, PClassInfoW (), createFunc, context};
	PClassInfoW& w = entry.info16;
	std::memcpy (w.cid, info->cid, sizeof (TUID));
	w.cardinality = info->cardinality;
	copyField (w.category, info->category, PClassInfo::kCategorySize);
	utf8ToField (w.name, info->name, PClassInfo::kNameSize);
	w.classFlags = info->classFlags;
	copyField (w.subCategories, info->subCategories, PClassInfoW::kSubCategoriesSize);
	utf8ToField (w.vendor, info->vendor, PClassInfoW::kVendorSize);
	utf8ToField (w.version, info->version, PClassInfoW::kVersionSize);
	utf8ToField (w.sdkVersion, info->sdkVersion, PClassInfoW::kVersionSize);
	return addEntry (entry);
}

bool CPluginFactory::registerClass (const PClassInfoW* info, CreateFunction createFunc,
                                    void* context)
{
	if (info == nullptr)
		return false;
	// Here the roles are reversed: info16 is the caller's record, and info8 is derived, with
	// UTF-16 text narrowed to UTF-8.
	ClassEntry entry {PClassInfo2 (), *info, createFunc, context};
	// Hosts read these fields as terminated strings, whatever the plug-in passed.
	PClassInfoW& w = entry.info16;
	w.category[PClassInfo::kCategorySize - 1] = 0;
	w.name[PClassInfo::kNameSize - 1] = 0;
	w.subCategories[PClassInfoW::kSubCategoriesSize - 1] = 0;
	w.vendor[PClassInfoW::kVendorSize - 1] = 0;
	w.version[PClassInfoW::kVersionSize - 1] = 0;
	w.sdkVersion[PClassInfoW::kVersionSize - 1] = 0;
	PClassInfo2& a = entry.info8;
	std::memcpy (a.cid, info->cid, sizeof (TUID));
	a.cardinality = info->cardinality;
	copyField (a.category, info->category, PClassInfo::kCategorySize);
	// The source name is read up to kNameSize units, the same width as the destination field.
	utf16ToField (a.name, info->name, PClassInfo::kNameSize, PClassInfo::kNameSize);
	a.classFlags = info->classFlags;
	copyField (a.subCategories, info->subCategories, PClassInfo2::kSubCategoriesSize);
	utf16ToField (a.vendor, info->vendor, PClassInfoW::kVendorSize, PClassInfo2::kVendorSize);
	utf16ToField (a.version, info->version, PClassInfoW::kVersionSize, PClassInfo2::kVersionSize);
	utf16ToField (a.sdkVersion, info->sdkVersion, PClassInfoW::kVersionSize,
	              PClassInfo2::kVersionSize);
	return addEntry (entry);
}

bool CPluginFactory::isClassRegistered (const FUID& cid) const
{
	for (const ClassEntry& entry : classes)
	{
		// Every registerClass overload fills info8.cid, so comparing only the 8-bit record covers
		// all registered classes.
		if (std::memcmp (entry.info8.cid, cid.toTUID (), sizeof (TUID)) == 0)
			return true;
	}
	return false;
}

void CPluginFactory::removeAllClasses ()
{
	classes.clear ();
}

const CPluginFactory::ClassEntry* CPluginFactory::findEntry (int32 index) const
{
	// A negative or too-large index gives null, which every getClassInfo variant turns into
	// kInvalidArgument.
	if (index < 0 || index >= static_cast<int32> (classes.size ()))
		return nullptr;
	return &classes[static_cast<size_t> (index)];
}

tresult PLUGIN_API CPluginFactory::queryInterface (const TUID iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
	// FUnknown is answered with the IPluginFactory pointer, so every interface query for this
	// object yields one consistent base pointer.
	QUERY_INTERFACE (iid, obj, FUnknown::iid, IPluginFactory)
	QUERY_INTERFACE (iid, obj, IPluginFactory::iid, IPluginFactory)
	QUERY_INTERFACE (iid, obj, IPluginFactory2::iid, IPluginFactory2)
	QUERY_INTERFACE (iid, obj, IPluginFactory3::iid, IPluginFactory3)
	*obj = nullptr;
	return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
	if (info == nullptr)
		return kInvalidArgument;
	*info = factoryInfo;
	return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses ()
{
	return static_cast<int32> (classes.size ());
}

tresult PLUGIN_API CPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
	const ClassEntry* entry = findEntry (index);
	if (entry == nullptr || info == nullptr)
		return kInvalidArgument;
	*info = PClassInfo ();
	std::memcpy (info->cid, entry->info8.cid, sizeof (TUID));
	info->cardinality = entry->info8.cardinality;
	std::memcpy (info->category, entry->info8.category, PClassInfo::kCategorySize);
	std::memcpy (info->name, entry->info8.name, PClassInfo::kNameSize);
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
	const ClassEntry* entry = findEntry (index);
	if (entry == nullptr || info == nullptr)
		return kInvalidArgument;
	*info = entry->info8;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
	const ClassEntry* entry = findEntry (index);
	if (entry == nullptr || info == nullptr)
		return kInvalidArgument;
	*info = entry->info16;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance (FIDString cid, FIDString iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
	*obj = nullptr;
	if (cid == nullptr || iid == nullptr)
		return kInvalidArgument;

	for (const ClassEntry& entry : classes)
	{
		// The first registered entry with a matching id is used, so a later duplicate id is never
		// created.
		if (std::memcmp (entry.info8.cid, cid, sizeof (TUID)) != 0)
			continue;
		// No exception may cross into the host.
		FUnknown* instance = nullptr;
		try
		{
			// By the CreateFunction contract, the instance comes back holding one reference, which
			// this method owns.
			instance = entry.createFunc (entry.context);
		}
		catch (const std::bad_alloc&)
		{
			return kOutOfMemory;
		}
		catch (...)
		{
			return kInternalError;
		}
		if (instance == nullptr)
			return kResultFalse;
		// On success, queryInterface adds the caller's reference. The release below drops the
		// creation reference, leaving the caller with exactly one. On failure, that release drops
		// the instance's only reference.
		const tresult result = instance->queryInterface (iid, obj);
		instance->release ();
		if (result != kResultOk)
		{
			*obj = nullptr;
			return kNoInterface;
		}
		return kResultOk;
	}
	// An unknown class id gets the same kNoInterface answer as an unsupported interface.
	return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* /*context*/)
{
	// The context is ignored, and the pointer passed is neither kept nor referenced.
	return kNotImplemented;
}

} // namespace Steinberg
