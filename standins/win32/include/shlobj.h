// The shell's folder chooser, item lists, the file-list block (DROPFILES),
// the user's application-data folder and folder creation.
#pragma once

#include <objbase.h>
#include <shellapi.h>
#include <synchapi.h>

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// One item of a shell item list: its size in bytes (with cb) and its bytes.
struct SHITEMID {
  USHORT cb;
  BYTE abID[1];
};
// A shell item list; a zero cb ends it.
struct ITEMIDLIST {
  SHITEMID mkid;
};
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;

// Called by the folder chooser with its events.
using BFFCALLBACK = int(CALLBACK*)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_EDITBOX 0x00000010
#define BIF_NEWDIALOGSTYLE 0x00000040

// What the folder chooser shows.
struct BROWSEINFOW {
  HWND hwndOwner;
  PCIDLIST_ABSOLUTE pidlRoot;
  LPWSTR pszDisplayName;
  LPCWSTR lpszTitle;
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
using LPBROWSEINFOW = BROWSEINFOW*;

// Shows the folder chooser; answers the chosen folder's item list (freed with
// CoTaskMemFree) or null when cancelled.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW lpbi);
// Copies a folder item list's path (at most MAX_PATH units) into pszPath.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE pidl, LPWSTR pszPath);

// The header of a file-list block (CF_HDROP): where the list starts, the drop
// point, whether that point is outside the client area, and whether the list is UTF-16.
struct DROPFILES {
  DWORD pFiles;
  POINT pt;
  BOOL fNC;
  BOOL fWide;
};
using LPDROPFILES = DROPFILES*;

// The user's roaming application-data folder.
#define CSIDL_APPDATA 0x001A
// The folder's current path, or its default one (the same here).
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

#ifndef ERROR_FILE_EXISTS
#define ERROR_FILE_EXISTS 80L
#endif
#ifndef ERROR_BAD_PATHNAME
#define ERROR_BAD_PATHNAME 161L
#endif
#ifndef ERROR_ALREADY_EXISTS
#define ERROR_ALREADY_EXISTS 183L
#endif
#ifndef ERROR_FILENAME_EXCED_RANGE
#define ERROR_FILENAME_EXCED_RANGE 206L
#endif

// Copies the path of a special folder into pszPath (MAX_PATH characters,
// without a closing separator). Only CSIDL_APPDATA is known: $APPDATA when set,
// else $XDG_CONFIG_HOME, else $HOME/.config (an empty variable counts as unset);
// the folder need not exist yet. S_OK; E_INVALIDARG for another folder, a
// null buffer or unknown flags; E_FAIL (and an empty path) when no variable
// gives the folder or its path does not fit.
HRESULT SHGetFolderPathA(HWND hwnd, int csidl, HANDLE hToken, DWORD dwFlags, LPSTR pszPath);
// Creates a folder and every missing folder above it (backslashes separate
// folders; security attributes are ignored). ERROR_SUCCESS when created,
// ERROR_ALREADY_EXISTS when the folder exists, ERROR_FILE_EXISTS when a file
// has its path, ERROR_BAD_PATHNAME for an empty or relative path,
// ERROR_PATH_NOT_FOUND when a file stands in the way above it,
// ERROR_ACCESS_DENIED when it may not be made, ERROR_FILENAME_EXCED_RANGE for
// a name too long. The result is also the last error.
int SHCreateDirectoryExA(HWND hwnd, LPCSTR pszPath, const SECURITY_ATTRIBUTES* psa);
