#pragma once

#include "AAX_IString.h"

#include <string>

namespace aaxhost
{

// The host's own text object, handed to the plug-in for names and value texts.
class HostString final : public AAX_IString
{
public:
  HostString() = default;
  explicit HostString(const char* text) { Set(text); }

  uint32_t Length() const override { return static_cast<uint32_t>(mText.size()); }
  uint32_t MaxLength() const override { return 0x7FFFFFFF; }
  const char* Get() const override { return mText.c_str(); }
  void Set(const char* text) override { mText = text ? text : ""; }
  AAX_IString& operator=(const char* text) override
  {
    Set(text);
    return *this;
  }
  AAX_IString& operator=(const AAX_IString& other) override
  {
    Set(other.Get());
    return *this;
  }

private:
  std::string mText;
};

} // namespace aaxhost
