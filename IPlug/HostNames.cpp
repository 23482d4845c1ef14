/*
 * Maps the name a host gives itself to a HostId. It lower-cases a bounded copy of the name, then
 * searches that copy for each table text in turn. The first text found anywhere in the name
 * decides the id, so table order matters wherever one text contains another.
 */
#include "HostNames.h"

#include "AsciiCase.h"

#include <cstring>

namespace iplug
{

namespace
{

// One table row: a lower-case text searched for as a substring, and the id it yields.
struct HostEntry
{
  const char* text;
  HostId id;
};

// Tried in this order: earlier entries win where texts overlap
// ("wavelab elements" before "wavelab", "live" before everything after it).
constexpr HostEntry kHosts[] = {
  {"reaper", 1},          {"protools", 2},         {"cubase", 3},
  {"nuendo", 4},          {"cakewalk", 5},         {"vegas", 6},
  {"fruity", 7},          {"samplitude", 8},       {"live", 9},
  {"tracktion", 10},      {"ntracks", 11},         {"melodyne", 12},
  {"vstmanlib", 13},      {"aulab", 14},           {"forte", 15},
  {"chainer", 16},        {"audition", 17},        {"orion", 18},
  {"bias", 19},           {"sawstudio", 20},       {"logic", 21},
  {"garageband", 22},     {"digital", 23},         {"audiomulch", 25},
  {"presonus", 26},       {"vst3plugintesthost", 27}, {"ardour", 28},
  {"renoise", 29},        {"openmpt", 30},         {"wavelab elements", 32},
  {"wavelab", 31},        {"twistedwave", 33},     {"bitwig studio", 34},
  {"reason", 36},         {"gwvst", 37},           {"waveform", 38},
  {"audacity", 39},       {"acoustica", 40},       {"plugindoctor", 41},
  {"izotope rx", 42},     {"savihost", 43},        {"blue cat's vst host", 44},
  {"mixbus", 45},         {"standalone", 24},      {"www", 35},
};

// Working copy size: 255 bytes of name and a NUL.
constexpr int kNameBufferSize = 256;

} // namespace

HostId LookUpHostId(const char* name)
{
  char lower[kNameBufferSize];
  int n = 0;
  if (name)
  {
    // Copying stops at 255 bytes or at the name's NUL, whichever comes first. A null name leaves n
    // at 0, so the empty text is searched; it contains none of the non-empty entry texts, and the
    // answer is 0.
    for (; n < kNameBufferSize - 1 && name[n]; ++n)
      lower[n] = ToLowerAscii(name[n]);
  }
  lower[n] = '\0';

  for (const HostEntry& entry : kHosts)
  {
    // This is a substring test, not an equality test. A name that merely contains "standalone"
    // yields 24, unless a text from an earlier row also occurs in it.
    if (std::strstr(lower, entry.text))
      return entry.id;
  }
  return 0;
}

} // namespace iplug
