#pragma once

#include "HeapBuffer.h"

#include <cstring>
#include <limits>

namespace iplug
{

// An ordered list of pointers in a HeapBuffer of granularity 4096. An owning
// list's owner calls DeleteAll before the list goes away; a list of borrowed
// pointers (the timer registry) only frees its block.
template <class T>
class PtrList
{
public:
  PtrList() = default;
  PtrList(const PtrList&) = delete;
  PtrList& operator=(const PtrList&) = delete;

  // Appends p; answers p, or null when the list could not grow (p is then not stored).
  T* Add(T* p)
  {
    const int32_t n = GetSize();
    if (n >= std::numeric_limits<int32_t>::max() / static_cast<int32_t>(sizeof(T*)))
      return nullptr;
    mBuffer.Resize((n + 1) * static_cast<int32_t>(sizeof(T*)), false);
    if (GetSize() != n + 1)
      return nullptr;
    Slots()[n] = p;
    return p;
  }

  // The pointer at index, or null outside 0 .. GetSize() - 1.
  T* Get(int32_t index) const { return index >= 0 && index < GetSize() ? Slots()[index] : nullptr; }

  // The number of pointers.
  int32_t GetSize() const { return mBuffer.GetSize() / static_cast<int32_t>(sizeof(T*)); }

  // The index of the first occurrence of p, or -1.
  int32_t Find(const T* p) const
  {
    for (int32_t i = 0; i < GetSize(); i++)
      if (Slots()[i] == p)
        return i;
    return -1;
  }

  // Takes the pointer at index out of the list without deleting it; later pointers move down.
  void Remove(int32_t index)
  {
    const int32_t n = GetSize();
    if (index < 0 || index >= n)
      return;
    std::memmove(Slots() + index, Slots() + index + 1, sizeof(T*) * static_cast<size_t>(n - index - 1));
    mBuffer.Resize((n - 1) * static_cast<int32_t>(sizeof(T*)), false);
  }

  // Deletes every object, last first, and frees the list's block.
  void DeleteAll()
  {
    for (int32_t i = GetSize() - 1; i >= 0; i--)
      delete Slots()[i];
    mBuffer.Free();
  }

private:
  T** Slots() const { return reinterpret_cast<T**>(mBuffer.Get()); }

  HeapBuffer mBuffer{4096};
};

} // namespace iplug
