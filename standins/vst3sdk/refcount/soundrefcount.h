// Forced into the packaged SDK sources that implement their reference count
// with IMPLEMENT_REFCOUNT: release answers the count its own decrement left
// instead of reading the count again, which raced with other threads'
// releases and read freed memory when one of them deleted the object.
#pragma once

#include "pluginterfaces/base/funknown.h"

#undef IMPLEMENT_REFCOUNT
#define IMPLEMENT_REFCOUNT(ClassName)                                                           \
	::Steinberg::uint32 PLUGIN_API ClassName::addRef ()                                         \
	{                                                                                           \
		return ::Steinberg::FUnknownPrivate::atomicAdd (__funknownRefCount, 1);                 \
	}                                                                                           \
	::Steinberg::uint32 PLUGIN_API ClassName::release ()                                        \
	{                                                                                           \
		const ::Steinberg::int32 remaining =                                                    \
		    ::Steinberg::FUnknownPrivate::atomicAdd (__funknownRefCount, -1);                   \
		if (remaining == 0)                                                                     \
		{                                                                                       \
			delete this;                                                                        \
			return 0;                                                                           \
		}                                                                                       \
		return static_cast<::Steinberg::uint32> (remaining);                                    \
	}
