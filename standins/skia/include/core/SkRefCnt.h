#pragma once

#include <atomic>
#include <cstddef>
#include <utility>

// Base of shared objects: a thread-safe reference count starting at 1; the last unref deletes.
class SkRefCnt
{
public:
  SkRefCnt() = default;  // one reference, the creator's
  SkRefCnt(const SkRefCnt&) = delete;  // not copyable
  SkRefCnt& operator=(const SkRefCnt&) = delete;  // not copyable
  virtual ~SkRefCnt() = default;  // run by the last unref

  // Adds a reference.
  void ref() const { fRefCnt.fetch_add(1, std::memory_order_relaxed); }
  // Drops a reference; the last one deletes the object.
  void unref() const
  {
    if (fRefCnt.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }
  // True when this is the only reference.
  bool unique() const { return fRefCnt.load(std::memory_order_acquire) == 1; }

private:
  mutable std::atomic<int> fRefCnt{1};
};

// Adds a reference to a possibly null object and answers it.
template <typename T>
T* SkSafeRef(T* obj)
{
  if (obj)
    obj->ref();
  return obj;
}

// Drops a reference of a possibly null object.
template <typename T>
void SkSafeUnref(T* obj)
{
  if (obj)
    obj->unref();
}

// Owning smart pointer of one reference.
template <typename T>
class sk_sp
{
public:
  using element_type = T;  // the pointee type

  constexpr sk_sp() = default;  // null
  constexpr sk_sp(std::nullptr_t) {}  // null
  // Adopts the reference the caller holds.
  explicit sk_sp(T* obj) : fPtr(obj) {}
  sk_sp(const sk_sp& that) : fPtr(SkSafeRef(that.fPtr)) {}  // a further reference
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  sk_sp(const sk_sp<U>& that) : fPtr(SkSafeRef(that.get()))
  {
  }
  sk_sp(sk_sp&& that) noexcept : fPtr(that.release()) {}  // takes over the reference
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  sk_sp(sk_sp<U>&& that) noexcept : fPtr(that.release())
  {
  }
  ~sk_sp() { SkSafeUnref(fPtr); }  // drops the reference

  // drops the reference
  sk_sp& operator=(std::nullptr_t)
  {
    reset();
    return *this;
  }
  // a further reference
  sk_sp& operator=(const sk_sp& that)
  {
    if (this != &that)
      reset(SkSafeRef(that.fPtr));
    return *this;
  }
  // takes over the reference
  sk_sp& operator=(sk_sp&& that) noexcept
  {
    reset(that.release());
    return *this;
  }

  T& operator*() const { return *fPtr; }  // the object
  T* operator->() const { return fPtr; }  // the object
  explicit operator bool() const { return fPtr != nullptr; }  // true when not null
  // The object, not referenced for the caller.
  T* get() const { return fPtr; }
  // Drops the held reference and adopts obj's.
  void reset(T* obj = nullptr)
  {
    T* old = fPtr;
    fPtr = obj;
    SkSafeUnref(old);
  }
  // Gives up the held reference to the caller.
  [[nodiscard]] T* release()
  {
    T* obj = fPtr;
    fPtr = nullptr;
    return obj;
  }

private:
  T* fPtr = nullptr;
};

template <typename T, typename U>
bool operator==(const sk_sp<T>& a, const sk_sp<U>& b)
{
  return a.get() == b.get();
}
template <typename T>
bool operator==(const sk_sp<T>& a, std::nullptr_t)
{
  return !a;
}

// A new reference to obj (which may be null).
template <typename T>
sk_sp<T> sk_ref_sp(T* obj)
{
  return sk_sp<T>(SkSafeRef(obj));
}

// Makes an object and answers its first reference.
template <typename T, typename... Args>
sk_sp<T> sk_make_sp(Args&&... args)
{
  return sk_sp<T>(new T(std::forward<Args>(args)...));
}
