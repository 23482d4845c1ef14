#pragma once

// Debian's font files for the font tests, and collections and damaged copies made from them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fontfiles
{

// The folder of Debian's unhinted Roboto files.
inline const std::string kRobotoFolder = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";

// A file's bytes, empty when it cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);
// A Roboto file's bytes by file name ("Roboto-Light.ttf").
std::vector<uint8_t> Roboto(const std::string& fileName);

// A TrueType collection ("ttcf" version 1) of single fonts; each face's table
// offsets count from the collection's start.
std::vector<uint8_t> MakeCollection(const std::vector<std::vector<uint8_t>>& fonts);

// The position of a table in a single font, 0 when absent.
size_t TableOffset(const std::vector<uint8_t>& font, const char* tag);
// Big-endian stores.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
// Big-endian loads.
uint16_t Get16(const uint8_t* p);
uint32_t Get32(const uint8_t* p);

} // namespace fontfiles
