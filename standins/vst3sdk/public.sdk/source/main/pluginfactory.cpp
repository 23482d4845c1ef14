#include "public.sdk/source/main/pluginfactory.h"

#include <cstring>
#include <mutex>
#include <new>

namespace Steinberg {

namespace {

// Guards the module factory pointer; recursive because a factory that fails
// while being built is released (and unregisters itself) under the lock.
std::recursive_mutex moduleFactoryMutex;
CPluginFactory* moduleFactory = nullptr;

// Next code point of NUL-terminated UTF-8 text; malformed bytes give U+FFFD.
char32_t decodeUtf8 (const char8*& s)
{
	const auto lead = static_cast<unsigned char> (*s++);
	if (lead < 0x80)
		return lead;
	int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
	if (extra < 0 || lead > 0xF4)
		return 0xFFFD;
	char32_t cp = lead & (0x3F >> extra);
	for (; extra > 0; --extra)
	{
		const auto next = static_cast<unsigned char> (*s);
		if ((next & 0xC0) != 0x80)
			return 0xFFFD;
		cp = (cp << 6) | (next & 0x3F);
		++s;
	}
	return cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000) ? 0xFFFD : cp;
}

// UTF-8 into a UTF-16 field of `size` units, cut at a whole character, terminated, zero-filled.
void utf8ToField (char16* dest, const char8* src, size_t size)
{
	std::memset (dest, 0, size * sizeof (char16));
	size_t n = 0;
	while (src && *src)
	{
		const char32_t cp = decodeUtf8 (src);
		const size_t units = cp > 0xFFFF ? 2 : 1;
		if (n + units >= size)
			break;
		if (units == 2)
		{
			dest[n++] = static_cast<char16> (0xD800 + ((cp - 0x10000) >> 10));
			dest[n++] = static_cast<char16> (0xDC00 + ((cp - 0x10000) & 0x3FF));
		}
		else
			dest[n++] = static_cast<char16> (cp);
	}
}

// UTF-16 (at most srcSize units) into a UTF-8 field of `size` bytes, cut at a whole
// character, terminated, zero-filled.
void utf16ToField (char8* dest, const char16* src, size_t srcSize, size_t size)
{
	std::memset (dest, 0, size);
	size_t n = 0;
	for (size_t i = 0; i < srcSize && src[i] != 0; ++i)
	{
		char32_t cp = src[i];
		if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < srcSize && src[i + 1] >= 0xDC00 &&
		    src[i + 1] < 0xE000)
			cp = 0x10000 + ((cp - 0xD800) << 10) + (src[++i] - 0xDC00);
		else if (cp >= 0xD800 && cp < 0xE000)
			cp = 0xFFFD;
		char8 bytes[4];
		size_t count = 0;
		if (cp < 0x80)
			bytes[count++] = static_cast<char8> (cp);
		else if (cp < 0x800)
		{
			bytes[count++] = static_cast<char8> (0xC0 | (cp >> 6));
			bytes[count++] = static_cast<char8> (0x80 | (cp & 0x3F));
		}
		else if (cp < 0x10000)
		{
			bytes[count++] = static_cast<char8> (0xE0 | (cp >> 12));
			bytes[count++] = static_cast<char8> (0x80 | ((cp >> 6) & 0x3F));
			bytes[count++] = static_cast<char8> (0x80 | (cp & 0x3F));
		}
		else
		{
			bytes[count++] = static_cast<char8> (0xF0 | (cp >> 18));
			bytes[count++] = static_cast<char8> (0x80 | ((cp >> 12) & 0x3F));
			bytes[count++] = static_cast<char8> (0x80 | ((cp >> 6) & 0x3F));
			bytes[count++] = static_cast<char8> (0x80 | (cp & 0x3F));
		}
		if (n + count >= size)
			break;
		std::memcpy (dest + n, bytes, count);
		n += count;
	}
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
	if (moduleFactory == this)
		moduleFactory = nullptr;
}

IPluginFactory* CPluginFactory::getModuleFactory (CPluginFactory* (*build) ())
{
	std::lock_guard<std::recursive_mutex> lock (moduleFactoryMutex);
	// A count that rises to 1 belongs to a factory whose last release is deleting it.
	if (moduleFactory && moduleFactory->addRef () > 1)
		return moduleFactory;
	moduleFactory = build ? build () : nullptr;
	return moduleFactory;
}

bool CPluginFactory::addEntry (const ClassEntry& entry)
{
	if (entry.createFunc == nullptr)
		return false;
	try
	{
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
	if (index < 0 || index >= static_cast<int32> (classes.size ()))
		return nullptr;
	return &classes[static_cast<size_t> (index)];
}

tresult PLUGIN_API CPluginFactory::queryInterface (const TUID iid, void** obj)
{
	if (obj == nullptr)
		return kInvalidArgument;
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
		if (std::memcmp (entry.info8.cid, cid, sizeof (TUID)) != 0)
			continue;
		// No exception may cross into the host.
		FUnknown* instance = nullptr;
		try
		{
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
		const tresult result = instance->queryInterface (iid, obj);
		instance->release ();
		if (result != kResultOk)
		{
			*obj = nullptr;
			return kNoInterface;
		}
		return kResultOk;
	}
	return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* /*context*/)
{
	return kNotImplemented;
}

} // namespace Steinberg
