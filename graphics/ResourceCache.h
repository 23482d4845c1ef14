#pragma once

#include "HeapString.h"
#include "PtrList.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace iplug::igraphics
{

// The 64-bit FNV-1a hash of a text.
uint64_t HashKeyText(const char* text);
// The key text of a name at a scale: the name followed by "-%.1fx" (never locale-dependent).
void MakeKeyText(const char* name, double scale, HeapString& out);

// A process-wide cache of owned objects keyed by name and resolution scale,
// shared by every open editor. Every operation is made with the cache's lock
// held (Lock / Unlock, or a ResourceCache::Guard); the lock is re-entrant.
template <class T>
class ResourceCache
{
public:
  // Holds the cache's lock for its lifetime.
  class Guard
  {
  public:
    explicit Guard(ResourceCache& cache) : mCache(cache) { mCache.Lock(); }
    ~Guard() { mCache.Unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

  private:
    ResourceCache& mCache;
  };

  // An empty cache with its lock initialised.
  ResourceCache() { InitializeCriticalSection(&mLock); }
  // Deletes every object and the lock.
  ~ResourceCache()
  {
    Clear();
    DeleteCriticalSection(&mLock);
  }
  ResourceCache(const ResourceCache&) = delete;
  ResourceCache& operator=(const ResourceCache&) = delete;

  // Takes the lock.
  void Lock() { EnterCriticalSection(&mLock); }
  // Releases the lock.
  void Unlock() { LeaveCriticalSection(&mLock); }

  // The object cached under (name, scale), or null.
  T* Find(const char* name, double scale) const
  {
    HeapString key;
    MakeKeyText(name, scale, key);
    const uint64_t hash = HashKeyText(key.Get());
    for (int32_t i = 0; i < mEntries.GetSize(); i++)
    {
      const Entry* e = mEntries.Get(i);
      if (e->hash == hash && e->scale == scale && std::strcmp(e->name.Get(), name) == 0)
        return e->object;
    }
    return nullptr;
  }

  // Appends a new entry owning object under (name, scale). When the list
  // cannot grow the object is deleted and false is answered.
  bool Add(T* object, const char* name, double scale)
  {
    HeapString key;
    MakeKeyText(name, scale, key);
    Entry* e = new Entry{HashKeyText(key.Get()), HeapString(name), scale, object};
    if (!mEntries.Add(e))
    {
      delete e;
      return false;
    }
    return true;
  }

  // True when an entry holds the object.
  bool Holds(const T* object) const { return IndexOf(object) >= 0; }

  // One more holder of a cached object: its entry counts it instead of a second entry owning the
  // same object. False when no entry holds it.
  bool Retain(const T* object)
  {
    const int32_t i = IndexOf(object);
    if (i < 0)
      return false;
    mEntries.Get(i)->holders++;
    return true;
  }

  // One holder of the object fewer: the last one deletes the first entry holding it, with the object.
  void Remove(const T* object)
  {
    const int32_t i = IndexOf(object);
    if (i < 0)
      return;
    Entry* e = mEntries.Get(i);
    if (--e->holders > 0)
      return;
    mEntries.Remove(i);
    delete e;
  }

  // Deletes every entry with its object, last first.
  void Clear() { mEntries.DeleteAll(); }

  // The number of entries.
  int32_t Size() const { return mEntries.GetSize(); }
  // The number of live users (graphics objects).
  int32_t Users() const { return mUsers; }
  // One more user.
  void AddUser() { mUsers++; }
  // One user fewer; the last one leaving clears the cache.
  void RemoveUser()
  {
    if (mUsers > 0 && --mUsers == 0)
      Clear();
  }

private:
  struct Entry
  {
    uint64_t hash;   // hash of the key text
    HeapString name; // the name itself
    double scale;    // resolution scale
    T* object;       // owned
    int32_t holders = 1; // retains of the object not yet released
    ~Entry() { delete object; }
  };

  int32_t IndexOf(const T* object) const
  {
    for (int32_t i = 0; i < mEntries.GetSize(); i++)
      if (mEntries.Get(i)->object == object)
        return i;
    return -1;
  }

  int32_t mUsers = 0;
  CRITICAL_SECTION mLock;
  PtrList<Entry> mEntries;
};

} // namespace iplug::igraphics
