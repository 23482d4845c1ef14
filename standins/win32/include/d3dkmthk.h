// The kernel display (gdi32) calls behind vertical-blank waiting. Programs
// look them up with GetProcAddress on "gdi32.dll".
#pragma once

#include <windows.h>

using D3DKMT_HANDLE = UINT;
using D3DDDI_VIDEO_PRESENT_SOURCE_ID = UINT;

#define STATUS_SUCCESS (static_cast<NTSTATUS>(0x00000000L))
#define STATUS_UNSUCCESSFUL (static_cast<NTSTATUS>(0xC0000001L))
#define STATUS_INVALID_PARAMETER (static_cast<NTSTATUS>(0xC000000DL))
#define STATUS_DEVICE_REMOVED (static_cast<NTSTATUS>(0xC00002B6L))

// In: a device context; out: the adapter showing it.
struct D3DKMT_OPENADAPTERFROMHDC {
  HDC hDc;
  D3DKMT_HANDLE hAdapter;
  LUID AdapterLuid;
  D3DDDI_VIDEO_PRESENT_SOURCE_ID VidPnSourceId;
};
// The adapter to close.
struct D3DKMT_CLOSEADAPTER {
  D3DKMT_HANDLE hAdapter;
};
// The adapter and output whose next vertical blank to wait for.
struct D3DKMT_WAITFORVERTICALBLANKEVENT {
  D3DKMT_HANDLE hAdapter;
  D3DKMT_HANDLE hDevice;
  D3DDDI_VIDEO_PRESENT_SOURCE_ID VidPnSourceId;
};

using PFND3DKMT_OPENADAPTERFROMHDC = NTSTATUS(APIENTRY*)(D3DKMT_OPENADAPTERFROMHDC*);
using PFND3DKMT_CLOSEADAPTER = NTSTATUS(APIENTRY*)(const D3DKMT_CLOSEADAPTER*);
using PFND3DKMT_WAITFORVERTICALBLANKEVENT = NTSTATUS(APIENTRY*)(const D3DKMT_WAITFORVERTICALBLANKEVENT*);
