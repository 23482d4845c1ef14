// gdi32's fonts: fonts installed from memory (FreeType reads their faces),
// a small set of system fonts read from Debian's font files, logical fonts
// mapped to the best face of their family, and a face's bytes read back.
#include <windows.h>

#include "Fonts.h"
#include "Utf.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace win32standin::detail {
namespace {

// One face of a font file.
struct Face {
  std::u16string family;   // name id 1
  std::u16string style;    // name id 2
  LONG weight = FW_NORMAL;
  bool italic = false;
  std::size_t offset = 0;  // its table directory in the file
};

// A font file or collection with its faces.
struct FontFile {
  std::vector<std::uint8_t> bytes;
  bool collection = false;
  std::vector<Face> faces;
};

// A logical font.
struct FontObject {
  LOGFONTW logFont{};
};

// The system's fonts, found by path: Roboto, and DejaVu Sans, the face that
// stands in for families that are not installed.
constexpr const char* kSystemFontFiles[] = {
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Italic.ttf",
    "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-BoldItalic.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr char16_t kSubstituteFamily[] = u"DejaVu Sans";

struct FontState {
  std::mutex mutex;  // guards everything below
  FT_Library library = nullptr;
  std::vector<std::unique_ptr<FontFile>> memory;  // installed from memory, in order
  std::vector<std::unique_ptr<FontFile>> system;
  bool systemRead = false;
  std::map<HGDIOBJ, std::unique_ptr<FontObject>> fonts;
};

// Never destroyed, so font handles may still be removed from static destructors.
FontState& Fonts() {
  static FontState* state = new FontState;
  return *state;
}

FontObject& StockFont() {
  static FontObject stock = [] {
    FontObject font;
    font.logFont.lfWeight = FW_BOLD;
    std::memcpy(font.logFont.lfFaceName, u"System", sizeof(u"System"));
    return font;
  }();
  return stock;
}

std::uint32_t U32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

// A name of the face: Windows Unicode (US English first), then Macintosh Roman.
std::u16string SfntName(FT_Face face, FT_UShort nameId) {
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  int bestRank = 0;
  std::u16string best;
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId) continue;
    int rank = 0;
    if (name.platform_id == TT_PLATFORM_MICROSOFT && name.encoding_id == TT_MS_ID_UNICODE_CS)
      rank = name.language_id == 0x409 ? 3 : 2;
    else if (name.platform_id == TT_PLATFORM_MACINTOSH && name.encoding_id == TT_MAC_ID_ROMAN)
      rank = 1;
    if (rank <= bestRank) continue;
    std::u16string text;
    if (rank >= 2) {
      for (FT_UInt b = 0; b + 1 < name.string_len; b += 2) text += static_cast<char16_t>(U16(name.string + b));
    } else {
      for (FT_UInt b = 0; b < name.string_len; ++b) text += static_cast<char16_t>(name.string[b]);
    }
    bestRank = rank;
    best = text;
  }
  return best.substr(0, best.find(u'\0'));
}

// Reads the faces of a font file with FreeType; false when it holds no usable face. Lock held.
bool ReadFaces(FontState& state, FontFile& file) {
  if (!state.library && FT_Init_FreeType(&state.library) != 0) return false;
  const auto* data = file.bytes.data();
  const std::size_t size = file.bytes.size();
  file.collection = size >= 12 && std::memcmp(data, "ttcf", 4) == 0;
  FT_Long count = 1;
  for (FT_Long index = 0; index < count; ++index) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(state.library, data, static_cast<FT_Long>(size), index, &face) != 0) return false;
    count = face->num_faces;
    Face read;
    read.family = SfntName(face, TT_NAME_ID_FONT_FAMILY);
    read.style = SfntName(face, TT_NAME_ID_FONT_SUBFAMILY);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    read.weight = os2 && os2->usWeightClass ? os2->usWeightClass : (face->style_flags & FT_STYLE_FLAG_BOLD) ? FW_BOLD : FW_NORMAL;
    read.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    const bool sfnt = FT_IS_SFNT(face);
    FT_Done_Face(face);
    if (!sfnt || read.family.empty()) return false;
    if (file.collection) {
      const std::size_t entry = 12 + 4 * static_cast<std::size_t>(index);
      if (entry + 4 > size) return false;
      read.offset = U32(data + entry);
      if (read.offset + 12 > size) return false;
    }
    file.faces.push_back(std::move(read));
  }
  return !file.faces.empty();
}

