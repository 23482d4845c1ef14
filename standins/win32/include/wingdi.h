// The fonts of gdi32: fonts installed into the process from memory, logical
// fonts, memory device contexts and reading a font's bytes back. Included by
// <windows.h>.
#pragma once

VARNOOK_DECLARE_HANDLE(HFONT);

#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700

#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define TRUETYPE_FONTTYPE 0x004

// GetFontData's failure answer.
#define GDI_ERROR 0xFFFFFFFFL

// A logical font: what CreateFontIndirectW makes a font from.
struct LOGFONTW {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
using LPLOGFONTW = LOGFONTW*;

// A font as EnumFontFamiliesExW hands it to its callback.
struct ENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[LF_FULLFACESIZE];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
};

// A font's metrics in logical units.
struct TEXTMETRICW {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

// Called once per enumerated font (the LOGFONTW is an ENUMLOGFONTEXW); answer 0 to stop.
using FONTENUMPROCW = int(CALLBACK*)(const LOGFONTW* lpelfe, const TEXTMETRICW* lpntme, DWORD FontType,
                                     LPARAM lParam);

// Installs the fonts in a copy of the bytes for this process only (they are
// not enumerated); answers the handle that removes them, or null.
HANDLE AddFontMemResourceEx(PVOID pbFont, DWORD cbFont, PVOID pdv, DWORD* pcFonts);
// Removes fonts installed by AddFontMemResourceEx.
BOOL RemoveFontMemResourceEx(HANDLE h);
// A logical font; the face is chosen when it is used in a device context.
HFONT CreateFontIndirectW(const LOGFONTW* lplf);
// Describes a GDI object: a font's LOGFONTW. Answers the bytes written, the size
// needed for a null buffer, or 0 on failure.
int GetObjectW(HGDIOBJ h, int c, LPVOID pv);
// Calls the callback for each installed family (no face name) or each face of a family.
int EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam, DWORD dwFlags);
// A memory device context like hdc (the screen's for null).
HDC CreateCompatibleDC(HDC hdc);
// Deletes a device context made by CreateCompatibleDC.
BOOL DeleteDC(HDC hdc);
// Selects a font into a device context; answers the one it replaces, or null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h);
// The family name of the face the DC's font maps to, at most c units with the
// terminator; answers the units written with it (the size needed for a null buffer), 0 on failure.
int GetTextFaceW(HDC hdc, int c, LPWSTR lpName);
// Bytes of the face the DC's font maps to: a table (tag in file byte order as
// a little-endian DWORD), the whole face (0) or the whole collection ("ttcf");
// answers the bytes copied, the size from dwOffset for a null buffer, or GDI_ERROR.
DWORD GetFontData(HDC hdc, DWORD dwTable, DWORD dwOffset, PVOID pvBuffer, DWORD cjBuffer);

// ---------------------------------------------------------------------------
// Device-context colours and stock objects
// ---------------------------------------------------------------------------
using COLORREF = DWORD;
#define RGB(r, g, b) (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>((c) & 0xFF))
#define GetGValue(c) (static_cast<BYTE>(((c) >> 8) & 0xFF))
#define GetBValue(c) (static_cast<BYTE>(((c) >> 16) & 0xFF))
#define CLR_INVALID 0xFFFFFFFF

#define TRANSPARENT 1
#define OPAQUE 2

#define WHITE_BRUSH 0
#define DC_BRUSH 18

// Sets the DC's background colour; answers the previous one, or CLR_INVALID.
COLORREF SetBkColor(HDC hdc, COLORREF color);
// The DC's background colour (white at first), or CLR_INVALID.
COLORREF GetBkColor(HDC hdc);
// Sets the DC's text colour; answers the previous one, or CLR_INVALID.
COLORREF SetTextColor(HDC hdc, COLORREF color);
// The DC's text colour (black at first), or CLR_INVALID.
COLORREF GetTextColor(HDC hdc);
// Sets the colour of the DC's stock DC brush; answers the previous one, or CLR_INVALID.
COLORREF SetDCBrushColor(HDC hdc, COLORREF color);
// The colour of the DC's stock DC brush (white at first), or CLR_INVALID.
COLORREF GetDCBrushColor(HDC hdc);
// Sets the DC's background mode (OPAQUE at first); answers the previous one, or 0.
int SetBkMode(HDC hdc, int mode);
// The DC's background mode, or 0.
int GetBkMode(HDC hdc);
// A stock object: WHITE_BRUSH or DC_BRUSH (whose colour each DC sets); null for others.
HGDIOBJ GetStockObject(int i);
