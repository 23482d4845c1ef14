/*
 * Parses enough of a TrueType or OpenType file or collection to describe one face. The constructor
 * finds the face's table directory, then locates the head, name and hhea tables, dropping any that
 * are too short. Only when all three are present does it read the units per em, the style bits,
 * the family and style names, and the vertical metrics. LocateTable and ReadName check every
 * offset against the data or table size before reading. GetNameString prefers the Windows English
 * name record and falls back to the Macintosh Roman one.
 */
#include "FontFaceInfo.h"

#include <cstring>
#include <string>

namespace iplug::igraphics
{

namespace
{

// Big-endian readers; callers have checked the bounds.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
int16_t S16(const uint8_t* p) { return static_cast<int16_t>(U16(p)); }
uint32_t U32(const uint8_t* p)
{
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
         (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// True when [offset, offset + length) lies inside size bytes.
bool Inside(uint64_t offset, uint64_t length, size_t size) { return offset <= size && length <= size - offset; }

void AppendUtf8(std::string& out, uint32_t cp)
{
  if (cp < 0x80)
    out += static_cast<char>(cp);
  else if (cp < 0x800)
  {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  else if (cp < 0x10000)
  {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  else
  {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 big-endian to UTF-8; unpaired surrogates become U+FFFD, a trailing odd byte and NULs end the text.
std::string Utf16BEToUtf8(const uint8_t* p, uint32_t byteLength)
{
  std::string out;
  // Integer division drops a trailing odd byte.
  const uint32_t units = byteLength / 2;
  for (uint32_t i = 0; i < units; i++)
  {
    uint32_t cp = U16(p + 2 * i);
    if (cp == 0)
      break;
    // A high surrogate in the last unit has no partner and falls to the replacement branch below.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units)
    {
      const uint32_t low = U16(p + 2 * (i + 1));
      if (low >= 0xDC00 && low <= 0xDFFF)
      {
        // For example, 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
        // and both units are consumed.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i++;
      }
      else
        cp = 0xFFFD;
    }
    else if (cp >= 0xD800 && cp <= 0xDFFF)
      cp = 0xFFFD;
    AppendUtf8(out, cp);
  }
  return out;
}

// The smallest table lengths that hold the fields read from them.
constexpr uint32_t kHeadMinLength = 46; // macStyle at 44-45
constexpr uint32_t kHheaMinLength = 10; // lineGap at 8-9
constexpr uint32_t kNameMinLength = 6;  // the header before the records

} // namespace

FontFaceInfo::FontFaceInfo(const uint8_t* data, size_t size, int faceIdx)
{
  if (!data || size < 12 || faceIdx < 0)
    return;

  uint64_t faceOffset = 0;
  // These signatures mark a single font, whose table directory starts at offset 0.
  if (std::memcmp(data, "\x00\x01\x00\x00", 4) == 0 || std::memcmp(data, "1\0\0\0", 4) == 0 ||
      std::memcmp(data, "OTTO", 4) == 0 || std::memcmp(data, "typ1", 4) == 0)
  {
    if (faceIdx != 0)
      return;
  }
  else if (std::memcmp(data, "ttcf", 4) == 0)
  {
    // Collection header: a version, then the face count, then one 32-bit directory offset per face
    // from byte 12 onwards.
    const uint32_t version = U32(data + 4);
    if (version != 0x00010000 && version != 0x00020000)
      return;
    const uint32_t faces = U32(data + 8);
    if (static_cast<uint32_t>(faceIdx) >= faces)
      return;
    const uint64_t entry = 12 + 4 * static_cast<uint64_t>(faceIdx);
    if (!Inside(entry, 4, size))
      return;
    faceOffset = U32(data + entry);
  }
  else
    return;

  // The 12-byte directory header must fit, so that LocateTable can read the table count at offset
  // 4.
  if (!Inside(faceOffset, 12, size))
    return;

  mBase = data;
  mSize = size;
  mFace = data + faceOffset;

  uint32_t length = 0;
  // A head table too short for macStyle is treated as absent, so reading the fixed offsets below
  // stays inside it.
  if (LocateTable("head", mHeadOffset, length) && length < kHeadMinLength)
    mHeadOffset = 0;
  if (!LocateTable("name", mNameOffset, mNameLength) || mNameLength < kNameMinLength)
    mNameOffset = 0;
  if (LocateTable("hhea", mHheaOffset, length) && length < kHheaMinLength)
    mHheaOffset = 0;
  mFdscOffset = FindTable("fdsc");

  // Without all three tables nothing is read, and the face stays invalid.
  if (mHeadOffset && mNameOffset && mHheaOffset)
  {
    // unitsPerEm sits at byte 18 of head. The hhea ascender, descender and line gap sit at bytes
    // 4, 6 and 8.
    mUnitsPerEm = U16(mBase + mHeadOffset + 18);
    mMacStyle = S16(mBase + mHeadOffset + 44);
    GetNameString(1, mFamily);
    GetNameString(2, mStyle);
    mAscender = S16(mBase + mHheaOffset + 4);
    mDescender = S16(mBase + mHheaOffset + 6);
    mLineGap = S16(mBase + mHheaOffset + 8);
  }
}

bool FontFaceInfo::IsValid() const
{
  // Equal ascender and descender would give a zero line height, so such a face is rejected.
  return mFace && mHeadOffset && mNameOffset && mHheaOffset && mAscender != mDescender;
}

bool FontFaceInfo::LocateTable(const char* tag, uint32_t& offset, uint32_t& length) const
{
  offset = 0;
  length = 0;
  if (!mFace || !tag || std::strlen(tag) != 4)
    return false;
  const uint64_t faceOffset = static_cast<uint64_t>(mFace - mBase);
  const uint16_t count = U16(mFace + 4);
  for (uint32_t i = 0; i < count; i++)
  {
    // Table records are 16 bytes each after the 12-byte header. Each holds a tag, checksum, offset
    // and length.
    const uint64_t record = faceOffset + 12 + 16 * static_cast<uint64_t>(i);
    if (!Inside(record, 16, mSize))
      return false;
    const uint8_t* r = mBase + record;
    if (std::memcmp(r, tag, 4) != 0)
      continue;
    const uint32_t tableOffset = U32(r + 8);
    const uint32_t tableLength = U32(r + 12);
    // An offset of 0 means absent elsewhere in this class, so a table claiming it is rejected. A
    // matching tag whose table lies outside the data ends the search without trying later records.
    if (tableOffset == 0 || !Inside(tableOffset, tableLength, mSize))
      return false;
    offset = tableOffset;
    length = tableLength;
    return true;
  }
  return false;
}

uint32_t FontFaceInfo::FindTable(const char* tag) const
{
  uint32_t offset = 0, length = 0;
  return LocateTable(tag, offset, length) ? offset : 0;
}

bool FontFaceInfo::ReadName(int nameID, int platform, int encoding, int language, HeapString& result) const
{
  const uint8_t* table = mBase + mNameOffset;
  // The name table header holds a count at byte 2 and the string storage offset at byte 4. The
  // records start at byte 6.
  const uint32_t count = U16(table + 2);
  const uint32_t storage = U16(table + 4);
  for (uint32_t i = 0; i < count; i++)
  {
    const uint64_t at = 6 + 12 * static_cast<uint64_t>(i);
    // Bounds are checked against the name table's length rather than the whole file, so strings
    // cannot reach into other tables.
    if (!Inside(at, 12, mNameLength))
      return false;
    const uint8_t* r = table + at;
    if (U16(r) != platform || U16(r + 2) != encoding || U16(r + 4) != language || U16(r + 6) != nameID)
      continue;
    const uint32_t length = U16(r + 8);
    const uint64_t start = static_cast<uint64_t>(storage) + U16(r + 10);
    if (!Inside(start, length, mNameLength))
      return false;
    const uint8_t* text = table + start;
    // Windows-platform strings are UTF-16 big-endian. The Macintosh ones are copied as raw bytes.
    if (platform == 3)
      result.Set(Utf16BEToUtf8(text, length).c_str());
    else
      result.Set(std::string(reinterpret_cast<const char*>(text), length).c_str());
    return true;
  }
  return false;
}

void FontFaceInfo::GetNameString(int nameID, HeapString& result) const
{
  result.Set("");
  if (!mFace || !mNameOffset)
    return;
  // An empty Windows name counts as missing, so the Macintosh record is tried as well.
  if (ReadName(nameID, 3, 1, 1033, result) && result.GetLength() > 0)
    return;
  result.Set("");
  if (!ReadName(nameID, 1, 0, 0, result))
    result.Set("");
}

} // namespace iplug::igraphics
