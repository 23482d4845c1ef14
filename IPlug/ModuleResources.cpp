/*
 * Finds a named image or font among a module's resources or on disk, and loads a resource's bytes.
 * FindResourceOrFile lower-cases the wanted name through UTF-16 and back to UTF-8, upper-cases the
 * type, then lets EnumResourceNamesW hand each stored name of that type to MatchResourceName.
 * MatchResourceName strips the stored name's end units, lower-cases it the same way and compares;
 * on a match it writes the stored name into the shared ResourceSearch and ends the enumeration.
 * LoadModuleResource instead asks FindResourceW for the name as given.
 */
#include "ModuleResources.h"

#include "AsciiCase.h"
#include "TextConversion.h"

#include <shlwapi.h>

#include <cstring>

namespace iplug
{

namespace
{

// The UTF-8 form of UTF-16 units lower-cased as the "C" locale does (ASCII letters only).
void LowerUtf16ToUtf8(HeapString& out, const char16_t* units, size_t count)
{
  HeapBuffer lowered(4096);
  // Room for count units plus a terminator at two bytes each, so count 5 asks for 12 bytes.
  auto* copy = reinterpret_cast<char16_t*>(lowered.Resize(static_cast<int32_t>((count + 1) * 2), false));
  if (!copy)
  {
    out.Set("");
    return;
  }
  for (size_t i = 0; i < count; i++)
    copy[i] = ToLowerAscii(units[i]);
  copy[count] = 0;
  Utf16ToUtf8String(out, copy);
}

size_t Utf16Length(const char16_t* text)
{
  size_t n = 0;
  while (text[n])
    n++;
  return n;
}

// What the enumeration looks for and what it found.
struct ResourceSearch
{
  const char* wanted = nullptr; // the lower-cased name
  HeapString* result = nullptr; // the stored name of the match
  bool found = false;
};

BOOL CALLBACK MatchResourceName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
  auto* search = reinterpret_cast<ResourceSearch*>(param);
  // Resources named by integer id have no text to compare; TRUE moves the enumeration on.
  if (IS_INTRESOURCE(name))
    return TRUE;
  // Stored names carry a double quote at each end.
  const size_t length = Utf16Length(name);
  HeapString candidate;
  // Drops the first and last unit, so a stored name of 7 units compares its middle 5; names
  // shorter than 2 units compare as the empty text.
  LowerUtf16ToUtf8(candidate, length >= 2 ? name + 1 : name, length >= 2 ? length - 2 : 0);
  if (std::strcmp(candidate.Get(), search->wanted) != 0)
    return TRUE;
  Utf16ToUtf8String(*search->result, name);
  search->found = true;
  // FALSE ends the enumeration at the first match.
  return FALSE;
}

} // namespace

int FindResourceOrFile(const char* name, const char* type, HeapString& result, HMODULE module)
{
  if (!name || !name[0])
    return 0;
  const HeapBuffer name16 = Utf8ToUtf16Buffer(name);
  const char16_t* nameUnits = Utf16Text(name16);
  HeapString wanted;
  LowerUtf16ToUtf8(wanted, nameUnits, Utf16Length(nameUnits));
  const HeapBuffer type16 = Utf8ToUpperUtf16(type);

  ResourceSearch search;
  search.wanted = wanted.Get();
  search.result = &result;
  // The call's own result is not used; search.found alone tells whether a match was stored.
  EnumResourceNamesW(module, Utf16Text(type16), MatchResourceName, reinterpret_cast<LONG_PTR>(&search));
  if (search.found)
    return 2;

  // The path test uses the name in its original case, not the lower-cased form.
  if (PathFileExistsW(nameUnits))
  {
    result.Set(name);
    return 1;
  }
  return 0;
}

const void* LoadModuleResource(const char* name, const char* type, HMODULE module, int& size)
{
  if (!name || !type)
    return nullptr;
  const HeapBuffer type16 = Utf8ToUpperUtf16(type);
  const HeapBuffer name16 = Utf8ToUtf16Buffer(name);
  HRSRC resource = FindResourceW(module, Utf16Text(name16), Utf16Text(type16));
  if (!resource)
    return nullptr;
  const DWORD bytes = SizeofResource(module, resource);
  if (bytes <= 7)
    return nullptr;
  const void* data = LockResource(LoadResource(module, resource));
  if (!data)
  {
    size = 0;
    return nullptr;
  }
  size = static_cast<int>(bytes);
  return data;
}

} // namespace iplug
