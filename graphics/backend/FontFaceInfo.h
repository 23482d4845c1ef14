#pragma once

#include "HeapString.h"

#include <cstddef>
#include <cstdint>

namespace iplug::igraphics
{

// Facts about one face of a TrueType or OpenType font or collection: where
// its tables are, its family and style names and its vertical metrics. Every
// read is checked against the size of the bytes, so damaged or hostile font
// files give an invalid face rather than a read out of bounds.
class FontFaceInfo
{
public:
  // An invalid face (no data).
  FontFaceInfo() = default;
  // Reads face faceIdx of size bytes at data (a single font accepts only face 0).
  FontFaceInfo(const uint8_t* data, size_t size, int faceIdx);

  // True when the face has head, name and hhea tables and a non-zero height (ascender != descender).
  bool IsValid() const;
  // The table's offset from the start of the font data, 0 when absent or not inside the bytes.
  uint32_t FindTable(const char* tag) const;
  // The name record's text as UTF-8: Windows (3, 1, 1033) first, then Macintosh (1, 0, 0); empty when none.
  void GetNameString(int nameID, HeapString& result) const;

  // Start of the face's table directory, null when the bytes are no accepted font or face.
  const uint8_t* GetData() const { return mFace; }
  // Name id 1.
  const char* GetFamily() const { return mFamily.Get(); }
  // Name id 2.
  const char* GetStyle() const { return mStyle.Get(); }
  // "head" macStyle: bit 0 bold, bit 1 italic, bit 2 underline.
  int16_t GetMacStyle() const { return mMacStyle; }
  // Font units per em square.
  uint16_t GetUnitsPerEm() const { return mUnitsPerEm; }
  // "hhea" ascender (font units, up is positive).
  int16_t GetAscender() const { return mAscender; }
  // "hhea" descender (negative below the baseline).
  int16_t GetDescender() const { return mDescender; }
  // "hhea" line gap.
  int16_t GetLineGap() const { return mLineGap; }
  // Offset of the "head" table (0 when absent).
  uint32_t GetHeadOffset() const { return mHeadOffset; }
  // Offset of the "name" table (0 when absent).
  uint32_t GetNameOffset() const { return mNameOffset; }
  // Offset of the "hhea" table (0 when absent).
  uint32_t GetHheaOffset() const { return mHheaOffset; }
  // Offset of the "fdsc" table (0 when absent; read, not used).
  uint32_t GetFdscOffset() const { return mFdscOffset; }

private:
  // Offset and length of a table, both within the bytes; false when absent.
  bool LocateTable(const char* tag, uint32_t& offset, uint32_t& length) const;
  // The first record's text of the platform, encoding and language; false when none matches.
  bool ReadName(int nameID, int platform, int encoding, int language, HeapString& result) const;

  const uint8_t* mBase = nullptr; // start of the font data (file or collection)
  size_t mSize = 0;               // bytes at mBase
  const uint8_t* mFace = nullptr; // the face's table directory
  uint32_t mHeadOffset = 0;
  uint32_t mNameOffset = 0;
  uint32_t mNameLength = 0;
  uint32_t mHheaOffset = 0;
  uint32_t mFdscOffset = 0;
  HeapString mFamily;
  HeapString mStyle;
  int16_t mMacStyle = 0;
  uint16_t mUnitsPerEm = 0;
  int16_t mAscender = 0;
  int16_t mDescender = 0;
  int16_t mLineGap = 0;
};

} // namespace iplug::igraphics
