// gdi32's fonts: memory fonts, logical fonts mapped to faces, enumeration and reading font bytes back.
#include <windows.h>

#include "FontFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Packs a tag with its first character in the low byte, the order GetFontData expects for table
// tags; "head" puts 'h' in bits 0–7.
constexpr DWORD Tag(const char (&t)[5]) {
  return static_cast<DWORD>(t[0]) | (static_cast<DWORD>(t[1]) << 8) | (static_cast<DWORD>(t[2]) << 16) |
         (static_cast<DWORD>(t[3]) << 24);
}

// Memory fonts installed for one test.
class MemoryFonts {
 public:
  // Installs the bytes and keeps the handle for removal; count, when given, receives the number of
  // fonts installed.
  HANDLE Add(std::vector<uint8_t> bytes, DWORD* count = nullptr) {
    DWORD fonts = 0;
    HANDLE h = AddFontMemResourceEx(bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &fonts);
    if (h) mHandles.push_back(h);
    if (count) *count = fonts;
    return h;
  }
  ~MemoryFonts() {
    // Every font added through this object is removed when it goes out of scope.
    for (HANDLE h : mHandles) RemoveFontMemResourceEx(h);
  }

 private:
  std::vector<HANDLE> mHandles;
};

LOGFONTW Logical(const char16_t* face, LONG weight = FW_NORMAL, bool italic = false) {
  // The value-initialised LOGFONTW keeps lfFaceName zero after the copied name, so the name is
  // terminated.
  LOGFONTW lf{};
  lf.lfWeight = weight;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  std::u16string name(face);
  std::copy(name.begin(), name.end(), lf.lfFaceName);
  return lf;
}

// A memory DC with a font of the logical description selected.
struct SelectedFont {
  // font is created before dc, in declaration order, and is then selected into the DC.
  explicit SelectedFont(const LOGFONTW& lf) : font(CreateFontIndirectW(&lf)), dc(CreateCompatibleDC(nullptr)) {
    previous = SelectObject(dc, font);
  }
  ~SelectedFont() {
    // The previous font is restored first, so the font is no longer selected when the DC and font
    // are deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(font);
  }
  std::u16string Face() const {
    WCHAR name[64] = {};
    return GetTextFaceW(dc, 64, name) > 0 ? std::u16string(name) : u"";
  }
  std::vector<uint8_t> Data(DWORD table) const {
    // Table 0 means the whole font file. The first call only asks the size, and GDI_ERROR gives an
    // empty vector.
    const DWORD size = GetFontData(dc, table, 0, nullptr, 0);
    if (size == GDI_ERROR) return {};
    std::vector<uint8_t> bytes(size);
    // A short second read also yields an empty vector.
    return GetFontData(dc, table, 0, bytes.data(), size) == size ? bytes : std::vector<uint8_t>{};
  }

  HFONT font;
  HDC dc;
  HGDIOBJ previous = nullptr;
};

}  // namespace

TEST(FontsTest, LogicalFontsMapToTheClosestFaceOfTheirFamily) {
  MemoryFonts memory;
  const auto light = fontfiles::Roboto("Roboto-Light.ttf");
  const auto lightItalic = fontfiles::Roboto("Roboto-LightItalic.ttf");
  ASSERT_NE(memory.Add(light), nullptr);
  ASSERT_NE(memory.Add(lightItalic), nullptr);

  // Each case gives the face that should be picked and the bytes of its file. With only Light and
  // Light Italic installed from memory, a bold italic request still picks Light Italic.
  const struct {
    const char16_t* face;
    LONG weight;
    bool italic;
    const char16_t* family;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {u"Roboto Light", FW_NORMAL, false, u"Roboto Light", light},
      {u"roboto light", FW_BOLD, true, u"Roboto Light", lightItalic},  // names match without case
      {u"Roboto", FW_BOLD, false, u"Roboto", fontfiles::Roboto("Roboto-Bold.ttf")},
      {u"Roboto", FW_DONTCARE, true, u"Roboto", fontfiles::Roboto("Roboto-Italic.ttf")},
      {u"No Such Family", FW_NORMAL, false, u"DejaVu Sans", fontfiles::ReadBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)));
    const SelectedFont selected(Logical(c.face, c.weight, c.italic));
    ASSERT_NE(selected.previous, nullptr);
    EXPECT_EQ(selected.Face(), c.family);
    EXPECT_EQ(selected.Data(0), c.bytes);
    // Single fonts have no collection to read.
    EXPECT_EQ(GetFontData(selected.dc, Tag("ttcf"), 0, nullptr, 0), GDI_ERROR);  // no collection
  }
}

