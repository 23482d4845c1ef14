// The blocks of global memory that carry dragged data: file lists (CF_HDROP)
// and texts (CF_UNICODETEXT).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace win32standin::detail {

// A file-list block: a DROPFILES header with the point, then the UTF-16 paths,
// each with its terminator, and a final terminator. Null when out of memory.
HGLOBAL MakeFileList(const std::vector<std::u16string>& files, POINT pt, BOOL nonClient);
// A block with the UTF-16 text and its terminator. Null when out of memory.
HGLOBAL MakeTextBlock(const std::u16string& text);

}  // namespace win32standin::detail
