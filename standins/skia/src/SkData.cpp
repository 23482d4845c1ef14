/*
 * Reference-counted byte blocks that either own malloc'd storage, freed on destruction, or point
 * at outside memory returned through an optional release proc; the factories copy, wrap or read a
 * whole file.
 */
#include "include/core/SkData.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

SkData::SkData(const void* ptr, size_t size, ReleaseProc proc, void* context, bool owned)
  : fPtr(ptr), fSize(size), fReleaseProc(proc), fReleaseContext(context), fOwned(owned)
{
}

SkData::~SkData()
{
  if (fOwned)
    std::free(const_cast<void*>(fPtr));
  else if (fReleaseProc)
    fReleaseProc(fPtr, fReleaseContext);
}

sk_sp<SkData> SkData::MakeUninitialized(size_t length)
{
  // At least one byte is requested so that a zero length never reaches malloc(0), which may return
  // null and look like a failure.
  void* storage = std::malloc(length ? length : 1);
  if (!storage)
    return nullptr;
  return sk_sp<SkData>(new SkData(storage, length, nullptr, nullptr, true));
}

sk_sp<SkData> SkData::MakeWithCopy(const void* ptr, size_t length)
{
  // A null source copies nothing but still yields an empty block rather than null.
  if (!ptr)
    length = 0;
  sk_sp<SkData> data = MakeUninitialized(length);
  if (data && length)
    std::memcpy(data->writable_data(), ptr, length);
  return data;
}

sk_sp<SkData> SkData::MakeWithoutCopy(const void* ptr, size_t length)
{
  return MakeWithProc(ptr, length, nullptr, nullptr);
}

sk_sp<SkData> SkData::MakeWithProc(const void* ptr, size_t length, ReleaseProc proc, void* context)
{
  return sk_sp<SkData>(new SkData(ptr, ptr ? length : 0, proc, context, false));
}

sk_sp<SkData> SkData::MakeFromFileName(const char path[])
{
  if (!path)
    return nullptr;
  FILE* file = std::fopen(path, "rb");
  if (!file)
    return nullptr;
  sk_sp<SkData> result;
  // The size comes from seeking to the end; a failed seek, tell, allocation or short read leaves
  // the result null, and the file is closed on every path.
  if (std::fseek(file, 0, SEEK_END) == 0)
  {
    const long size = std::ftell(file);
    if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0)
    {
      sk_sp<SkData> data = MakeUninitialized(size_t(size));
      if (data && std::fread(data->writable_data(), 1, size_t(size), file) == size_t(size))
        result = std::move(data);
    }
  }
  std::fclose(file);
  return result;
}
