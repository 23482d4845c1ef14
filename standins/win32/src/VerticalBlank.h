// gdi32's kernel display calls for vertical-blank waiting, emulated at 60 Hz
// on the stand-in clock.
#pragma once

#include <windows.h>

#include <d3dkmthk.h>

namespace win32standin::detail {

// Opens the adapter showing a device context.
NTSTATUS APIENTRY D3DKMTOpenAdapterFromHdc(D3DKMT_OPENADAPTERFROMHDC* open);
// Closes an adapter; a wait on it ends with a failure.
NTSTATUS APIENTRY D3DKMTCloseAdapter(const D3DKMT_CLOSEADAPTER* close);
// Waits until the clock reaches the next multiple of 1/60 s.
NTSTATUS APIENTRY D3DKMTWaitForVerticalBlankEvent(const D3DKMT_WAITFORVERTICALBLANKEVENT* wait);
// Whether gdi32 exports the three calls.
bool VerticalBlankExported();

}  // namespace win32standin::detail