TEST(FontsTest, RemovedMemoryFontsNoLongerMap) {
  // The font is selected before the memory font exists; Face() asks again on each call.
  const SelectedFont selected(Logical(u"Roboto Light"));
  HANDLE installed = nullptr;
  {
    MemoryFonts memory;
    DWORD count = 0;
    installed = memory.Add(fontfiles::Roboto("Roboto-Light.ttf"), &count);
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(selected.Face(), u"Roboto Light");
  }
  // After the memory font is removed, the same selection falls back to DejaVu Sans.
  EXPECT_EQ(selected.Face(), u"DejaVu Sans");
  // The handle was already removed by the destructor, so removing it again fails.
  EXPECT_FALSE(RemoveFontMemResourceEx(installed));

  const std::vector<uint8_t> junk(64, 0x5A);
  DWORD count = 0;
  // Bytes that are not a font and a null pointer are both rejected.
  EXPECT_EQ(AddFontMemResourceEx(const_cast<uint8_t*>(junk.data()), 64, nullptr, &count), nullptr);
  EXPECT_EQ(AddFontMemResourceEx(nullptr, 64, nullptr, &count), nullptr);
}

TEST(FontsTest, FontDataReadsTablesFacesAndCollectionsWithinTheirBounds) {
  const auto light = fontfiles::Roboto("Roboto-Light.ttf");
  const auto lightItalic = fontfiles::Roboto("Roboto-LightItalic.ttf");
  const auto collection = fontfiles::MakeCollection({light, lightItalic});
  MemoryFonts memory;
  DWORD faces = 0;
  ASSERT_NE(memory.Add(collection, &faces), nullptr);
  // The collection reports two installed faces.
  EXPECT_EQ(faces, 2u);

  const SelectedFont italic(Logical(u"Roboto Light", FW_NORMAL, true));
  const std::vector<uint8_t> whole = italic.Data(Tag("ttcf"));
  EXPECT_EQ(whole, collection);
  // The face alone starts at its table directory; its offsets still count from the collection's start.
  const size_t faceStart = fontfiles::Get32(&collection[16]);
  EXPECT_EQ(italic.Data(0), std::vector<uint8_t>(collection.begin() + static_cast<std::ptrdiff_t>(faceStart), collection.end()));
  const std::vector<uint8_t> head = italic.Data(Tag("head"));
  const size_t italicHead = fontfiles::TableOffset(lightItalic, "head");
  EXPECT_EQ(head, std::vector<uint8_t>(lightItalic.begin() + static_cast<std::ptrdiff_t>(italicHead),
                                       lightItalic.begin() + static_cast<std::ptrdiff_t>(italicHead + 54)));

  // Sizes, offsets and short buffers.
  const DWORD size = GetFontData(italic.dc, Tag("head"), 0, nullptr, 0);
  // Roboto's head table is 54 bytes.
  EXPECT_EQ(size, 54u);
  // From offset 50, 4 bytes remain; offset 55 lies past the table, so the read fails.
  EXPECT_EQ(GetFontData(italic.dc, Tag("head"), 50, nullptr, 0), 4u);
  EXPECT_EQ(GetFontData(italic.dc, Tag("head"), 55, nullptr, 0), GDI_ERROR);
  uint8_t part[8] = {};
  EXPECT_EQ(GetFontData(italic.dc, Tag("head"), 4, part, sizeof(part)), sizeof(part));
  EXPECT_EQ(std::memcmp(part, head.data() + 4, sizeof(part)), 0);
  EXPECT_EQ(GetFontData(italic.dc, Tag("zzzz"), 0, nullptr, 0), GDI_ERROR);
}

TEST(FontsTest, TablesOutsideTheFileAreNotRead) {
  // A table record pointing past the end: the font still installs, the table does not read.
  auto light = fontfiles::Roboto("Roboto-Light.ttf");
  const size_t count = fontfiles::Get16(&light[4]);
  size_t record = 0;
  for (size_t i = 0; i < count; i++)
    if (std::memcmp(&light[12 + 16 * i], "DSIG", 4) == 0 || std::memcmp(&light[12 + 16 * i], "post", 4) == 0) record = 12 + 16 * i;
  ASSERT_NE(record, 0u);
  char tag[5] = {};
  std::memcpy(tag, &light[record], 4);
  // The record's length field (+12) is made so large that the table would end past the file.
  fontfiles::Put32(light, record + 12, 0x7FFFFFF0);
  MemoryFonts memory;
  ASSERT_NE(memory.Add(light), nullptr);
  const SelectedFont selected(Logical(u"Roboto Light"));
  EXPECT_EQ(GetFontData(selected.dc, Tag(tag), 0, nullptr, 0), GDI_ERROR);
  // The whole file still reads, at the damaged file's size.
  EXPECT_EQ(selected.Data(0).size(), light.size());
}

