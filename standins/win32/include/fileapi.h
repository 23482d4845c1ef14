// Files and read-only file mapping of the Windows stand-in: CreateFileW,
// GetFileSize, CreateFileMappingW, MapViewOfFile, UnmapViewOfFile. Handles
// close with CloseHandle. Included on its own, after <windows.h>.
#pragma once

#include <windows.h>
#include <handleapi.h>
#include <synchapi.h>

#define GENERIC_READ 0x80000000
#define FILE_SHARE_READ 0x00000001
#define OPEN_EXISTING 3
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define PAGE_READONLY 0x02
#define FILE_MAP_READ 0x0004
#define INVALID_FILE_SIZE 0xFFFFFFFF
#ifndef ERROR_FILE_INVALID
#define ERROR_FILE_INVALID 1006L
#endif

// Opens an existing file for reading (only GENERIC_READ and OPEN_EXISTING are
// supported; sharing is not enforced); INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                   LPSECURITY_ATTRIBUTES lpSecurityAttributes, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE hTemplateFile);
// The file's size: the low 32 bits answered, the high ones in *lpFileSizeHigh.
DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh);
// A read-only mapping of a whole, non-empty file (PAGE_READONLY, sizes 0); null on failure.
HANDLE CreateFileMappingW(HANDLE hFile, LPSECURITY_ATTRIBUTES lpFileMappingAttributes, DWORD flProtect,
                          DWORD dwMaximumSizeHigh, DWORD dwMaximumSizeLow, LPCWSTR lpName);
// Maps the whole mapping for reading (FILE_MAP_READ, offset and size 0); null on failure.
LPVOID MapViewOfFile(HANDLE hFileMappingObject, DWORD dwDesiredAccess, DWORD dwFileOffsetHigh,
                     DWORD dwFileOffsetLow, SIZE_T dwNumberOfBytesToMap);
// Unmaps a view made by MapViewOfFile.
BOOL UnmapViewOfFile(LPCVOID lpBaseAddress);
