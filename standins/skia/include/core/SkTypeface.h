#pragma once

#include "include/core/SkRefCnt.h"

// A font face made from font bytes: its glyph outlines, advances and metrics.
class SkTypeface : public SkRefCnt
{
public:
  // Font units per em square.
  virtual int getUnitsPerEm() const = 0;
  // Number of glyphs.
  virtual int countGlyphs() const = 0;

protected:
  SkTypeface() = default;  // made by SkFontMgr only
};