TEST(FontsTest, EnumerationListsInstalledFamiliesButNotMemoryFonts) {
  MemoryFonts memory;
  ASSERT_NE(memory.Add(fontfiles::Roboto("Roboto-Light.ttf")), nullptr);
  const HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  struct Seen {
    std::vector<std::u16string> families, styles;
    std::vector<LONG> weights;
  };
  const auto list = [screen](const char16_t* face) {
    LOGFONTW lf = Logical(face);
    Seen seen;
    // The callback is given ENUMLOGFONTEXW data, so the cast reads elfStyle. Each call appends the
    // family, style and weight.
    EnumFontFamiliesExW(screen, &lf, [](const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM param) {
          auto* out = reinterpret_cast<Seen*>(param);
          const auto* full = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
          out->families.emplace_back(font->lfFaceName);
          out->styles.emplace_back(full->elfStyle);
          out->weights.push_back(metrics->tmWeight);
          EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
          return 1;
        }, reinterpret_cast<LPARAM>(&seen), 0);
    return seen;
  };
  // The upper-case name still finds Roboto, with four styles.
  const Seen roboto = list(u"ROBOTO");
  EXPECT_EQ(roboto.styles, (std::vector<std::u16string>{u"Regular", u"Bold", u"Italic", u"Bold Italic"}));
  EXPECT_EQ(roboto.weights, (std::vector<LONG>{400, 700, 400, 700}));
  // The memory-installed Roboto Light does not enumerate.
  EXPECT_TRUE(list(u"Roboto Light").families.empty());
  // An empty face lists one entry per family.
  const Seen all = list(u"");
  EXPECT_EQ(all.families, (std::vector<std::u16string>{u"Roboto", u"DejaVu Sans"}));

  // A callback answering 0 stops the enumeration and is the answer.
  LOGFONTW lf = Logical(u"Roboto");
  int calls = 0;
  // Returning 0 from the first call stops the enumeration and becomes its result.
  EXPECT_EQ(EnumFontFamiliesExW(screen, &lf, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM p) {
              ++*reinterpret_cast<int*>(p);
              return 0;
            }, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST(FontsTest, FontObjectsAndDeviceContexts) {
  // A face name filling its whole field comes back terminated.
  LOGFONTW lf = Logical(u"");
  // All 32 name characters are 'R', so the name has no terminator.
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'R');
  lf.lfHeight = -17;
  const HFONT font = CreateFontIndirectW(&lf);
  ASSERT_NE(font, nullptr);
  LOGFONTW back{};
  // A null buffer asks for the size of the object.
  EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
  EXPECT_EQ(GetObjectW(font, sizeof(back), &back), static_cast<int>(sizeof(LOGFONTW)));
  EXPECT_EQ(back.lfHeight, -17);
  // The name comes back cut to 31 characters plus a terminator.
  EXPECT_EQ(back.lfFaceName[LF_FACESIZE - 1], 0);
  EXPECT_EQ(std::u16string(back.lfFaceName), std::u16string(LF_FACESIZE - 1, u'R'));

  // A fresh DC has the stock system font, which has no font data.
  const HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  WCHAR name[64] = {};
  // The count includes the terminator: "System" is 6 characters and gives 7.
  EXPECT_EQ(GetTextFaceW(dc, 64, name), 7);
  EXPECT_EQ(std::u16string(name), u"System");
  EXPECT_EQ(GetFontData(dc, 0, 0, nullptr, 0), GDI_ERROR);
  const HGDIOBJ stock = SelectObject(dc, font);
  ASSERT_NE(stock, nullptr);
  // SelectObject returns the object it replaced.
  EXPECT_EQ(SelectObject(dc, stock), font);

  // A short buffer gets a terminated start of the face name.
  const HFONT roboto = CreateFontIndirectW(&(lf = Logical(u"Roboto")));
  SelectObject(dc, roboto);
  EXPECT_EQ(GetTextFaceW(dc, 0, nullptr), 7);
  WCHAR shortName[4] = {u'x', u'x', u'x', u'x'};
  // A 4-unit buffer gets "Rob" and its terminator, and the call returns 4.
  EXPECT_EQ(GetTextFaceW(dc, 4, shortName), 4);
  EXPECT_EQ(std::u16string(shortName), u"Rob");
  SelectObject(dc, stock);

  // A memory DC cannot be released; it is deleted, and only once.
  EXPECT_FALSE(ReleaseDC(nullptr, dc));  // a memory DC is deleted, not released
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  const HDC screen = GetDC(nullptr);
  // The screen DC is released, not deleted.
  EXPECT_FALSE(DeleteDC(screen));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);

  EXPECT_TRUE(DeleteObject(roboto));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font));
  // A deleted font no longer answers GetObjectW or selects.
  EXPECT_EQ(GetObjectW(font, sizeof(back), &back), 0);
  EXPECT_EQ(SelectObject(screen, font), nullptr);
}
