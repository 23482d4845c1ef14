/*
 * Moves text between UTF-8 and the clipboard's CF_UNICODETEXT format, and puts a single file path
 * there as a CF_HDROP list. Each call opens the clipboard and closes it again before returning;
 * the writers build a movable global block and hand it over through SetBlock.
 */
#include "WinClipboard.h"

#include "FileListBlock.h"
#include "TextConversion.h"

#include <cstring>

namespace iplug::igraphics::WinClipboard
{

namespace
{

// Sets the block in the format; a block the clipboard did not take is freed.
bool SetBlock(UINT format, HGLOBAL block)
{
  if (SetClipboardData(format, block))
    return true;
  GlobalFree(block);
  return false;
}

// A movable block with the UTF-16 text and its terminator; null when it cannot be made.
HGLOBAL MakeTextBlock(const char* text)
{
  // The buffer's byte size includes the terminator, which the copied text keeps.
  const HeapBuffer units = Utf8ToUtf16Buffer(text);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(units.GetSize()));
  if (!block)
    return nullptr;
  void* bytes = GlobalLock(block);
  if (!bytes)
  {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(bytes, units.Get(), static_cast<size_t>(units.GetSize()));
  GlobalUnlock(block);
  return block;
}

} // namespace

bool ReadText(HeapString& text)
{
  text.Set("");
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(nullptr))
    return false;
  bool read = false;
  if (HANDLE block = GetClipboardData(CF_UNICODETEXT))
  {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(block)))
    {
      // GlobalSize can exceed the text, so this count only bounds the field that is converted.
      const SIZE_T size = GlobalSize(block) / sizeof(char16_t);
      Utf16FieldToUtf8(text, units, static_cast<int32_t>(size));
      GlobalUnlock(block);
      read = true;
    }
  }
  CloseClipboard();
  return read;
}

bool WriteText(HWND window, const char* text)
{
  if (!OpenClipboard(window))
    return false;
  // Emptying comes before any block is built, so a write that fails still leaves the clipboard
  // empty.
  EmptyClipboard();
  bool written = true;
  // A null or empty text writes nothing and still counts as written.
  if (text && *text)
  {
    HGLOBAL block = MakeTextBlock(text);
    written = block && SetBlock(CF_UNICODETEXT, block);
  }
  CloseClipboard();
  return written;
}

bool WriteFilePath(HWND window, const char* path)
{
  if (!OpenClipboard(window))
    return false;
  EmptyClipboard();
  HGLOBAL block = WriteFileListBlock(path, FileListUse::Clipboard);
  const bool written = block && SetBlock(CF_HDROP, block);
  CloseClipboard();
  return written;
}

} // namespace iplug::igraphics::WinClipboard
