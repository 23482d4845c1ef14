/*
 * Reads font files from disk and builds big-endian TrueType structures from them for the font
 * tests. Get16 and Get32 load big-endian values, and Put16 and Put32 store them in place in a byte
 * vector. TableOffset walks a single font's table directory to find one table. MakeCollection uses
 * the same readers and writers to copy each font's header, table directory and tables behind a
 * "ttcf" header, rewriting every table record so its offset counts from the collection's start.
 */
#include "FontFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace fontfiles
{

std::vector<uint8_t> ReadBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty range, so the result is empty.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> Roboto(const std::string& fileName) { return ReadBytes(kRobotoFolder + fileName); }

// {0x00, 0x0C} gives 12.
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t Get32(const uint8_t* p)
{
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value)
{
  bytes[at] = static_cast<uint8_t>(value >> 8);
  bytes[at + 1] = static_cast<uint8_t>(value);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
  for (int i = 0; i < 4; i++)
    bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// numTables is the 16-bit value at byte 4. The 16-byte table records start at byte 12, each with a
// tag, a checksum, the offset at +8 and the length at +12. The offset of the first record whose
// tag matches is returned.
size_t TableOffset(const std::vector<uint8_t>& font, const char* tag)
{
  const size_t count = Get16(&font[4]);
  for (size_t i = 0; i < count; i++)
    if (std::memcmp(&font[12 + 16 * i], tag, 4) == 0)
      return Get32(&font[12 + 16 * i + 8]);
  return 0;
}

std::vector<uint8_t> MakeCollection(const std::vector<std::vector<uint8_t>>& fonts)
{
  // A 12-byte header plus one 32-bit directory offset per face; with two fonts the first face's
  // directory starts at byte 20.
  std::vector<uint8_t> out(12 + 4 * fonts.size(), 0);
  std::memcpy(out.data(), "ttcf", 4);
  Put32(out, 4, 0x00010000);
  Put32(out, 8, static_cast<uint32_t>(fonts.size()));
  for (size_t f = 0; f < fonts.size(); f++)
  {
    const std::vector<uint8_t>& font = fonts[f];
    const size_t count = Get16(&font[4]);
    const size_t directory = out.size();
    Put32(out, 12 + 4 * f, static_cast<uint32_t>(directory));
    // Copies the face's offset table and table records unchanged; only the offsets are patched
    // below.
    out.insert(out.end(), font.begin(), font.begin() + static_cast<std::ptrdiff_t>(12 + 16 * count));
    for (size_t i = 0; i < count; i++)
    {
      const size_t record = directory + 12 + 16 * i;
      const uint32_t offset = Get32(&font[12 + 16 * i + 8]);
      const uint32_t length = Get32(&font[12 + 16 * i + 12]);
      // Each table is aligned to 4 bytes before its record is pointed at it.
      while (out.size() % 4 != 0)
        out.push_back(0);
      Put32(out, record + 8, static_cast<uint32_t>(out.size()));
      out.insert(out.end(), font.begin() + offset, font.begin() + offset + length);
    }
    // Padding after each face keeps the next face's directory 4-byte aligned.
    while (out.size() % 4 != 0)
      out.push_back(0);
  }
  return out;
}

} // namespace fontfiles
