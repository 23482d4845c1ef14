// shell32's dropped-file lists: reading an HDROP and the WM_DROPFILES message.
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "FileList.h"
#include "win32_standin.h"

namespace win32standin::detail {

// The block is a DROPFILES header followed by a double-null-terminated wide list. For example,
// {"a","bc"} becomes a\0bc\0\0, six units or 12 bytes after the header; an empty list is a single
// \0.
HGLOBAL MakeFileList(const std::vector<std::u16string>& files, POINT pt, BOOL nonClient) {
  std::u16string list;
  for (const std::u16string& file : files) {
    list += file;
    list += u'\0';
  }
  list += u'\0';
  const std::size_t listBytes = list.size() * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DROPFILES) + listBytes);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  // If the block cannot be locked it is freed, and null is returned.
  if (!bytes) {
    GlobalFree(block);
    return nullptr;
  }
  // pFiles equals the header size, so the list starts right after the header, and fWide is TRUE.
  const DROPFILES header{sizeof(DROPFILES), pt, nonClient, TRUE};
  std::memcpy(bytes, &header, sizeof(header));
  std::memcpy(bytes + sizeof(header), list.data(), listBytes);
  GlobalUnlock(block);
  return block;
}

HGLOBAL MakeTextBlock(const std::u16string& text) {
  // The size includes the terminator; for example, "hi" takes 6 bytes.
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  auto* units = static_cast<char16_t*>(GlobalLock(block));
  if (!units) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(units, text.c_str(), bytes);
  GlobalUnlock(block);
  return block;
}

}  // namespace win32standin::detail

namespace {

// The paths of a file-list block, read within its bounds (wide or 8-bit lists).
std::vector<std::u16string> ReadFileList(HDROP hDrop, POINT* point, BOOL* nonClient) {
  std::vector<std::u16string> files;
  const auto block = reinterpret_cast<HGLOBAL>(hDrop);
  const SIZE_T size = GlobalSize(block);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (!bytes) return files;
  DROPFILES header{};
  if (size >= sizeof(header)) {
    std::memcpy(&header, bytes, sizeof(header));
    if (point) *point = header.pt;
    if (nonClient) *nonClient = header.fNC;
    // fWide selects 2-byte units; with 1-byte units each byte is widened as it is.
    const std::size_t unit = header.fWide ? sizeof(char16_t) : 1;
    std::size_t at = header.pFiles;
    std::u16string file;
    // Reading stops when no whole unit is left in the block, so a path missing its terminator at
    // the end is dropped.
    while (at + unit <= size) {
      char16_t c = 0;
      if (unit == 1) c = bytes[at];
      else std::memcpy(&c, bytes + at, sizeof(c));
      at += unit;
      if (c != 0) {
        file += c;
        continue;
      }
      // An empty path, meaning the second null in a row, ends the list.
      if (file.empty()) break;
      files.push_back(std::move(file));
      file.clear();
    }
  }
  GlobalUnlock(block);
  return files;
}

}  // namespace

UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch) {
  const std::vector<std::u16string> files = ReadFileList(hDrop, nullptr, nullptr);
  // 0xFFFFFFFF asks for the number of files.
  if (iFile == 0xFFFFFFFF) return static_cast<UINT>(files.size());
  if (iFile >= files.size()) return 0;
  const std::u16string& file = files[iFile];
  // A null buffer asks for the path's length, terminator excluded.
  if (!lpszFile) return static_cast<UINT>(file.size());
  if (cch == 0) return 0;
  // At most cch-1 units are copied, then a terminator is added; for example, "abc" with cch 3
  // gives "ab" and returns 2.
  const std::size_t units = std::min<std::size_t>(file.size(), cch - 1);
  file.copy(lpszFile, units);
  lpszFile[units] = 0;
  return static_cast<UINT>(units);
}

BOOL DragQueryPoint(HDROP hDrop, POINT* ppt) {
  POINT point{};
  // nonClient starts as TRUE, so an unreadable block gives FALSE with the point (0,0).
  BOOL nonClient = TRUE;
  ReadFileList(hDrop, &point, &nonClient);
  if (ppt) *ppt = point;
  // TRUE means the drop landed in the client area.
  return nonClient ? FALSE : TRUE;
}

void DragFinish(HDROP hDrop) { GlobalFree(reinterpret_cast<HGLOBAL>(hDrop)); }

namespace win32standin {

bool PostDroppedFiles(HWND window, const std::vector<std::u16string>& files, POINT client) {
  // Only windows with WS_EX_ACCEPTFILES take dropped files.
  if (!IsWindow(window) || !(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) return false;
  HGLOBAL block = detail::MakeFileList(files, client, FALSE);
  if (!block) return false;
  // Once posted, the block belongs to the receiver, which frees it with DragFinish; if posting
  // fails it is freed here.
  if (!PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
    GlobalFree(block);
    return false;
  }
  return true;
}

}  // namespace win32standin
