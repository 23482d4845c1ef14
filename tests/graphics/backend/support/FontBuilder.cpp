/*
 * Builds TrueType font files in memory, byte by byte, from a FaceSpec. Put16 and Put32 write
 * big-endian values into space that already exists, and HeadTable, HheaTable and NameTable each
 * return one table's bytes. AppendFace writes a table directory followed by those tables into a
 * shared output vector, recording each table's absolute position in it. BuildFont calls it once
 * from an empty vector. BuildCollection first writes a collection header and then calls it once
 * per face, so every offset counts from the collection's start.
 */
#include "FontBuilder.h"

#include <cstring>

namespace iplug::igraphics::test
{

namespace
{

// Writes big-endian at out[at] and out[at + 1] by indexing, so the caller must have sized out to
// reach them.
void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v)
{
  out[at] = static_cast<uint8_t>(v >> 8);
  out[at + 1] = static_cast<uint8_t>(v);
}

// Most significant byte first: i = 0 takes bits 24-31 and i = 3 takes bits 0-7.
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
  for (int i = 0; i < 4; i++)
    out[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

std::vector<uint8_t> HeadTable(const FaceSpec& face)
{
  // All unset fields stay zero; unitsPerEm goes at offset 18 and macStyle at offset 44.
  std::vector<uint8_t> t(54, 0);
  Put32(t, 0, 0x00010000);
  Put32(t, 12, 0x5F0F3CF5);
  Put16(t, 18, face.unitsPerEm);
  Put16(t, 44, static_cast<uint16_t>(face.macStyle));
  return t;
}

std::vector<uint8_t> HheaTable(const FaceSpec& face)
{
  std::vector<uint8_t> t(36, 0);
  Put32(t, 0, 0x00010000);
  // Signed metrics are stored as their 16-bit two's complement, e.g. the default descender -200 is
  // written as 0xFF38.
  Put16(t, 4, static_cast<uint16_t>(face.ascender));
  Put16(t, 6, static_cast<uint16_t>(face.descender));
  Put16(t, 8, static_cast<uint16_t>(face.lineGap));
  return t;
}

std::vector<uint8_t> NameTable(const FaceSpec& face)
{
  const size_t count = face.names.size();
  // Six header bytes plus 12 per record; this is also where string storage starts, e.g. 30 for the
  // two default names.
  const size_t storage = 6 + 12 * count;
  std::vector<uint8_t> t(storage, 0);
  Put16(t, 2, static_cast<uint16_t>(count));
  Put16(t, 4, static_cast<uint16_t>(storage));
  size_t offset = 0;
  for (size_t i = 0; i < count; i++)
  {
    const NameRecord& r = face.names[i];
    const size_t at = 6 + 12 * i;
    Put16(t, at, r.platform);
    Put16(t, at + 2, r.encoding);
    Put16(t, at + 4, r.language);
    Put16(t, at + 6, r.nameID);
    Put16(t, at + 8, static_cast<uint16_t>(r.bytes.size()));
    // Offsets count from the start of string storage: with the default names, "Test Sans" takes 18
    // bytes at 0, so "Regular" starts at 18.
    Put16(t, at + 10, static_cast<uint16_t>(offset));
    offset += r.bytes.size();
  }
  for (const NameRecord& r : face.names)
    t.insert(t.end(), r.bytes.begin(), r.bytes.end());
  return t;
}

// Appends a face's directory and tables to out; table offsets are positions in out.
void AppendFace(std::vector<uint8_t>& out, const FaceSpec& face)
{
  std::vector<std::pair<std::string, std::vector<uint8_t>>> tables;
  if (face.head)
    tables.emplace_back("head", HeadTable(face));
  if (face.hhea)
    tables.emplace_back("hhea", HheaTable(face));
  if (face.name)
    tables.emplace_back("name", NameTable(face));

  // The directory goes at the current end of out, so a second face in a collection sits after the
  // first.
  const size_t dir = out.size();
  // A 12-byte header and one 16-byte record per table. The fields left at zero, such as the record
  // checksums, are never filled in.
  out.resize(dir + 12 + 16 * tables.size(), 0);
  Put32(out, dir, 0x00010000);
  Put16(out, dir + 4, static_cast<uint16_t>(tables.size()));
  for (size_t i = 0; i < tables.size(); i++)
  {
    // Pads to a 4-byte boundary before each table, so every recorded offset is a multiple of 4.
    while (out.size() % 4 != 0)
      out.push_back(0);
    const size_t record = dir + 12 + 16 * i;
    // Records are reached by index rather than by pointer, because the inserts below can move the
    // vector's storage.
    std::memcpy(&out[record], tables[i].first.data(), 4);
    Put32(out, record + 8, static_cast<uint32_t>(out.size()));
    Put32(out, record + 12, static_cast<uint32_t>(tables[i].second.size()));
    out.insert(out.end(), tables[i].second.begin(), tables[i].second.end());
  }
}

} // namespace

NameRecord WindowsName(uint16_t nameID, const std::string& text)
{
  // Each byte becomes a zero followed by that byte, so "Regular" takes 14 bytes.
  NameRecord r{3, 1, 1033, nameID, {}};
  for (char c : text)
  {
    r.bytes.push_back(0);
    r.bytes.push_back(static_cast<uint8_t>(c));
  }
  return r;
}

NameRecord MacName(uint16_t nameID, const std::string& text)
{
  return NameRecord{1, 0, 0, nameID, std::vector<uint8_t>(text.begin(), text.end())};
}

std::vector<uint8_t> BuildFont(const FaceSpec& face)
{
  std::vector<uint8_t> out;
  AppendFace(out, face);
  return out;
}

std::vector<uint8_t> BuildCollection(const std::vector<FaceSpec>& faces)
{
  // Twelve header bytes and one 32-bit offset per face, e.g. 20 bytes for two faces, so the first
  // face starts at 20.
  std::vector<uint8_t> out(12 + 4 * faces.size(), 0);
  std::memcpy(out.data(), "ttcf", 4);
  Put32(out, 4, 0x00010000);
  Put32(out, 8, static_cast<uint32_t>(faces.size()));
  for (size_t i = 0; i < faces.size(); i++)
  {
    while (out.size() % 4 != 0)
      out.push_back(0);
    // The face's start is recorded before AppendFace grows out.
    Put32(out, 12 + 4 * i, static_cast<uint32_t>(out.size()));
    AppendFace(out, faces[i]);
  }
  return out;
}

} // namespace iplug::igraphics::test
