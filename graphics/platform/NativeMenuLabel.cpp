/*
 * Builds a UTF-16 menu label from UTF-8 text, optionally numbering it and cutting it to
 * kNativeMenuLabelMax bytes, then doubling each '&'.
 */
#include "NativeMenuLabel.h"

#include <windows.h>

#include <charconv>

namespace iplug::igraphics
{

namespace
{

// The number padded with zeros to width digits.
std::string Padded(int number, int width)
{
  char digits[16];
  // Sixteen characters hold any int; Padded(7, 3) gives "007", and a number longer than width
  // stays whole.
  const auto end = std::to_chars(digits, digits + sizeof(digits), number).ptr;
  std::string text(digits, end);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<size_t>(width) - text.size(), '0');
  return text;
}

// Cuts text to at most max bytes without splitting a UTF-8 sequence.
void CutAtCharacter(std::string& text, size_t max)
{
  if (text.size() <= max)
    return;
  size_t end = max;
  // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so end steps back until text[end], the
  // first byte dropped, starts a character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    end--;
  text.resize(end);
}

} // namespace

std::u16string NativeMenuLabel(const char* text, int prefix, int position)
{
  std::string label = text ? text : "";
  if (prefix >= 1 && prefix <= 3)
  {
    // Only numbered labels are cut; prefix 2 at position 0 gives "01: " before the text.
    label = Padded(position + 1, prefix) + ": " + label;
    CutAtCharacter(label, kNativeMenuLabelMax);
  }
  std::string escaped;
  escaped.reserve(label.size() * 2);
  for (char c : label)
  {
    escaped += c;
    if (c == '&')
      escaped += '&';
  }
  // Empty text returns an empty label without calling the converter.
  if (escaped.empty())
    return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, escaped.data(), static_cast<int>(escaped.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(size > 0 ? size : 0), u'\0');
  if (size > 0)
    MultiByteToWideChar(CP_UTF8, 0, escaped.data(), static_cast<int>(escaped.size()), wide.data(), size);
  return wide;
}

} // namespace iplug::igraphics
