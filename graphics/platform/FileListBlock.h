#pragma once

// The file-list block (CF_HDROP) that the editor writes for the clipboard and
// for a file dragged out of it: a DROPFILES header, then one UTF-16 path.

#include <windows.h>

#include <objidl.h>

namespace iplug::igraphics
{

// The format every file transfer of the editor uses: a file list in global memory.
constexpr FORMATETC kFileListFormat{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

// Where a file-list block goes; the two differ in the non-client flag and the closing zeros.
enum class FileListUse
{
  Clipboard, // fNC 1, two zero bytes after the path
  Drag       // fNC 0, four zero bytes after the path
};

// A movable, zero-filled file-list block holding the UTF-8 path in UTF-16; null
// when the block cannot be allocated or locked.
HGLOBAL WriteFileListBlock(const char* path, FileListUse use);

} // namespace iplug::igraphics