// Reads the system's font files once. Lock held.
void ReadSystemFonts(FontState& state) {
  if (state.systemRead) return;
  state.systemRead = true;
  for (const char* path : kSystemFontFiles) {
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    auto file = std::make_unique<FontFile>();
    file->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (ReadFaces(state, *file)) state.system.push_back(std::move(file));
  }
}

bool SameName(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A face name field up to its terminator (never past the field).
std::u16string FaceName(const WCHAR (&field)[LF_FACESIZE]) {
  std::size_t n = 0;
  while (n < LF_FACESIZE && field[n]) ++n;
  return std::u16string(field, n);
}

// The face a logical font maps to: the closest of its family by italic, then
// weight; the substitute family's when the family is not installed. Lock held.
bool MapFont(FontState& state, const LOGFONTW& logFont, const FontFile*& file, const Face*& face) {
  ReadSystemFonts(state);
  const LONG weight = logFont.lfWeight == FW_DONTCARE ? FW_NORMAL : logFont.lfWeight;
  const auto best = [&](const std::u16string& family) {
    long bestScore = -1;
    for (const auto* list : {&state.memory, &state.system}) {
      for (const auto& candidate : *list) {
        for (const Face& f : candidate->faces) {
          if (!SameName(f.family, family)) continue;
          const long score = (f.italic != (logFont.lfItalic != 0) ? 10000 : 0) + std::labs(f.weight - weight);
          if (bestScore < 0 || score < bestScore) {
            bestScore = score;
            file = candidate.get();
            face = &f;
          }
        }
      }
    }
    return bestScore >= 0;
  };
  return best(FaceName(logFont.lfFaceName)) || best(kSubstituteFamily);
}

// The logical font behind a handle. Lock held.
const FontObject* FindFont(FontState& state, HGDIOBJ handle) {
  if (handle == &StockFont()) return &StockFont();
  const auto it = state.fonts.find(handle);
  return it == state.fonts.end() ? nullptr : it->second.get();
}

// The face a DC's font maps to; false for no DC, the stock font or no face. Lock held.
bool MapDcFont(FontState& state, HGDIOBJ selected, const FontFile*& file, const Face*& face) {
  if (selected == &StockFont()) return false;
  const FontObject* font = FindFont(state, selected);
  return font && MapFont(state, font->logFont, file, face);
}

// Copies text into a UTF-16 field, cut to leave room for the terminator.
template <std::size_t N>
void CopyField(WCHAR (&field)[N], const std::u16string& text) {
  const std::size_t n = std::min(text.size(), N - 1);
  std::copy_n(text.data(), n, field);
  std::fill(field + n, field + N, u'\0');
}

}  // namespace

bool DeleteFontObject(HGDIOBJ handle) {
  if (handle == &StockFont()) return true;
  FontState& state = Fonts();
  std::lock_guard lock(state.mutex);
  return state.fonts.erase(handle) != 0;
}

bool IsFontObject(HGDIOBJ handle) {
  FontState& state = Fonts();
  std::lock_guard lock(state.mutex);
  return FindFont(state, handle) != nullptr;
}

HGDIOBJ StockSystemFont() { return &StockFont(); }

