/*
 * Exercises the Windows font loader: loading installed families by style, installing fonts from
 * memory, module resources and files, and reading the face bytes back through GetFontData.
 * EditorFonts stands for one open editor. The installed-font and text-entry caches live while any
 * such user exists and are emptied when the last one leaves. InstalledCount and TextEntryCount
 * lock each cache before reading its size. Further tests feed in truncated, bit-flipped and
 * malformed bytes, load font collections, and load the same font from several threads at once.
 */
#include "FontFiles.h"
#include "backend/FontFaceInfo.h"
#include "platform/InstalledFontCache.h"
#include "platform/PlatformFontCache.h"
#include "platform/WinFontLoader.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace iplug::igraphics;

namespace
{

// One editor window using the window's font caches for its lifetime.
struct EditorFonts
{
  // The add in the constructor and the remove in the destructor keep the cache user count balanced
  // over the object's scope.
  EditorFonts() { WinFontLoader::AddCacheUsers(); }
  ~EditorFonts() { WinFontLoader::RemoveCacheUsers(); }
};

int InstalledCount()
{
  // The guard holds the cache lock while Size is read, since other threads may be loading fonts.
  ResourceCache<InstalledFont>::Guard lock(InstalledFontCache());
  return InstalledFontCache().Size();
}

int TextEntryCount()
{
  ResourceCache<TextEntryFont>::Guard lock(PlatformFontCache());
  return PlatformFontCache().Size();
}

// Whether Windows resolves the family to a font of that name, enumerated or not.
bool Resolves(const char* family)
{
  // Asks for a normal-weight upright face; a handle means Windows matched some font, and it is
  // deleted at once because only the success matters.
  HFONT font = WinFontLoader::CreateFontByFamily(family, FW_NORMAL, false, false, DEFAULT_QUALITY, false);
  if (font)
    DeleteObject(font);
  return font != nullptr;
}

std::unique_ptr<WinFont> FromMemory(const char* id, const std::vector<uint8_t>& bytes)
{
  // Ownership of the returned font moves to the unique_ptr, and a null result stays null.
  return std::unique_ptr<WinFont>(WinFontLoader::LoadFontFromMemory(id, bytes.data(), static_cast<int>(bytes.size())));
}

} // namespace

TEST(WinFontTest, SystemFontsLoadByFamilyAndStyle)
{
  const struct
  {
    int style;
    const char* styleName;
    const char* file;
  } cases[] = {{0, "Regular", "Roboto-Regular.ttf"}, {1, "Bold", "Roboto-Bold.ttf"}, {2, "Italic", "Roboto-Italic.ttf"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.styleName);
    std::unique_ptr<WinFont> font(WinFontLoader::LoadSystemFont("id", "Roboto", c.style));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsSystem());
    EXPECT_STREQ(font->GetStyleName(), c.styleName);
    EXPECT_NE(font->GetFontHandle(), nullptr);
    const std::unique_ptr<FontFaceData> data = font->GetFontData();
    ASSERT_TRUE(data->IsUsable());
    // The bytes handed on must equal the whole font file.
    EXPECT_EQ(std::vector<uint8_t>(data->bytes.Get(), data->bytes.Get() + data->bytes.GetSize()), fontfiles::Roboto(c.file));
    EXPECT_EQ(data->faceIndex, 0);
    EXPECT_STREQ(data->info.GetFamily(), "Roboto");
    EXPECT_STREQ(data->info.GetStyle(), c.styleName);
  }

  // Families that are not installed, or that no face-name field holds.
  for (const char* family : {"Roboto Light", "No Such Family", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"})
    EXPECT_EQ(WinFontLoader::LoadSystemFont("id", family, 0), nullptr) << family;
  // A null family returns null instead of failing.
  EXPECT_EQ(WinFontLoader::LoadSystemFont("id", nullptr, 0), nullptr);
}

TEST(WinFontTest, MemoryFontsAreInstalledForFaceZerosFamily)
{
  EditorFonts editor;
  const std::vector<uint8_t> light = fontfiles::Roboto("Roboto-Light.ttf");
  std::unique_ptr<WinFont> font = FromMemory("Roboto-Light", light);
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->IsSystem());
  // A memory font reports an empty style name.
  EXPECT_STREQ(font->GetStyleName(), "");
  // Each successful memory load adds one entry to the installed-font cache.
  EXPECT_EQ(InstalledCount(), 1);
  const std::unique_ptr<FontFaceData> data = font->GetFontData();
  ASSERT_TRUE(data->IsUsable());
  EXPECT_EQ(data->bytes.GetSize(), static_cast<int32_t>(light.size()));
  EXPECT_STREQ(data->info.GetFamily(), "Roboto Light");
  // Installed from memory, the family works without being enumerated.
  EXPECT_EQ(WinFontLoader::LoadSystemFont("id", "Roboto Light", 0), nullptr);
  EXPECT_TRUE(Resolves("Roboto Light"));
}

