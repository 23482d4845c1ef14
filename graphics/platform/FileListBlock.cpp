/*
 * Packs one path into a CF_HDROP block in movable global memory. The block holds a DROPFILES
 * header with pFiles just past it and fWide set, then the path in UTF-16, then closing zeros.
 * Returns null when allocation or locking fails, freeing the block in the latter case.
 */
#include "FileListBlock.h"

#include "TextConversion.h"

#include <shlobj.h>

#include <cstring>

namespace iplug::igraphics
{

HGLOBAL WriteFileListBlock(const char* path, FileListUse use)
{
  const HeapBuffer units = Utf8ToUtf16Buffer(path);
  const size_t pathBytes = static_cast<size_t>(units.GetSize());
  // The closing zeros are never written; GMEM_ZEROINIT leaves them.
  const size_t closing = use == FileListUse::Clipboard ? 2 : 4;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + pathBytes + closing);
  if (!block)
    return nullptr;
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  if (!bytes)
  {
    GlobalFree(block);
    return nullptr;
  }
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fNC = use == FileListUse::Clipboard ? TRUE : FALSE;
  header.fWide = TRUE;
  std::memcpy(bytes, &header, sizeof(header));
  std::memcpy(bytes + sizeof(header), units.Get(), pathBytes);
  GlobalUnlock(block);
  return block;
}

} // namespace iplug::igraphics
