// Slots of interface tables as a host compiled on its own sees them: it calls an
// operation by its position in the object's table, not by its name. The layout rules
// are those of the Itanium C++ ABI used here: a pointer to a virtual operation holds
// 1 + the byte offset of its slot, and a virtual destructor fills two slots (the
// complete and the deleting destructor), so the first operation after it is at 2.
#pragma once

#include "AAX_CString.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace vtable_slots
{

// Remembers which implementation a call reached; every probe operation answers through it.
class Answering
{
public:
  // Records the name and answers 0 of the operation's result type.
  template <class R = int32_t>
  R Answer(const char* name) const
  {
    answered = name;
    return R{};
  }

  mutable const char* answered = nullptr;
};

// An argument no probe reads: null, zero, or a reference to a standing object.
template <class T>
struct Standing
{
  using type = T;
};
template <>
struct Standing<AAX_IString>
{
  using type = AAX_CString;
};

template <class A>
A Arg()
{
  if constexpr (std::is_reference_v<A>)
  {
    static typename Standing<std::remove_cvref_t<A>>::type standing{};
    return standing;
  }
  else
    return A{};
}

// A virtual operation's pointer split into the object it is called on and the call of a table entry.
template <class F>
struct Operation;
template <class R, class C, class... A>
struct Operation<R (C::*)(A...)>
{
  using Object = C;
  static void Call(void (*entry)(), Object* object) { reinterpret_cast<R (*)(Object*, A...)>(entry)(object, Arg<A>()...); }
};
template <class R, class C, class... A>
struct Operation<R (C::*)(A...) const>
{
  using Object = const C;
  static void Call(void (*entry)(), Object* object) { reinterpret_cast<R (*)(Object*, A...)>(entry)(object, Arg<A>()...); }
};

// The slot a header declares a virtual operation at; -1 for an operation that is not virtual.
template <class F>
int DeclaredSlot(F op)
{
  struct
  {
    uintptr_t ptr;
    ptrdiff_t adjust;
  } raw;
  static_assert(sizeof(F) == sizeof(raw));
  std::memcpy(&raw, &op, sizeof(raw));
  return (raw.ptr & 1) ? static_cast<int>((raw.ptr - 1) / sizeof(void*)) : -1;
}

// The entry at a slot of an object's table.
inline void (*EntryAt(const void* object, int slot))()
{
  using Entry = void (*)();
  const Entry* table = nullptr;
  std::memcpy(&table, object, sizeof(table));
  return table[slot];
}

// One operation where the published layout puts it: its slot, its name, the slot the header
// declares it at, and a call of that slot on a fresh probe answering what it reached.
struct Slot
{
  int slot;
  const char* name;
  int declared;
  std::function<std::string()> callSlot;
};

// The row for an operation of a probe's interface; the probe answers the name of each operation.
template <class Probe, class F>
Slot At(int slot, const char* name, F op)
{
  return {slot, name, DeclaredSlot(op), [slot] {
            Probe probe;
            typename Operation<F>::Object* object = &probe;
            Operation<F>::Call(EntryAt(object, slot), object);
            return std::string(probe.answered ? probe.answered : "nothing");
          }};
}

// Every operation must be declared at its slot, and a call of that slot on an object
// must reach it. A call is made only where the declaration agrees, so that it never
// passes one operation's arguments to another.
inline void ExpectSlots(const std::vector<Slot>& slots)
{
  for (const Slot& s : slots)
  {
    EXPECT_EQ(s.declared, s.slot) << s.name << " is declared at slot " << s.declared;
    if (s.declared == s.slot)
    {
      EXPECT_EQ(s.callSlot(), s.name) << "slot " << s.slot;
    }
  }
}

} // namespace vtable_slots