TEST(WinFontTest, BytesThatAreNoUsableFaceInstallNothing)
{
  EditorFonts editor;
  std::vector<uint8_t> flat = fontfiles::Roboto("Roboto-Light.ttf");
  // The assert stops the test if the table is not found, so the edit below is sure to land in
  // hhea.
  const size_t hhea = fontfiles::TableOffset(flat, "hhea");
  ASSERT_NE(hhea, 0u);
  // Ascender equal to descender: a face of no height.
  flat[hhea + 6] = flat[hhea + 4];
  flat[hhea + 7] = flat[hhea + 5];
  // A buffer of one repeated byte, which is no font at all.
  const std::vector<uint8_t> junk(4096, 0x41);
  for (const std::vector<uint8_t>* bytes : {static_cast<const std::vector<uint8_t>*>(&flat), &junk})
    EXPECT_EQ(FromMemory("bad", *bytes), nullptr);
  // A null pointer or a zero size is refused before any bytes are read.
  EXPECT_EQ(WinFontLoader::LoadFontFromMemory("bad", nullptr, 100), nullptr);
  EXPECT_EQ(WinFontLoader::LoadFontFromMemory("bad", junk.data(), 0), nullptr);
  EXPECT_EQ(InstalledCount(), 0);
  // Nothing was installed, so the family does not resolve.
  EXPECT_FALSE(Resolves("Roboto Light"));
}

TEST(WinFontTest, FacesOfACollectionAreReadWithTheCollectionAsOffsetBase)
{
  EditorFonts editor;
  const std::vector<uint8_t> italicFile = fontfiles::Roboto("Roboto-LightItalic.ttf");
  // The collection holds Light as face 0 and Light Italic as face 1.
  const std::vector<uint8_t> collection = fontfiles::MakeCollection({fontfiles::Roboto("Roboto-Light.ttf"), italicFile});
  std::unique_ptr<WinFont> regular = FromMemory("Roboto-Light", collection);
  ASSERT_NE(regular, nullptr);

  // Asks Windows for the italic of the installed family, which is face 1 of the collection.
  HFONT italicFont = WinFontLoader::CreateFontByFamily("Roboto Light", FW_NORMAL, true, false, DEFAULT_QUALITY, false);
  ASSERT_NE(italicFont, nullptr);
  const WinFont italic(italicFont, "Italic", false);

  // Reading the italic file on its own gives the ascender that face 1 of the collection must
  // match.
  const FontFaceInfo italicAlone(italicFile.data(), italicFile.size(), 0);
  const struct
  {
    const WinFont* font;
    int faceIndex;
    const char* style;
    int16_t ascender;
  } cases[] = {{regular.get(), 0, "Regular", 1900}, {&italic, 1, "Italic", italicAlone.GetAscender()}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.style);
    const std::unique_ptr<FontFaceData> data = c.font->GetFontData();
    ASSERT_TRUE(data->IsUsable());
    // Both faces hand on the whole collection, and faceIndex selects the face inside it.
    EXPECT_EQ(std::vector<uint8_t>(data->bytes.Get(), data->bytes.Get() + data->bytes.GetSize()), collection);
    EXPECT_EQ(data->faceIndex, c.faceIndex);
    EXPECT_STREQ(data->info.GetFamily(), "Roboto Light");
    EXPECT_STREQ(data->info.GetStyle(), c.style);
    // Matching the standalone ascender shows that face 1's tables were found with offsets counted
    // from the start of the collection.
    EXPECT_EQ(data->info.GetAscender(), c.ascender);
    EXPECT_EQ(data->info.GetUnitsPerEm(), 2048);
  }
}

