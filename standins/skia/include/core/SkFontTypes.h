#pragma once

// How text bytes are encoded.
enum class SkTextEncoding
{
  kUTF8, // UTF-8; malformed sequences, surrogates and code points past U+10FFFF are invalid
};

// How strongly glyph outlines are fitted to the pixel grid (outlines are drawn unhinted here).
enum class SkFontHinting
{
  kNone,
  kSlight,
  kNormal,
  kFull,
};
