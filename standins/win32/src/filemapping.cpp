// Opening files for reading and mapping them read-only, on POSIX descriptors and mmap.
#include <fileapi.h>

#include "KernelObjects.h"
#include "Utf.h"

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using win32standin::detail::KernelObject;

// An open file; its descriptor closes with the handle.
class FileObject : public KernelObject {
 public:
  // Takes ownership of the descriptor, which the destructor closes.
  explicit FileObject(int fd) : mFd(fd) {}
  ~FileObject() override { close(mFd); }
  // A file handle cannot be waited on; waiting fails with ERROR_INVALID_HANDLE.
  DWORD Wait(DWORD) override {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  int Fd() const { return mFd; }

 private:
  int mFd;
};

// A mapping of a whole file; keeps its own descriptor, so the file handle may close first.
class MappingObject : public KernelObject {
 public:
  // fd is a dup of the file's descriptor, so closing the file handle leaves it open. size is the
  // file's size when the mapping was made, and every view maps that many bytes.
  MappingObject(int fd, std::size_t size) : mFd(fd), mSize(size) {}
  ~MappingObject() override { close(mFd); }
  DWORD Wait(DWORD) override {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  int Fd() const { return mFd; }
  std::size_t Size() const { return mSize; }

 private:
  int mFd;
  std::size_t mSize;
};

// Live views and their sizes.
struct Views {
  std::mutex mutex;
  // Keeps each view's length under its base address, because munmap needs the length and
  // UnmapViewOfFile is given only the address.
  std::map<const void*, std::size_t> sizes;
};

Views& LiveViews() {
  static Views views;
  return views;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD, HANDLE) {
  // Only reading an existing file is supported; any other access or disposition fails with
  // ERROR_INVALID_PARAMETER.
  if (!lpFileName || dwDesiredAccess != GENERIC_READ || dwCreationDisposition != OPEN_EXISTING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Paths built the Windows way use backslashes between folders.
  std::string path = win32standin::detail::ToUtf8(lpFileName);
  std::replace(path.begin(), path.end(), '\\', '/');
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A permission error becomes ERROR_ACCESS_DENIED; every other open failure is reported as
    // ERROR_FILE_NOT_FOUND.
    SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  struct stat info{};
  // Folders and other non-regular files are refused, and the descriptor is closed first.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return win32standin::detail::OpenHandle(new FileObject(fd));
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  // The dynamic_cast rejects handles to other kinds of kernel object as well as unknown handles.
  auto* file = dynamic_cast<FileObject*>(win32standin::detail::ObjectOf(hFile));
  struct stat info{};
  if (!file || fstat(file->Fd(), &info) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // Splits the 64-bit size. For example, 5 GiB (0x140000000) returns 0x40000000 with 1 in the high
  // word.
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(size >> 32);
  // Success is set because INVALID_FILE_SIZE can also be the low word of a large file, and callers
  // tell the two apart by the last error.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES, DWORD flProtect, DWORD dwMaximumSizeHigh,
                          DWORD dwMaximumSizeLow, LPCWSTR lpName) {
  auto* file = dynamic_cast<FileObject*>(win32standin::detail::ObjectOf(hFile));
  // Only a read-only mapping of the whole, unnamed file is supported.
  if (!file || flProtect != PAGE_READONLY || dwMaximumSizeHigh != 0 || dwMaximumSizeLow != 0 || lpName) {
    SetLastError(file ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  struct stat info{};
  // An empty file fails with ERROR_FILE_INVALID, since mmap cannot map zero bytes.
  if (fstat(file->Fd(), &info) != 0 || info.st_size <= 0) {
    SetLastError(ERROR_FILE_INVALID);
    return nullptr;
  }
  const int fd = dup(file->Fd());
  if (fd < 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return win32standin::detail::OpenHandle(new MappingObject(fd, static_cast<std::size_t>(info.st_size)));
}

LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh, DWORD dwFileOffsetLow,
                     SIZE_T dwNumberOfBytesToMap) {
  auto* mapping = dynamic_cast<MappingObject*>(win32standin::detail::ObjectOf(hFileMappingObject));
  // Views always start at offset 0 and cover the whole file; a nonzero offset or size is refused.
  if (!mapping || dwDesiredAccess != FILE_MAP_READ || dwFileOffsetHigh || dwFileOffsetLow || dwNumberOfBytesToMap) {
    SetLastError(mapping ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The view is read-only and stays valid after the mapping handle closes, because closing a
  // descriptor does not unmap it.
  void* view = mmap(nullptr, mapping->Size(), PROT_READ, MAP_PRIVATE, mapping->Fd(), 0);
  if (view == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Views& views = LiveViews();
  std::lock_guard lock(views.mutex);
  views.sizes[view] = mapping->Size();
  return view;
}

BOOL UnmapViewOfFile(LPCVOID lpBaseAddress) {
  std::size_t size = 0;
  {
    Views& views = LiveViews();
    std::lock_guard lock(views.mutex);
    const auto it = views.sizes.find(lpBaseAddress);
    if (it == views.sizes.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    size = it->second;
    views.sizes.erase(it);
  }
  // munmap runs outside the lock. The entry is already gone, so a second unmap of the same address
  // fails.
  munmap(const_cast<void*>(lpBaseAddress), size);
  return TRUE;
}
