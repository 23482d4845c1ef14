/*
 * Keeps the colour chooser's custom colours for the life of the process, and a hook that titles
 * the dialog and preselects its colour.
 */
#include "WinColourChooser.h"

#include <array>

namespace iplug::igraphics
{

COLORREF* CustomColours()
{
  static std::array<COLORREF, kCustomColourCount> colours = [] {
    std::array<COLORREF, kCustomColourCount> white{};
    white.fill(RGB(255, 255, 255));
    return white;
  }();
  return colours.data();
}

UINT_PTR CALLBACK ColourChooserHookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
  if (message != WM_INITDIALOG || !lParam)
    return 0;
  const auto* chooser = reinterpret_cast<const CHOOSECOLORW*>(lParam);
  if (const auto* title = reinterpret_cast<LPCWSTR>(chooser->lCustData))
  {
    SetWindowTextW(dialog, title);
    // The registered SETRGBSTRING message selects rgbResult in the dialog, and is sent only when a
    // title was passed.
    SendMessageW(dialog, RegisterWindowMessageW(SETRGBSTRINGW), 0, static_cast<LPARAM>(chooser->rgbResult));
  }
  return 0;
}

} // namespace iplug::igraphics
