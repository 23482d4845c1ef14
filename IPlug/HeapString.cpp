#include "HeapString.h"

#include "CLocale.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <locale.h>

namespace iplug
{

namespace
{

// The offset of p inside [base, base + size), or -1 when it lies elsewhere.
int64_t OffsetIn(const uint8_t* base, int32_t size, const char* p)
{
  const auto b = reinterpret_cast<uintptr_t>(base);
  const auto q = reinterpret_cast<uintptr_t>(p);
  if (!base || q < b || q >= b + static_cast<uintptr_t>(size))
    return -1;
  return static_cast<int64_t>(q - b);
}

// Switches the calling thread to the "C" locale for the lifetime of the object,
// so that formatted numbers never depend on the process locale.
class CLocaleScope
{
public:
  CLocaleScope()
  {
    if (const locale_t cLocale = CLocale())
      mPrevious = uselocale(cLocale);
  }
  ~CLocaleScope()
  {
    if (mPrevious)
      uselocale(mPrevious);
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
  locale_t mPrevious = static_cast<locale_t>(0);
};

} // namespace

HeapString::HeapString(const char* text)
{
  Set(text);
}

HeapString::HeapString(const HeapString& other)
{
  Set(other.Get());
}

HeapString& HeapString::operator=(const HeapString& other)
{
  Set(other.Get());
  return *this;
}

const char* HeapString::Get() const
{
  return mBuffer.GetSize() ? reinterpret_cast<const char*>(mBuffer.Get()) : "";
}

int32_t HeapString::GetLength() const
{
  return std::max(mBuffer.GetSize() - 1, 0);
}

void HeapString::SetEmpty()
{
  if (uint8_t* data = mBuffer.Resize(1, false))
    data[0] = 0;
}

void HeapString::Set(const char* text, int32_t maxLen)
{
  int64_t length = 0;
  if (text)
    length = maxLen < 1 ? std::strlen(text) : strnlen(text, static_cast<size_t>(maxLen));
  if (length == 0)
  {
    SetEmpty();
    return;
  }
  if (length >= std::numeric_limits<int32_t>::max())
    return;

  const int32_t oldUsed = mBuffer.GetSize();
  const int32_t newUsed = static_cast<int32_t>(length) + 1;
  if (oldUsed < newUsed)
  {
    const int64_t offset = OffsetIn(mBuffer.Get(), oldUsed, text);
    mBuffer.Resize(newUsed, false);
    if (mBuffer.GetSize() < newUsed)
      return;
    if (offset >= 0)
      text = reinterpret_cast<const char*>(mBuffer.Get()) + offset;
  }
  char* data = reinterpret_cast<char*>(mBuffer.Get());
  std::memmove(data, text, static_cast<size_t>(length));
  data[length] = 0;
  if (newUsed < oldUsed)
    mBuffer.Resize(newUsed, false);
}

void HeapString::SetFormatted(int32_t maxLen, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  Format(false, maxLen, format, args);
  va_end(args);
}

void HeapString::SetFormattedV(int32_t maxLen, const char* format, va_list args)
{
  Format(false, maxLen, format, args);
}

void HeapString::AppendFormatted(int32_t maxLen, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  Format(true, maxLen, format, args);
  va_end(args);
}

void HeapString::Format(bool append, int32_t maxLen, const char* format, va_list args)
{
  if (maxLen < 0 || !format)
    return;
  const int64_t start = append ? GetLength() : 0;
  if (start + maxLen + 1 > std::numeric_limits<int32_t>::max())
    return;

  // Formatted into a scratch block first: the arguments may point into this
  // string's own block, which the resize below may move.
  HeapBuffer scratch(128);
  char* out = reinterpret_cast<char*>(scratch.Resize(maxLen + 1, false));
  if (!out)
    return;
  out[0] = 0;
  out[maxLen] = 0;
  int answer;
  {
    CLocaleScope cLocale;
    answer = std::vsnprintf(out, static_cast<size_t>(maxLen) + 1, format, args);
  }
  int32_t added;
  if (answer < 0)
    added = static_cast<int32_t>(strnlen(out, static_cast<size_t>(maxLen)));
  else if (answer >= maxLen)
    added = out[0] ? maxLen : 0;
  else
    added = answer;

  const int32_t newUsed = static_cast<int32_t>(start) + added + 1;
  mBuffer.Resize(newUsed, false);
  if (mBuffer.GetSize() != newUsed)
    return;
  char* data = reinterpret_cast<char*>(mBuffer.Get());
  std::memcpy(data + start, out, static_cast<size_t>(added));
  data[newUsed - 1] = 0;
}

void HeapString::InsertAt(int32_t position, const char* text, int32_t length, int32_t keep)
{
  if (length == 0)
  {
    if (keep == 0 && position == 0)
      SetEmpty();
    return;
  }
  // The kept bytes must stand in the current text, else they would be read
  // from outside it.
  if (length < 0 || position < 0 || keep < 0 || !text || int64_t{position} + keep > GetLength())
    return;
  const int64_t newUsed64 = int64_t{position} + length + keep + 1;
  if (newUsed64 > std::numeric_limits<int32_t>::max())
    return;
  const int32_t newUsed = static_cast<int32_t>(newUsed64);
  const int32_t oldUsed = mBuffer.GetSize();

  // Text from this string's own block is copied out first, so that neither the
  // growth nor the move of the kept bytes changes it.
  HeapBuffer ownCopy(128);
  if (OffsetIn(mBuffer.Get(), oldUsed, text) >= 0)
  {
    uint8_t* copy = ownCopy.Resize(length, false);
    if (!copy)
      return;
    std::memcpy(copy, text, static_cast<size_t>(length));
    text = reinterpret_cast<const char*>(copy);
  }

  if (oldUsed < newUsed)
  {
    mBuffer.Resize(newUsed, false);
    if (mBuffer.GetSize() < newUsed)
      return;
  }
  char* data = reinterpret_cast<char*>(mBuffer.Get());
  if (keep > 0)
    std::memmove(data + position + length, data + position, static_cast<size_t>(keep));
  std::memcpy(data + position, text, static_cast<size_t>(length));
  data[position + length + keep] = 0;
  if (newUsed < oldUsed)
    mBuffer.Resize(newUsed, false);
}

} // namespace iplug
