#pragma once

#include "include/core/SkData.h"
#include "include/core/SkTypeface.h"

// Makes typefaces from font bytes.
class SkFontMgr : public SkRefCnt
{
public:
  // A typeface for face ttcIndex of the font or collection in data (TrueType, OpenType, or a
  // TrueType collection); the bytes are read in place and kept alive by the typeface. Null for
  // bytes that are no usable font or an index past the faces.
  sk_sp<SkTypeface> makeFromData(sk_sp<SkData> data, int ttcIndex = 0) const;
};
