/*
 * Splits a blank-separated extensions text into a chooser filter string and a default extension.
 */
#include "WinFileFilter.h"

#include "TextConversion.h"

namespace iplug::igraphics
{

WinFileFilter::WinFileFilter(const char* extensions)
{
  const std::u16string text = Utf16Text(Utf8ToUtf16Buffer(extensions));
  std::u16string patterns;
  size_t start = 0;
  // Running while start <= size takes the final word too; in "wav  aif" the empty word between the
  // two blanks is skipped.
  while (start <= text.size())
  {
    size_t end = text.find(u' ', start);
    if (end == std::u16string::npos)
      end = text.size();
    if (end > start)
    {
      if (!patterns.empty())
        patterns += u';';
      patterns += u"*.";
      patterns.append(text, start, end - start);
    }
    start = end + 1;
  }
  if (patterns.empty())
    return;
  defaultExtension = text.substr(0, text.find(u' '));
  filter = patterns;
  filter += u'\0';
  filter += patterns;
  filter += u'\0';
  filter += u'\0';
}

} // namespace iplug::igraphics