TEST(WinFontTest, WindowFontCachesLiveWhileAnEditorDoes)
{
  const std::vector<uint8_t> light = fontfiles::Roboto("Roboto-Light.ttf");
  const auto openAndLoad = [&] {
    std::unique_ptr<WinFont> font = FromMemory("Roboto-Light", light);
    ASSERT_NE(font, nullptr);
    // Caching a text-entry font under an id that is already cached keeps the existing copy.
    WinFontLoader::CacheTextEntryFont("Roboto-Light", font.get());
  };
  {
    EditorFonts first;
    openAndLoad();
    EXPECT_EQ(InstalledCount(), 1);
    EXPECT_EQ(TextEntryCount(), 1);
    {
      // A second editor installs the font once more; the text-entry copy is found.
      EditorFonts second;
      openAndLoad();
      // Each load installs again, so the count rises to 2 while the text-entry cache keeps one
      // copy.
      EXPECT_EQ(InstalledCount(), 2);
      EXPECT_EQ(TextEntryCount(), 1);
    }
    // The inner editor leaving uninstalls nothing while the outer one is still open.
    EXPECT_EQ(InstalledCount(), 2);

    // The text-entry copy outlives the platform font it was made from.
    ResourceCache<TextEntryFont>::Guard lock(PlatformFontCache());
    const TextEntryFont* copy = PlatformFontCache().Find("Roboto-Light", 1.0);
    ASSERT_NE(copy, nullptr);
    LOGFONTW described{};
    // GetObjectW fills the whole LOGFONTW, which shows the copy's handle is still valid.
    EXPECT_EQ(GetObjectW(copy->Get(), sizeof(described), &described), static_cast<int>(sizeof(described)));
    EXPECT_EQ(std::u16string(described.lfFaceName), u"Roboto Light");
  }
  // The last editor leaving uninstalls the fonts and deletes the copies.
  EXPECT_EQ(InstalledCount(), 0);
  EXPECT_EQ(TextEntryCount(), 0);
  EXPECT_FALSE(Resolves("Roboto Light"));

  // A new editor after the last one left starts with empty caches and fills them again.
  EditorFonts again;
  openAndLoad();
  EXPECT_EQ(InstalledCount(), 1);
  EXPECT_EQ(TextEntryCount(), 1);
}

