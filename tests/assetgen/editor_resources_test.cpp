// The editor's images and font as module resources, under the names the
// editor looks them up by: in this test's own module through the Windows
// calls, and inside the built VST3 module.
#include "PngImage.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace
{

struct Resource
{
  const char* file; // as the generator and the font package name it
  const char16_t* name; // the stored resource name
  const char16_t* type;
};

// Every name the editor loads, at 1x and with the "@2x" the image search adds at scale 2.
const Resource kResources[] = {
  {"vn_bg.png", u"\"VN_BG.PNG\"", u"PNG"},
  {"vn_bg@2x.png", u"\"VN_BG@2X.PNG\"", u"PNG"},
  {"vn_knob_128.png", u"\"VN_KNOB_128.PNG\"", u"PNG"},
  {"vn_knob_128@2x.png", u"\"VN_KNOB_128@2X.PNG\"", u"PNG"},
  {"vn_bar_switch.png", u"\"VN_BAR_SWITCH.PNG\"", u"PNG"},
  {"vn_bar_switch@2x.png", u"\"VN_BAR_SWITCH@2X.PNG\"", u"PNG"},
  {"vn_os_switch.png", u"\"VN_OS_SWITCH.PNG\"", u"PNG"},
  {"vn_os_switch@2x.png", u"\"VN_OS_SWITCH@2X.PNG\"", u"PNG"},
  {"vn_vu.png", u"\"VN_VU.PNG\"", u"PNG"},
  {"vn_vu@2x.png", u"\"VN_VU@2X.PNG\"", u"PNG"},
  {"Roboto-Regular.ttf", u"\"ROBOTO-REGULAR.TTF\"", u"TTF"},
};

std::string SourceBytes(const Resource& r)
{
  const std::string file = r.file;
  return FileBytes(file.ends_with(".ttf") ? std::string(VARNOOK_ROBOTO_REGULAR)
                                          : std::string(VARNOOK_EDITOR_IMAGE_DIR) + "/" + file);
}

TEST(EditorResources, EveryImageAndTheFontAreFoundByTheirStoredNames)
{
  const HMODULE self = GetModuleHandleW(nullptr);
  for (const Resource& r : kResources)
  {
    HRSRC info = FindResourceW(self, r.name, r.type);
    ASSERT_NE(info, nullptr) << r.file;
    const void* data = LockResource(LoadResource(self, info));
    ASSERT_NE(data, nullptr) << r.file;
    const std::string bytes(static_cast<const char*>(data), SizeofResource(self, info));
    const std::string expected = SourceBytes(r);
    ASSERT_GT(expected.size(), 8u) << r.file;
    EXPECT_EQ(bytes, expected) << r.file;
  }
}

TEST(EditorResources, TheVst3ModuleCarriesEveryImageAndTheFontUnderTheirNames)
{
  const std::string module = FileBytes(VARNOOK_VST3_MODULE);
  ASSERT_FALSE(module.empty());
  for (const Resource& r : kResources)
  {
    const std::string bytes = SourceBytes(r);
    ASSERT_FALSE(bytes.empty()) << r.file;
    EXPECT_NE(std::search(module.begin(), module.end(), std::boyer_moore_horspool_searcher(bytes.begin(), bytes.end())),
              module.end())
      << r.file << " is not in the module";
    const std::u16string name = r.name;
    const std::string nameBytes(reinterpret_cast<const char*>(name.c_str()), (name.size() + 1) * sizeof(char16_t));
    EXPECT_NE(module.find(nameBytes), std::string::npos) << r.file << " has no resource name in the module";
  }
}

} // namespace
