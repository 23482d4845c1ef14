#pragma once

#include "include/core/SkRefCnt.h"

#include <cstddef>

// An immutable block of bytes, owned or borrowed.
class SkData final : public SkRefCnt
{
public:
  // Called when borrowed bytes are no longer needed.
  using ReleaseProc = void (*)(const void* ptr, void* context);

  // A copy of length bytes (an empty block when ptr is null).
  static sk_sp<SkData> MakeWithCopy(const void* ptr, size_t length);
  // Borrows bytes that must outlive every reference to the data.
  static sk_sp<SkData> MakeWithoutCopy(const void* ptr, size_t length);
  // Borrows bytes; proc(ptr, context) runs when the last reference goes.
  static sk_sp<SkData> MakeWithProc(const void* ptr, size_t length, ReleaseProc proc, void* context);
  // Length uninitialised owned bytes.
  static sk_sp<SkData> MakeUninitialized(size_t length);
  // The whole file's bytes, or null when it cannot be read.
  static sk_sp<SkData> MakeFromFileName(const char path[]);

  ~SkData() override;  // frees owned bytes or runs the release procedure

  // Number of bytes.
  size_t size() const { return fSize; }
  // True when size is 0.
  bool isEmpty() const { return fSize == 0; }
  // The bytes.
  const void* data() const { return fPtr; }
  // The bytes, as bytes.
  const uint8_t* bytes() const { return static_cast<const uint8_t*>(fPtr); }
  // Writable bytes (owned data only: made by MakeWithCopy or MakeUninitialized).
  void* writable_data() { return fOwned ? const_cast<void*>(fPtr) : nullptr; }

private:
  SkData(const void* ptr, size_t size, ReleaseProc proc, void* context, bool owned);

  const void* fPtr;
  size_t fSize;
  ReleaseProc fReleaseProc;
  void* fReleaseContext;
  bool fOwned;
};