TEST(WinFontTest, FontsLoadFromModuleResourcesAndFiles)
{
  EditorFonts editor;
  const HMODULE module = GetModuleHandleW(nullptr);
  const struct
  {
    const char* name;
    bool loads;
  } cases[] = {
    {"roboto-light.ttf", true},         // the module's resource, without regard to case
    {VARNOOK_ROBOTO_LIGHT_TTF, true},   // a file, mapped
    {"/no/such/font.ttf", false},
    {VARNOOK_EMPTY_FILE, false},        // a file that cannot be mapped
    {"/usr/share/fonts", false},        // a folder
    {"", false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WinFont> font(WinFontLoader::LoadFontFromFileOrResource("Roboto-Light", c.name, module));
    EXPECT_EQ(font != nullptr, c.loads);
    if (font)
    {
      EXPECT_STREQ(font->GetFontData()->info.GetFamily(), "Roboto Light");
    }
  }
  // Two of the six names load, so two installs are expected.
  EXPECT_EQ(InstalledCount(), 2);
}

TEST(WinFontTest, EditorsOnSeveralThreadsLoadTheSameFont)
{
  const HMODULE module = GetModuleHandleW(nullptr);
  // Keeps the caches alive after every thread's editor leaves, so the counts can still be read
  // after the joins.
  EditorFonts keeper;
  std::atomic<int> usable{0};
  std::vector<std::thread> threads;
  constexpr int kThreads = 6, kRounds = 4;
  for (int t = 0; t < kThreads; t++)
    threads.emplace_back([&] {
      for (int round = 0; round < kRounds; round++)
      {
        EditorFonts editor;
        // Every thread loads the same resource under the same id at the same time.
        std::unique_ptr<WinFont> font(WinFontLoader::LoadFontFromFileOrResource("Roboto-Light", "Roboto-Light.ttf", module));
        if (!font)
          continue;
        WinFontLoader::CacheTextEntryFont("Roboto-Light", font.get());
        if (font->GetFontData()->IsUsable())
          usable++;
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(usable.load(), kThreads * kRounds);
  // 6 threads times 4 rounds gives 24 installs, while caching every text-entry font under one id
  // leaves a single copy.
  EXPECT_EQ(InstalledCount(), kThreads * kRounds);
  EXPECT_EQ(TextEntryCount(), 1);
}

TEST(WinFontTest, DamagedFontBytesLoadSafely)
{
  EditorFonts editor;
  const std::vector<uint8_t> light = fontfiles::Roboto("Roboto-Light.ttf");
  ASSERT_GT(light.size(), 1000u);
  std::vector<std::vector<uint8_t>> copies;
  // Truncated copies range from 4 bytes up to one byte short of the full file.
  for (size_t size : {size_t{4}, size_t{12}, size_t{100}, size_t{300}, light.size() / 3, light.size() - 1})
    copies.emplace_back(light.begin(), light.begin() + static_cast<std::ptrdiff_t>(size));
  std::mt19937 random(20261212);
  // The table directory is the 12-byte header plus 16 bytes per table, where the table count is
  // the 16-bit value at offset 4.
  const size_t header = 12 + 16 * fontfiles::Get16(&light[4]);
  for (int i = 0; i < 40; i++)
  {
    std::vector<uint8_t> flipped = light;
    // Most flips land in the directory and the tables it points to first.
    for (int f = 0; f < 4; f++)
    {
      // Odd rounds flip bits only inside the directory, and even rounds flip them anywhere in the
      // file.
      const size_t at = random() % (i % 2 ? header : flipped.size());
      // Each flip toggles one random bit of the chosen byte.
      flipped[at] ^= static_cast<uint8_t>(1u << (random() % 8));
    }
    copies.push_back(std::move(flipped));
  }
  std::vector<const std::vector<uint8_t>*> loaded;
  for (const std::vector<uint8_t>& bytes : copies)
  {
    std::unique_ptr<WinFont> font = FromMemory("damaged", bytes);
    if (!font)
      continue;
    // Only copies that loaded are recorded, so the check below compares against fonts the loader
    // accepted.
    loaded.push_back(&bytes);
    WinFontLoader::CacheTextEntryFont("damaged", font.get());
    // What the reader hands on is one of the fonts loaded so far (the family may map to an
    // earlier copy), whole, or nothing.
    const std::unique_ptr<FontFaceData> data = font->GetFontData();
    const auto isLoadedFont = [&](const std::vector<uint8_t>* copy) {
      return data->bytes.GetSize() == static_cast<int32_t>(copy->size()) &&
             std::memcmp(data->bytes.Get(), copy->data(), copy->size()) == 0;
    };
    if (data->bytes.GetSize() > 0)
      EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), isLoadedFont)) << data->bytes.GetSize() << " bytes";
    if (data->IsUsable())
      EXPECT_EQ(data->faceIndex, 0);
  }
  // The 4-byte copy is too short to be a font.
  EXPECT_EQ(FromMemory("damaged", copies[0]), nullptr);
}
