// The reference counting of objects that implement FUnknown interfaces directly
// (the factory and the host-side lists, streams and handlers).
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace Steinberg {

/** addRef and release for an object implementing Interfaces: an atomic count
that starts at one; release deletes the object when it reaches zero. The object
answers queryInterface itself. */
template <typename... Interfaces>
class RefCountedObject : public Interfaces...
{
public:
	virtual ~RefCountedObject () = default;

	/** Adds a reference. */
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return static_cast<uint32> (++refCount); }
	/** Drops a reference; deletes the object at zero. */
	uint32 PLUGIN_API release () SMTG_OVERRIDE
	{
		const int32 count = --refCount;
		if (count == 0)
			delete this;
		return static_cast<uint32> (count);
	}

private:
	std::atomic<int32> refCount {1};
};

} // namespace Steinberg
