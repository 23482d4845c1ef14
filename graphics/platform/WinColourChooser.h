#pragma once

// The colour chooser's process-wide custom colours and its hook.

#include <windows.h>

#include <commdlg.h>

namespace iplug::igraphics
{

// The number of custom colours the chooser keeps.
constexpr int kCustomColourCount = 16;

// The 16 custom colours, white at load, kept (and edited by the chooser) for the process's life.
COLORREF* CustomColours();

// The chooser's hook: on WM_INITDIALOG with a title in the record's custom data,
// sets the caption and the current colour ("commdlg_SetRGBColor"); always answers 0.
UINT_PTR CALLBACK ColourChooserHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace iplug::igraphics
