// kernel32's global memory: movable blocks, as the clipboard and the shell's
// file lists use them. Included by <windows.h>.
#pragma once

#include <windows.h>

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

// Allocates a block of dwBytes (zero-filled with GMEM_ZEROINIT); answers its handle or null.
// Every block is movable: its bytes are reached through GlobalLock.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// Locks a block and answers its bytes; null for a handle that is not a live block.
LPVOID GlobalLock(HGLOBAL hMem);
// Undoes one GlobalLock; TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL hMem);
// The block's size in bytes; 0 for a handle that is not a live block.
SIZE_T GlobalSize(HGLOBAL hMem);
// Frees a block; answers null, or the handle when it is not a live block.
HGLOBAL GlobalFree(HGLOBAL hMem);