bool WithFontFace(HGDIOBJ font, const std::function<void(FT_Face)>& use) {
  FontState& state = Fonts();
  std::lock_guard lock(state.mutex);
  const FontObject* object = FindFont(state, font);
  const LOGFONTW& logFont = (object ? *object : StockFont()).logFont;
  const FontFile* file = nullptr;
  const Face* face = nullptr;
  if (!MapFont(state, logFont, file, face) || !state.library) return false;
  const auto index = static_cast<FT_Long>(face - file->faces.data());
  FT_Face opened = nullptr;
  if (FT_New_Memory_Face(state.library, file->bytes.data(), static_cast<FT_Long>(file->bytes.size()), index, &opened) != 0)
    return false;
  // As GDI: a negative height is the em height, a positive one the cell
  // height (ascent plus descent), zero the system font's 16 pixel cell.
  const LONG height = logFont.lfHeight == 0 ? 16 : logFont.lfHeight;
  FT_Size_RequestRec request{};
  request.type = height < 0 ? FT_SIZE_REQUEST_TYPE_NOMINAL : FT_SIZE_REQUEST_TYPE_CELL;
  request.height = static_cast<FT_Long>(std::labs(height)) * 64;
  const bool sized = FT_Request_Size(opened, &request) == 0;
  if (sized) use(opened);
  FT_Done_Face(opened);
  return sized;
}

}  // namespace win32standin::detail

using namespace win32standin::detail;

