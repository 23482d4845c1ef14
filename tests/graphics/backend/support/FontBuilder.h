#pragma once

// Small TrueType fonts and collections made in memory for the font reader's
// tests: a table directory with head, hhea and name tables and chosen names.

#include <cstdint>
#include <string>
#include <vector>

namespace iplug::igraphics::test
{

// One name record: its platform, encoding, language and name id, and its raw bytes.
struct NameRecord
{
  uint16_t platform = 3;
  uint16_t encoding = 1;
  uint16_t language = 1033;
  uint16_t nameID = 1;
  std::vector<uint8_t> bytes;
};

// A Windows (3, 1, 1033) record with the ASCII text as UTF-16 big-endian.
NameRecord WindowsName(uint16_t nameID, const std::string& text);
// A Macintosh (1, 0, 0) record with the text's bytes.
NameRecord MacName(uint16_t nameID, const std::string& text);

// What a face holds.
struct FaceSpec
{
  uint16_t unitsPerEm = 1000;
  int16_t ascender = 800;
  int16_t descender = -200;
  int16_t lineGap = 10;
  int16_t macStyle = 0;
  std::vector<NameRecord> names = {WindowsName(1, "Test Sans"), WindowsName(2, "Regular")};
  bool head = true;
  bool hhea = true;
  bool name = true;
};

// A single TrueType font of one face.
std::vector<uint8_t> BuildFont(const FaceSpec& face);
// A TrueType collection ("ttcf" version 1) of the faces; table offsets count from the collection's start.
std::vector<uint8_t> BuildCollection(const std::vector<FaceSpec>& faces);

} // namespace iplug::igraphics::test
