#pragma once

#include <cstdint>

// Results of the component framework: 0 success, high bit set for failures.
using ACFRESULT = int32_t;

// The framework's own result values.
inline constexpr ACFRESULT ACF_OK = 0;
inline constexpr ACFRESULT ACF_E_NOINTERFACE = static_cast<ACFRESULT>(0x80000004u); // id not implemented
inline constexpr ACFRESULT ACF_E_POINTER = static_cast<ACFRESULT>(0x80000005u);     // a null object where one is needed
inline constexpr ACFRESULT ACF_E_UNEXPECTED = static_cast<ACFRESULT>(0x8000FFFFu);  // an exception reached an export

// A 16-byte interface or class id in the GUID layout (little-endian in memory).
struct acfUID
{
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
using acfIID = acfUID;
using acfCLSID = acfUID;

// Ids are equal when every field is equal.
constexpr bool operator==(const acfUID& a, const acfUID& b)
{
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
    return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i])
      return false;
  return true;
}
