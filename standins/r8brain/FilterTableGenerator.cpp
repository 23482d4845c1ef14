// Writes the C++ source of the filters built into the resampler library: for each cascade named
// on the command line (factor:transition band %:attenuation dB:min|linear), every stage's
// filter as the design at run time makes it, its numbers written exactly (hexadecimal floats).
//   r8brain_filter_table <output.cpp> 4:10:120:min ...
#include "LowpassDesign.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// One cascade from the command line. The defaults are replaced by parseCascade.
struct Cascade
{
  int factor = 0;
  double transBand = 0.0;
  double atten = 0.0;
  bool minimumPhase = true;
};

// Parses "factor:transBand:atten:min|linear"; false when it is malformed.
bool parseCascade(std::string_view text, Cascade& cascade)
{
  std::vector<std::string_view> fields;
  // Splits on every colon. The last field runs to the end, because substr clamps the npos-based
  // length; an empty field fails the number check.
  for (size_t start = 0;;)
  {
    const size_t colon = text.find(':', start);
    fields.push_back(text.substr(start, colon - start));
    if (colon == std::string_view::npos)
      break;
    start = colon + 1;
  }
  if (fields.size() != 4 || (fields[3] != "min" && fields[3] != "linear"))
    return false;
  // Succeeds only when the whole field parses, so trailing text such as "4x" is rejected.
  const auto number = [](std::string_view field, auto& value) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size();
  };
  cascade.minimumPhase = fields[3] == "min";
  // Accepts only powers of 2 from 2 to 16. For example, 12 & 11 is 8, so 12 is rejected, while 8 &
  // 7 is 0.
  return number(fields[0], cascade.factor) && number(fields[1], cascade.transBand) &&
         number(fields[2], cascade.atten) && cascade.factor >= 2 && cascade.factor <= 16 &&
         (cascade.factor & (cascade.factor - 1)) == 0;
}

// A double as an exact C++ literal.
std::string literal(double value)
{
  char text[64];
  // The hexadecimal to_chars form has no "0x", so the sign is taken off and written before the
  // prefix. For -0.5 this gives "-0x1p-1", and negative zero stays negative.
  const bool negative = std::signbit(value);
  const auto result =
      std::to_chars(text, text + sizeof(text), negative ? -value : value, std::chars_format::hex);
  return std::string(negative ? "-0x" : "0x") + std::string(text, result.ptr);
}

} // namespace

int main(int argc, char** argv)
{
  // Only the output path is required; without cascades the table written is empty.
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: r8brain_filter_table <output.cpp> factor:band:atten:min|linear...\n");
    return 2;
  }
  // Stage requirements of all cascades, each one once, in order of first appearance; the index f
  // names each taps array.
  std::vector<r8b::LowpassRequirement> needs;
  for (int i = 2; i < argc; ++i)
  {
    Cascade cascade;
    if (!parseCascade(argv[i], cascade))
    {
      std::fprintf(stderr, "r8brain_filter_table: malformed cascade \"%s\"\n", argv[i]);
      return 2;
    }
    for (const r8b::LowpassRequirement& need : r8b::cascadeRequirements(
             cascade.factor, cascade.transBand, cascade.atten, cascade.minimumPhase))
    {
      bool known = false;
      // Stages are equal only when all four fields compare equal, as findPrebuilt matches them in
      // the library.
      for (const r8b::LowpassRequirement& other : needs)
        known = known || (other.passEdge == need.passEdge && other.stopEdge == need.stopEdge &&
                          other.attenuation == need.attenuation &&
                          other.minimumPhase == need.minimumPhase);
      if (!known)
        needs.push_back(need);
    }
  }

  std::string source = "// Written by r8brain_filter_table when the library was built.\n"
                       "#include \"PrebuiltFilters.h\"\n\nnamespace r8b {\n\nnamespace {\n\n";
  std::string entries;
  for (size_t f = 0; f < needs.size(); ++f)
  {
    const r8b::LowpassRequirement& need = needs[f];
    const r8b::LowpassFilter filter = r8b::designLowpass(need);
    source += "const double taps" + std::to_string(f) + "[] = {\n";
    for (double tap : filter.taps)
      source += "    " + literal(tap) + ",\n";
    source += "};\n\n";
    entries += "    {" + literal(need.passEdge) + ", " + literal(need.stopEdge) + ", " +
               literal(need.attenuation) + ", " + (need.minimumPhase ? "true" : "false") + ", " +
               literal(filter.delay) + ", " + literal(filter.stopbandDb) + ", taps" +
               std::to_string(f) + ", " + std::to_string(filter.taps.size()) + "},\n";
  }
  // No array is written when there are no entries, since C++ has no empty array; prebuiltFilters()
  // then answers an empty span.
  if (!needs.empty())
    source += "const PrebuiltFilter filters[] = {\n" + entries + "};\n\n";
  source += "} // namespace\n\nstd::span<const PrebuiltFilter> prebuiltFilters()\n{\n  return ";
  source += needs.empty() ? "{};\n}\n\n" : "filters;\n}\n\n";
  source += "} // namespace r8b\n";

  // Binary mode keeps the newlines exactly as built.
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << source;
  out.close();
  // Checked after close(), so a failure while flushing also gives exit code 1.
  if (!out)
  {
    std::fprintf(stderr, "r8brain_filter_table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
