// Logical fonts and device contexts meet here: the font side answers what a
// handle is, the DC side which font a DC has selected.
#pragma once

#include <windows.h>

namespace win32standin::detail {

// Deletes a font made by CreateFontIndirectW; false when the handle names none.
bool DeleteFontObject(HGDIOBJ handle);
// Whether the handle names a font (the stock system font included).
bool IsFontObject(HGDIOBJ handle);
// The stock system font a DC has before a font is selected into it.
HGDIOBJ StockSystemFont();
// The font selected into a live DC (the stock font when none was); false for no DC.
bool SelectedFont(HDC dc, HGDIOBJ& font);

}  // namespace win32standin::detail
