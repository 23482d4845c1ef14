// Logical fonts and device contexts meet here: the font side answers what a
// handle is, the DC side which font a DC has selected.
#pragma once

#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>

namespace win32standin::detail {

// Deletes a font made by CreateFontIndirectW; false when the handle names none.
bool DeleteFontObject(HGDIOBJ handle);
// Whether the handle names a font (the stock system font included).
bool IsFontObject(HGDIOBJ handle);
// The stock system font a DC has before a font is selected into it.
HGDIOBJ StockSystemFont();
// The font selected into a live DC (the stock font when none was); false for no DC.
bool SelectedFont(HDC dc, HGDIOBJ& font);
// Calls `use` with the FreeType face a font maps to, sized to the font's height
// in pixels, while the font lock is held (so `use` must not call font functions).
// The stock system font, or a handle that names no font, draws with the
// substitute family at 16 pixels. False when no face could be opened.
bool WithFontFace(HGDIOBJ font, const std::function<void(FT_Face)>& use);

}  // namespace win32standin::detail
