// kernel32's global memory blocks. A handle names a block record; its bytes
// are reached through GlobalLock, as with movable memory on Windows.
#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "win32_standin.h"

namespace {

struct Block {
  std::vector<unsigned char> bytes;
  int locks = 0;
};

struct GlobalHeap {
  std::mutex mutex;
  std::map<HGLOBAL, std::unique_ptr<Block>> blocks;
  std::atomic<bool> fails{false};
};

GlobalHeap& Heap() {
  static GlobalHeap* heap = new GlobalHeap;  // never destroyed: the clipboard may hold blocks at exit
  return *heap;
}

}  // namespace

// Blocks are always zero-filled, so GMEM_ZEROINIT changes nothing.
HGLOBAL GlobalAlloc(UINT, SIZE_T dwBytes) {
  GlobalHeap& heap = Heap();
  if (heap.fails) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto block = std::make_unique<Block>();
  try {
    block->bytes.assign(dwBytes, 0);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HGLOBAL handle = block.get();
  std::lock_guard lock(heap.mutex);
  heap.blocks.emplace(handle, std::move(block));
  return handle;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  GlobalHeap& heap = Heap();
  std::lock_guard lock(heap.mutex);
  const auto it = heap.blocks.find(hMem);
  if (it == heap.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  ++it->second->locks;
  // A block of no bytes still has an address, as on Windows.
  return it->second->bytes.empty() ? static_cast<void*>(it->second.get()) : it->second->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  GlobalHeap& heap = Heap();
  std::lock_guard lock(heap.mutex);
  const auto it = heap.blocks.find(hMem);
  if (it == heap.blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (it->second->locks > 0) --it->second->locks;
  if (it->second->locks == 0) SetLastError(ERROR_SUCCESS);
  return it->second->locks > 0 ? TRUE : FALSE;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  GlobalHeap& heap = Heap();
  std::lock_guard lock(heap.mutex);
  const auto it = heap.blocks.find(hMem);
  return it == heap.blocks.end() ? 0 : it->second->bytes.size();
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  GlobalHeap& heap = Heap();
  std::lock_guard lock(heap.mutex);
  if (heap.blocks.erase(hMem) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
  }
  return nullptr;
}

namespace win32standin {

void SetGlobalAllocFails(bool fails) { Heap().fails = fails; }

std::size_t LiveGlobalBlocks() {
  GlobalHeap& heap = Heap();
  std::lock_guard lock(heap.mutex);
  return heap.blocks.size();
}

}  // namespace win32standin
