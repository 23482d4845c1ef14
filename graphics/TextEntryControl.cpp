/*
 * Holds the state of an in-editor text entry: it takes UTF-8 text as UTF-16 and measures the width
 * each character adds. CreateTextEntry opens an entry. It sets the bounds and style, stores the
 * text, selects all of it and measures the widths, then marks the control as editing. The text
 * stays in UTF-16 so that the selection and the width list both count in UTF-16 units. CommitEntry
 * and CancelEntry are the only exits: a commit sends the text back as UTF-8 through the graphics
 * object, and a cancel clears the graphics object's entry state.
 */
#include "TextEntryControl.h"

#include "IGraphics.h"
#include "TextConversion.h"

#include <windows.h>

#include <cmath>

namespace iplug::igraphics
{

namespace
{

// The first unit of a UTF-16 pair.
bool IsHighSurrogate(char16_t u)
{
  return u >= 0xD800 && u <= 0xDBFF;
}

// The second unit of a UTF-16 pair.
bool IsLowSurrogate(char16_t u)
{
  return u >= 0xDC00 && u <= 0xDFFF;
}

// Appends a code point as UTF-16 (a code point beyond U+10FFFF as U+FFFD).
void AppendUtf16(std::u16string& out, char32_t c)
{
  // Anything above the Unicode range, including values from a corrupt pair, is written as the
  // replacement character instead of an invalid surrogate.
  if (c > 0x10FFFF)
    c = 0xFFFD;
  if (c >= 0x10000)
  {
    // For example, U+1F600 becomes 0xF600 here, giving the high unit 0xD800 + 0x3D = 0xD83D and
    // the low unit 0xDC00 + 0x200 = 0xDE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
  else
    out.push_back(static_cast<char16_t>(c));
}

} // namespace

TextEntryControl::TextEntryControl() : IControl(Rect{}, -1) {}

void TextEntryControl::CreateTextEntry(int, const TextStyle& style, const Rect& bounds, int, const char* str)
{
  SetTargetAndDrawRECTs(bounds);
  SetTextStyle(style);
  mText.colour = style.entryForeground;
  SetText(str);
  SelectAll();
  // The whole text stays selected, but the cursor sits at its start.
  mEditState.cursor = 0;
  mCharWidths.clear();
  // CharacterWidths returns early when the list already holds widths, so the list is cleared
  // first.
  CharacterWidths();
  SetDirty(true, -1);
  mEditing = true;
}

void TextEntryControl::SetText(const char* str)
{
  const HeapBuffer converted = Utf8ToUtf16Buffer(str);
  mEditString = Utf16Text(converted);
  mCharWidths.clear();
}

void TextEntryControl::CharacterWidths()
{
  if (!mCharWidths.empty())
    return;
  char32_t previous = 0;
  for (size_t i = 0; i < mEditString.size(); i++)
  {
    const char16_t u = mEditString[i];
    char32_t c = u;
    // A high surrogate that is the last unit, or is not followed by a low one, is measured on its
    // own as a single unit.
    const bool pair = IsHighSurrogate(u) && i + 1 < mEditString.size() && IsLowSurrogate(mEditString[i + 1]);
    if (pair)
      c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (static_cast<char32_t>(mEditString[i + 1]) - 0xDC00);
    const float width = CharWidth(c, previous);
    // A NaN or infinite measurement is stored as 0, so later sums of widths stay finite.
    mCharWidths.push_back(std::isfinite(width) ? static_cast<int32_t>(std::lround(width)) : 0);
    // The second unit of a pair belongs to the character measured with the first.
    if (pair)
    {
      mCharWidths.push_back(0);
      i++;
    }
    previous = c;
  }
}

float TextEntryControl::CharWidth(char32_t c, char32_t previous) const
{
  if (!mGraphics)
    return 0.0f;
  auto measure = [&](const std::u16string& units) {
    HeapString utf8;
    Utf16ToUtf8String(utf8, units.c_str());
    Rect bounds;
    return mGraphics->MeasureText(mText, utf8.Get(), bounds);
  };
  std::u16string single;
  AppendUtf16(single, c);
  // The first character has nothing before it, so its width is measured alone.
  if (previous == 0)
    return measure(single);
  std::u16string before;
  AppendUtf16(before, previous);
  // Measuring the pair and subtracting the previous character lets kerning between the two count
  // towards this character's width.
  return measure(before + single) - measure(before);
}

void TextEntryControl::SelectAll()
{
  const EditState before = mEditState;
  mEditState.selectStart = 0;
  mEditState.selectEnd = static_cast<int32_t>(mEditString.size());
  // The control is only redrawn when the selection really moved.
  if (!(mEditState == before))
    SetDirty(false, -1);
}

void TextEntryControl::CommitEntry()
{
  if (!mEditing)
    return;
  mEditing = false;
  SetDirty(false, -1);
  HeapString utf8;
  Utf16ToUtf8String(utf8, mEditString.c_str());
  if (mGraphics)
    mGraphics->OnTextEntryCompleted(utf8.Get());
}

void TextEntryControl::CancelEntry()
{
  if (!mEditing)
    return;
  mEditing = false;
  SetDirty(false, -1);
  if (mGraphics)
    mGraphics->ClearInTextEntryControl();
}

void TextEntryControl::OnMouseDown(float x, float y, const MouseModifiers&)
{
  // Clicks inside the entry are left to the editing engine.
  if (mEditing && !mRECT.Contains(x, y))
    CancelEntry();
}

void TextEntryControl::OnMouseWheel(float, float, const MouseModifiers&, float)
{
  CancelEntry();
}

bool TextEntryControl::OnKeyDown(float, float, const KeyInput& key)
{
  if (!mEditing)
    return false;
  if (key.vk == VK_RETURN)
    CommitEntry();
  else if (key.vk == VK_ESCAPE)
    CancelEntry();
  // Every key is reported as handled while editing, so other controls get none of them.
  return true;
}

} // namespace iplug::igraphics
