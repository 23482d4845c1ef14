/*
 * Turns raw Windows mouse, wheel and key messages into the editor's input records, and picks a
 * system cursor for a cursor kind. Each function is self-contained. The one piece of state is in
 * WheelNotches, which carries the part of a wheel turn not yet worth a notch from one wheel
 * message to the next.
 */
#include "WinInput.h"

namespace iplug::igraphics
{

namespace
{

// True when the key's high bit is set (held).
bool Held(SHORT state)
{
  return (static_cast<unsigned short>(state) & 0x8000u) != 0;
}

} // namespace

bool IsTouchSynthesised(LPARAM extraInfo)
{
  return (extraInfo & kTouchSignatureMask) == kTouchSignature;
}

MouseInput MakeMouseInput(WPARAM wParam, LPARAM lParam, float backingScale)
{
  MouseInput input;
  // The cast to short keeps the sign of positions left of or above the client area, which arrive
  // while the mouse is captured: a low word of 0xFFFF becomes -1, not 65535.
  input.x = static_cast<short>(LOWORD(lParam)) / backingScale;
  input.y = static_cast<short>(HIWORD(lParam)) / backingScale;
  input.ms.L = (wParam & MK_LBUTTON) != 0;
  input.ms.R = (wParam & MK_RBUTTON) != 0;
  input.ms.S = (wParam & MK_SHIFT) != 0;
  input.ms.C = (wParam & MK_CONTROL) != 0;
  // Mouse messages carry no alt flag in wParam, so alt is read from the live keyboard state.
  input.ms.A = Held(GetAsyncKeyState(VK_MENU));
  return input;
}

LPCWSTR CursorResource(int kind)
{
  // Cursor kinds index this table in order, so its 14 entries must stay in step with the kinds'
  // numbering.
  static const LPCWSTR cursors[] = {IDC_ARROW,    IDC_IBEAM,  IDC_WAIT,  IDC_CROSS,   IDC_UPARROW,
                                    IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL,
                                    IDC_NO,       IDC_HAND,   IDC_APPSTARTING, IDC_HELP};
  if (kind < 0 || kind >= static_cast<int>(sizeof(cursors) / sizeof(cursors[0])))
    return IDC_ARROW;
  return cursors[kind];
}

int WheelNotches::Add(int delta)
{
  // A turn the other way starts afresh: what was left over belongs to the old direction.
  if ((delta < 0 && mRemainder > 0) || (delta > 0 && mRemainder < 0))
    mRemainder = 0;
  mRemainder += delta;
  // Integer division rounds toward zero, so leftovers keep the sign of the turn. With 60 and then
  // 60 you get 0 notches and then 1, remainder 0. With -150 you get -1 notch, remainder -30.
  const int notches = mRemainder / WHEEL_DELTA;
  mRemainder -= notches * WHEEL_DELTA;
  return notches;
}

void WheelNotches::Reset()
{
  mRemainder = 0;
}

bool MakeKeyInput(WPARAM wParam, LPARAM lParam, KeyInput& key)
{
  BYTE state[256] = {};
  GetKeyboardState(state);
  WCHAR typed[4] = {};
  // Bits 16 to 23 of a key message's lParam hold the scan code that ToUnicode needs next to the
  // virtual key.
  const UINT scanCode = static_cast<UINT>((lParam >> 16) & 0xFF);
  const int count = ToUnicode(static_cast<UINT>(wParam), scanCode, state, typed, 4, 0);
  // Two UTF-16 units are accepted only when they form one surrogate pair, so the whole result is
  // still a single character.
  const bool pair = count == 2 && typed[0] >= 0xD800 && typed[0] < 0xDC00 && typed[1] >= 0xDC00 && typed[1] < 0xE000;
  if (count < 0 || (count > 1 && !pair))
    return false;
  key = KeyInput(nullptr, static_cast<int>(wParam), Held(GetKeyState(VK_SHIFT)), Held(GetKeyState(VK_CONTROL)),
                 Held(GetKeyState(VK_MENU)));
  if (count > 0)
  {
    // A character beyond ASCII reaches the controls as its UTF-8 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, typed, count, key.utf8, sizeof(key.utf8) - 1, nullptr, nullptr);
    // The conversion is capped one byte short of the buffer, so there is always room for the
    // terminator. A failed conversion returns 0 and leaves an empty string.
    key.utf8[bytes > 0 ? bytes : 0] = '\0';
  }
  return true;
}

} // namespace iplug::igraphics
