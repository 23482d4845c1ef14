// The shell's folder chooser, item lists and the file-list block (DROPFILES).
#pragma once

#include <objbase.h>
#include <shellapi.h>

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