HANDLE AddFontMemResourceEx(PVOID pbFont, DWORD cbFont, PVOID pdv, DWORD* pcFonts) {
  if (!pbFont || cbFont == 0 || pdv || !pcFonts) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto file = std::make_unique<FontFile>();
  const auto* bytes = static_cast<const std::uint8_t*>(pbFont);
  file->bytes.assign(bytes, bytes + cbFont);
  FontState& state = Fonts();
  std::lock_guard lock(state.mutex);
  if (!ReadFaces(state, *file)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  *pcFonts = static_cast<DWORD>(file->faces.size());
  HANDLE handle = file.get();
  state.memory.push_back(std::move(file));
  return handle;
}

BOOL RemoveFontMemResourceEx(HANDLE h) {
  FontState& state = Fonts();
  std::lock_guard lock(state.mutex);
  const auto it = std::find_if(state.memory.begin(), state.memory.end(),
                               [h](const std::unique_ptr<FontFile>& f) { return f.get() == h; });
  if (it == state.memory.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  state.memory.erase(it);
  return TRUE;
}

HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto font = std::make_unique<FontObject>();
  font->logFont = *lplf;
  // The face name is kept terminated whatever the caller left in the field.
  font->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  const auto handle = reinterpret_cast<HFONT>(font.get());
  FontState& state = Fonts();
  std::lock_guard lock(state.mutex);
  state.fonts.emplace(handle, std::move(font));
  return handle;
}

int GetObjectW(HGDIOBJ h, int c, LPVOID pv) {
  FontState& state = Fonts();
  std::lock_guard lock(state.mutex);
  const FontObject* font = FindFont(state, h);
  if (!font || c < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  if (!pv) return static_cast<int>(sizeof(LOGFONTW));
  const int n = std::min(c, static_cast<int>(sizeof(LOGFONTW)));
  std::memcpy(pv, &font->logFont, static_cast<std::size_t>(n));
  return n;
}

int EnumFontFamiliesExW(HDC hdc, LPLOGFONTW lpLogfont, FONTENUMPROCW lpProc, LPARAM lParam, DWORD) {
  HGDIOBJ selected = nullptr;
  if (!lpLogfont || !lpProc || !SelectedFont(hdc, selected)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Fonts installed from memory are private and never enumerated.
  std::vector<ENUMLOGFONTEXW> found;
  {
    FontState& state = Fonts();
    std::lock_guard lock(state.mutex);
    ReadSystemFonts(state);
    const std::u16string wanted = FaceName(lpLogfont->lfFaceName);
    std::vector<std::u16string> families;
    for (const auto& file : state.system) {
      for (const Face& face : file->faces) {
        if (wanted.empty()) {
          // One entry per family.
          const bool seen = std::any_of(families.begin(), families.end(),
                                        [&](const std::u16string& f) { return SameName(f, face.family); });
          if (seen) continue;
          families.push_back(face.family);
        } else if (!SameName(face.family, wanted)) {
          continue;
        }
        ENUMLOGFONTEXW entry{};
        entry.elfLogFont.lfWeight = face.weight;
        entry.elfLogFont.lfItalic = face.italic ? 1 : 0;
        entry.elfLogFont.lfOutPrecision = OUT_TT_PRECIS;
        CopyField(entry.elfLogFont.lfFaceName, face.family);
        CopyField(entry.elfFullName, face.family + u" " + face.style);
        CopyField(entry.elfStyle, face.style);
        CopyField(entry.elfScript, u"Western");
        found.push_back(entry);
      }
    }
  }
  int result = 1;
  for (const ENUMLOGFONTEXW& entry : found) {
    TEXTMETRICW metrics{};
    metrics.tmWeight = entry.elfLogFont.lfWeight;
    metrics.tmItalic = entry.elfLogFont.lfItalic;
    result = lpProc(&entry.elfLogFont, &metrics, TRUETYPE_FONTTYPE, lParam);
    if (result == 0) break;
  }
  return result;
}

int GetTextFaceW(HDC hdc, int c, LPWSTR lpName) {
  HGDIOBJ selected = nullptr;
  if (!SelectedFont(hdc, selected) || (lpName && c <= 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string family = u"System";
  {
    FontState& state = Fonts();
    std::lock_guard lock(state.mutex);
    const FontFile* file = nullptr;
    const Face* face = nullptr;
    if (MapDcFont(state, selected, file, face)) family = face->family;
  }
  if (!lpName) return static_cast<int>(family.size() + 1);
  const std::size_t n = std::min(family.size(), static_cast<std::size_t>(c - 1));
  std::copy_n(family.data(), n, lpName);
  lpName[n] = 0;
  return static_cast<int>(n + 1);
}

DWORD GetFontData(HDC hdc, DWORD dwTable, DWORD dwOffset, PVOID pvBuffer, DWORD cjBuffer) {
  HGDIOBJ selected = nullptr;
  if (!SelectedFont(hdc, selected)) return GDI_ERROR;
  FontState& state = Fonts();
  std::lock_guard lock(state.mutex);
  const FontFile* file = nullptr;
  const Face* face = nullptr;
  if (!MapDcFont(state, selected, file, face)) return GDI_ERROR;

  // The tag's bytes in file order.
  const char tag[4] = {static_cast<char>(dwTable), static_cast<char>(dwTable >> 8), static_cast<char>(dwTable >> 16),
                       static_cast<char>(dwTable >> 24)};
  const std::uint8_t* data = file->bytes.data();
  const std::size_t fileSize = file->bytes.size();
  std::size_t start = 0, size = 0;
  if (dwTable == 0) {
    // A face of a collection: from its table directory on; its table offsets still count from the collection's start.
    start = face->offset;
    size = fileSize - face->offset;
  } else if (std::memcmp(tag, "ttcf", 4) == 0) {
    if (!file->collection) return GDI_ERROR;
    size = fileSize;
  } else {
    const std::size_t directory = face->offset;
    const std::size_t tables = U16(data + directory + 4);
    bool found = false;
    for (std::size_t i = 0; i < tables && !found; ++i) {
      const std::size_t record = directory + 12 + 16 * i;
      if (record + 16 > fileSize) return GDI_ERROR;
      if (std::memcmp(data + record, tag, 4) != 0) continue;
      start = U32(data + record + 8);
      size = U32(data + record + 12);
      if (start > fileSize || size > fileSize - start) return GDI_ERROR;
      found = true;
    }
    if (!found) return GDI_ERROR;
  }
  if (dwOffset > size) return GDI_ERROR;
  const std::size_t available = size - dwOffset;
  if (!pvBuffer || cjBuffer == 0) return static_cast<DWORD>(available);
  const std::size_t n = std::min<std::size_t>(available, cjBuffer);
  std::memcpy(pvBuffer, data + start + dwOffset, n);
  return static_cast<DWORD>(n);
}
