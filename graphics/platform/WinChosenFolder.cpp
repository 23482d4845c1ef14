/*
 * Cuts a chooser's UTF-16 path down to its folder part, in UTF-8.
 */
#include "WinChosenFolder.h"

#include "TextConversion.h"

#include <string>

namespace iplug::igraphics
{

bool ChosenFolder(const char16_t* path, HeapString& folder)
{
  if (!path)
    return false;
  const std::u16string text(path);
  const size_t slash = text.find_last_of(u"\\/");
  const bool drive = text.size() >= 2 && text[1] == u':';
  if (slash == std::u16string::npos && !drive)
    return false;
  // With no separator a drive path keeps its first two units: "D:a.wav" gives "D:".
  const std::u16string part = text.substr(0, slash == std::u16string::npos ? 2 : slash + 1);
  Utf16ToUtf8String(folder, part.c_str());
  return true;
}

} // namespace iplug::igraphics
