/*
 * Checks how host names map to numeric host ids and how a plugin records the host it is told
 * about, including the version text built from a packed version number.
 */
#include "HostNames.h"
#include "IPlugAPIBase.h"
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <string>

namespace iplug
{
namespace
{

TEST(HostNames, LookUpMatchesTheTableInOrder)
{
  // Unknown, empty and null names all give 0, and the WaveLab rows show the more specific name
  // reaching its own id.
  const struct
  {
    const char* name;
    HostId id;
  } cases[] = {
    {"REAPER", 1},
    {"Cubase 13", 3},
    {"WaveLab Elements 12", 32},
    {"WaveLab 11", 31},
    {"Ableton Live 12", 9},
    {"Studio One", 0},
    {"FL Studio Fruity Wrapper", 7},
    {"Blue Cat's VST Host", 44},
    {"Standalone", 24},
    {"", 0},
    {nullptr, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LookUpHostId(c.name), c.id) << (c.name ? c.name : "(null)");
}

TEST(HostNames, OnlyTheFirst255BytesOfAHostNameAreMatched)
{
  const std::string padding(250, 'x');
  // 250 bytes of padding plus reaper makes 256, so the name's end falls past the 255 bytes
  // compared; with 249 it fits, and the lower-case text still finds id 1.
  EXPECT_EQ(LookUpHostId((padding + "reaper").c_str()), 0);
  EXPECT_EQ(LookUpHostId((padding.substr(0, 249) + "reaper").c_str()), 1);
}

TEST(HostNames, SetHostNamesTheHostOnce)
{
  TestPlug plug(kAPIVST3);
  // -1 marks that SetHost has not been called yet.
  EXPECT_EQ(plug.GetHost(), -1) << "before a host is named";
  EXPECT_STREQ(plug.GetHostName(), "");

  plug.SetHost("Cubase 13", 133635);
  EXPECT_EQ(plug.GetHost(), 3);
  EXPECT_EQ(plug.GetHostVersion(), 133635);
  EXPECT_STREQ(plug.GetHostName(), "Cubase 13");

  HeapString version;
  IPlugAPIBase::GetHostVersionText(133635, version);
  // 133635 is 0x20A03, whose bytes 2, 0x0A and 3 read as v2.10.3.
  EXPECT_STREQ(version.Get(), "v2.10.3");
}

} // namespace
} // namespace iplug
