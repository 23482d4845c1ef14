/*
 * Provides a graphics backend that draws nothing and instead appends one text line per backend
 * call to calls, so tests can compare the exact sequence with Take or Matching. Bitmaps are
 * RecordingBitmap objects whose constructor and destructor move the shared atomic counter sLive,
 * which lets tests check that every created bitmap is deleted; layers also get a zeroed RGBA
 * buffer that GetLayerPixels copies out. Image decoding only reads width and height from a PNG
 * header, taken from module resources or files, and failCreate makes all three bitmap creators
 * return null. Path, stroke and fill calls also keep their last arguments for inspection, and the
 * dialogs answer at once with fixed results or with queued menuChoices.
 */
#include "RecordingGraphics.h"

#include "IGEditorDelegate.h"
#include "ModuleResources.h"
#include "platform/PlatformFont.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace iplug::igraphics::test
{

// Atomic because editors on several threads create and delete bitmaps at the same time.
std::atomic<int> RecordingBitmap::sLive{0};

RecordingBitmap::RecordingBitmap(int width, int height, float scale, float drawScale, bool layer)
  : APIBitmap(this, width, height, scale, drawScale), isLayer(layer)
{
  // Only layers get pixels, at 4 bytes each and zero-filled: a 120x70 layer holds 33600 bytes. The
  // size_t products keep large sizes from overflowing int.
  if (layer && width > 0 && height > 0)
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  sLive++;
}

RecordingBitmap::~RecordingBitmap()
{
  sLive--;
}

// Needs at least 24 bytes, the 8-byte signature at the start and the chunk type IHDR at offset 12.
// Width and height are then read as big-endian 32-bit values at offsets 16 and 20; bytes 00 00 00
// 3C at offset 16 give width 60. A null pointer, a short buffer or a zero size gives false.
bool PngSize(const void* data, int size, int& width, int& height)
{
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const uint8_t* b = static_cast<const uint8_t*>(data);
  if (!b || size < 24 || std::memcmp(b, signature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
    return false;
  auto be32 = [](const uint8_t* p) { return (p[0] << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; };
  width = be32(b + 16);
  height = be32(b + 20);
  return width > 0 && height > 0;
}

// std::to_chars writes the shortest text that reads back to the same double, and ignores the
// locale: 2.0 gives "2" and 39.5 gives "39.5". A float argument is widened first, so 0.1f prints
// as 0.10000000149011612.
std::string Num(double v)
{
  char text[64];
  const auto result = std::to_chars(text, text + sizeof(text), v);
  return std::string(text, result.ptr);
}

// Formats as {L,T,R,B}, for example {39.5,3,60.5,17}.
std::string Str(const Rect& r)
{
  std::string out("{");
  out.append(Num(r.L)).append(",").append(Num(r.T)).append(",").append(Num(r.R)).append(",").append(Num(r.B));
  return out.append("}");
}

std::vector<std::string> RecordingGraphics::Take()
{
  // Returns the log and leaves it empty, so the next check sees only later calls.
  return std::exchange(calls, {});
}

// A plain prefix test, so "Path" matches every path call and "DrawText" matches only lines that
// start with it.
std::vector<std::string> RecordingGraphics::Matching(const std::string& prefix) const
{
  std::vector<std::string> out;
  for (const std::string& line : calls)
    if (line.compare(0, prefix.size(), prefix) == 0)
      out.push_back(line);
  return out;
}

void RecordingGraphics::DrawBitmap(const BitmapRef& bitmap, const Rect& dest, int srcX, int srcY,
                                   const BlendSpec* blend)
{
  // The blend weight is appended only when a blend is passed, e.g. "DrawBitmap strip.png
  // {0,0,10,10} 90 0 blend 1".
  Record("DrawBitmap " + std::string(bitmap.name.Get()) + " " + Str(dest) + " " + std::to_string(srcX) + " " +
         std::to_string(srcY) + (blend ? " blend " + Num(blend->weight) : ""));
}

Colour RecordingGraphics::GetPixel(int, int)
{
  return COLOR_TRANSPARENT;
}

bool RecordingGraphics::IsBitmapExtensionSupported(const char* ext)
{
  // Case-insensitive substring test with null treated as empty, so "PNG", "jpeg" and "apng" pass
  // and "gif" fails.
  std::string lower(ext ? ext : "");
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("png") != std::string::npos || lower.find("jpg") != std::string::npos ||
         lower.find("jpeg") != std::string::npos;
}

void RecordingGraphics::GetLayerPixels(Layer& layer, HeapBuffer& data)
{
  auto* bitmap = static_cast<RecordingBitmap*>(layer.GetAPIBitmap());
  // A layer without a bitmap, or a failed resize, leaves data as it was.
  if (!bitmap)
    return;
  const int w = bitmap->GetWidth();
  const int h = bitmap->GetHeight();
  // Rows are padded out to PaddedWidth(w) pixels; each one gets w*4 bytes copied from the tightly
  // packed pixels, and the rest of the row keeps the fill.
  const int rowBytes = PaddedWidth(w) * 4;
  if (!data.Resize(rowBytes * h))
    return;
  // The padding holds opaque garbage that a blur must never read.
  std::memset(data.Get(), 0xFF, static_cast<size_t>(rowBytes) * h);
  for (int y = 0; y < h; y++)
    std::memcpy(data.Get() + static_cast<size_t>(y) * rowBytes, bitmap->pixels.data() + static_cast<size_t>(y) * w * 4,
                static_cast<size_t>(w) * 4);
}

void RecordingGraphics::DrawLayerShadow(const Layer& layer, const HeapBuffer& mask, const ShadowSpec& shadow)
{
  // Keeps a copy of the mask so a test can inspect what the shadow was given.
  lastShadowMask.assign(mask.Get(), mask.Get() + mask.GetSize());
  Record("DrawLayerShadow " + Str(layer.Bounds()) + " blur " + Num(shadow.blurSize));
}

void RecordingGraphics::SelectDrawTarget()
{
  // Logs the current layer depth, so tests can see which nesting level a draw targets.
  Record("SelectDrawTarget " + std::to_string(LayerDepth()));
}

void RecordingGraphics::PathClear()
{
  Record("PathClear");
}

void RecordingGraphics::PathClose()
{
  Record("PathClose");
}

void RecordingGraphics::PathArc(float cx, float cy, float r, float a1, float a2, int winding)
{
  Record("PathArc " + Num(cx) + " " + Num(cy) + " " + Num(r) + " " + Num(a1) + " " + Num(a2) + " " +
         std::to_string(winding));
}

void RecordingGraphics::PathMoveTo(float x, float y)
{
  Record("PathMoveTo " + Num(x) + " " + Num(y));
}

void RecordingGraphics::PathLineTo(float x, float y)
{
  Record("PathLineTo " + Num(x) + " " + Num(y));
}

void RecordingGraphics::PathSetWindingParity(bool odd)
{
  Record(std::string("PathSetWindingParity ") + (odd ? "odd" : "even"));
}

void RecordingGraphics::PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x2, float y2)
{
  Record("PathCubicTo " + Num(c1x) + " " + Num(c1y) + " " + Num(c2x) + " " + Num(c2y) + " " + Num(x2) + " " + Num(y2));
}

void RecordingGraphics::PathQuadTo(float cx, float cy, float x2, float y2)
{
  Record("PathQuadTo " + Num(cx) + " " + Num(cy) + " " + Num(x2) + " " + Num(y2));
}

void RecordingGraphics::PathStroke(const Pattern& pattern, float thickness, const StrokeOptions& options,
                                   const BlendSpec* blend)
{
  lastPattern = pattern;
  lastStroke = options;
  lastHadBlend = blend != nullptr;
  // lastBlend changes only when a blend is given, so lastHadBlend must be checked before reading
  // it.
  if (blend)
    lastBlend = *blend;
  Record("PathStroke " + Num(thickness) + (options.dash.count ? " dashed" : ""));
}

void RecordingGraphics::PathFill(const Pattern& pattern, const FillOptions& options, const BlendSpec* blend)
{
  lastPattern = pattern;
  lastFill = options;
  lastHadBlend = blend != nullptr;
  if (blend)
    lastBlend = *blend;
  Record(std::string("PathFill") + (options.preserve ? " preserve" : ""));
}

void RecordingGraphics::PathSetTransform(const Transform2D& t)
{
  Record("PathSetTransform " + Num(t.xx) + " " + Num(t.yx) + " " + Num(t.xy) + " " + Num(t.yy) + " " + Num(t.tx) + " " +
         Num(t.ty));
}

void RecordingGraphics::SetClipRect(const Rect& r)
{
  Record("SetClipRect " + Str(r));
}

void RecordingGraphics::BeginFrame()
{
  // The base frame setup runs before the line is logged.
  IGraphics::BeginFrame();
  Record("BeginFrame");
}

void RecordingGraphics::EndFrame()
{
  Record("EndFrame");
}

bool RecordingGraphics::GetMouseLocation(float& x, float& y) const
{
  // Reports the fields mouseX and mouseY that tests set, and always succeeds.
  x = mouseX;
  y = mouseY;
  return true;
}

void RecordingGraphics::HideMouseCursor(bool hide, bool lock)
{
  mCursorHidden = hide;
  mCursorLock = lock;
  Record(std::string("HideMouseCursor ") + (hide ? "hide" : "show"));
}

void RecordingGraphics::MoveMouseCursor(float x, float y)
{
  Record("MoveMouseCursor " + Num(x) + " " + Num(y));
}

void RecordingGraphics::CancelTextEntry()
{
  Record("CancelTextEntry");
}

void* RecordingGraphics::OpenWindow(void* parent)
{
  // Without a parent the backend itself stands in as the window, so the handle returned is never
  // null; the delegate then lays out the editor.
  mWindow = parent ? parent : this;
  Record("OpenWindow");
  if (GetDelegate())
    GetDelegate()->LayoutEditor(this);
  return mWindow;
}

void RecordingGraphics::CloseWindow()
{
  mWindow = nullptr;
  Record("CloseWindow");
}

bool RecordingGraphics::ReadClipboardText(HeapString& text)
{
  // The clipboard always reads as empty and unavailable.
  text.Set("");
  return false;
}

bool RecordingGraphics::WriteClipboardText(const char* text)
{
  Record(std::string("WriteClipboardText ") + (text ? text : ""));
  return true;
}

int RecordingGraphics::ShowMessageBox(const char* text, const char*, int, std::function<void(int)> completion)
{
  // Releases mouse capture first, then calls the completion synchronously with 1 and returns 1.
  ReleaseMouseCapture();
  Record(std::string("ShowMessageBox ") + (text ? text : ""));
  if (completion)
    completion(1);
  return 1;
}

void RecordingGraphics::PromptForFile(HeapString& fileName, HeapString&, int, const char*,
                                      std::function<void(const HeapString&, const HeapString&)>)
{
  fileName.Set("");
  Record("PromptForFile");
}

void RecordingGraphics::PromptForDirectory(HeapString& dir, std::function<void(const HeapString&, const HeapString&)>)
{
  dir.Set("");
  Record("PromptForDirectory");
}

bool RecordingGraphics::PromptForColour(Colour&, const char*, std::function<void(const Colour&)>)
{
  Record("PromptForColour");
  return false;
}

bool RecordingGraphics::OpenURL(const char* url, const char*, const char*, const char*)
{
  Record(std::string("OpenURL ") + (url ? url : ""));
  return true;
}

PlatformFont* RecordingGraphics::LoadSystemFont(const char* fontID, const char*, int)
{
  Record(std::string("LoadSystemFont ") + fontID);
  return new PlatformFont(true);
}

PlatformFont* RecordingGraphics::LoadFontFromMemory(const char* fontID, const void* data, int dataSize)
{
  Record(std::string("LoadFontFromMemory ") + fontID);
  // Gives a font only for non-null data with a positive size.
  return data && dataSize > 0 ? new PlatformFont(false) : nullptr;
}

PlatformFont* RecordingGraphics::LoadFontFromFileOrResource(const char* fontID, const char* fileNameOrResID)
{
  Record(std::string("LoadFontFromFileOrResource ") + fontID + " " + fileNameOrResID);
  // Gives a font only for a non-empty file name or resource ID.
  return fileNameOrResID && *fileNameOrResID ? new PlatformFont(false) : nullptr;
}

void RecordingGraphics::CacheTextEntryFont(const char* fontID, const PlatformFont*)
{
  Record(std::string("CacheTextEntryFont ") + fontID);
}

void RecordingGraphics::CreateTextEntryWindow(int paramIdx, const TextStyle&, const Rect& bounds, int length,
                                              const char* str)
{
  Record("CreateTextEntryWindow " + std::to_string(paramIdx) + " " + Str(bounds) + " " + std::to_string(length) + " " +
         str);
}

IPopupMenu* RecordingGraphics::ShowPopupMenu(IPopupMenu& menu, const Rect& bounds, bool&)
{
  // Logs the bounds, the quoted title and each item, with * after checked ones, e.g. ShowPopupMenu
  // {0,0,10,10} "Mode" Clip* Off Limit.
  std::string line = "ShowPopupMenu " + Str(bounds) + " \"" + menu.GetTitle() + "\"";
  for (int i = 0; i < menu.NItems(); i++)
    line += std::string(" ") + menu.GetItem(i)->GetText() + (menu.GetItem(i)->GetChecked() ? "*" : "");
  Record(line);
  // Answers with the next queued choice, or -1 once the queue is empty; a negative choice returns
  // null.
  const int choice = menuChoices.empty() ? -1 : menuChoices.front();
  if (!menuChoices.empty())
    menuChoices.pop_front();
  menu.SetChosenItemIdx(choice);
  return choice >= 0 ? &menu : nullptr;
}

void RecordingGraphics::ResizeNativeWindow(bool ok)
{
  Record(std::string("ResizeNativeWindow ") + (ok ? "ok" : "refused"));
}

void RecordingGraphics::ResizeDrawSurface()
{
  Record("ResizeDrawSurface");
}

APIBitmap* RecordingGraphics::CreateBitmapFromMemory(const char* name, const void* data, int dataSize, int scale)
{
  int w = 0, h = 0;
  // Logged before the failure checks, so a refused creation still shows in the log.
  Record(std::string("CreateBitmapFromMemory ") + name + " " + std::to_string(scale));
  if (failCreate || !PngSize(data, dataSize, w, h))
    return nullptr;
  return new RecordingBitmap(w, h, static_cast<float>(scale), 1.0f, false);
}

APIBitmap* RecordingGraphics::CreateBitmapFromLocation(const char* fileNameOrResID, int scale,
                                                       EResourceLocation location, const char* ext)
{
  // The location is logged as its numeric enum value.
  Record(std::string("CreateBitmapFromLocation ") + fileNameOrResID + " " + std::to_string(scale) + " " +
         std::to_string(location));
  std::vector<char> bytes;
  // Resource lookups read from the module handle; any other location is read as a file path, and a
  // file that cannot be read leaves bytes empty, so the header check fails.
  if (location == kWinBinary)
  {
    int size = 0;
    const void* data = LoadModuleResource(fileNameOrResID, ext, static_cast<HMODULE>(module), size);
    if (data)
      bytes.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
  }
  else
  {
    std::ifstream file(fileNameOrResID, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  int w = 0, h = 0;
  if (failCreate || !PngSize(bytes.data(), static_cast<int>(bytes.size()), w, h))
    return nullptr;
  return new RecordingBitmap(w, h, static_cast<float>(scale), 1.0f, false);
}

APIBitmap* RecordingGraphics::CreateLayerBitmap(int width, int height, float scale, double drawScale, bool)
{
  // Logs size, scale and draw scale, e.g. "CreateLayerBitmap 120x70 2 1".
  Record("CreateLayerBitmap " + std::to_string(width) + "x" + std::to_string(height) + " " + Num(scale) + " " +
         Num(drawScale));
  if (failCreate)
    return nullptr;
  return new RecordingBitmap(width, height, scale, static_cast<float>(drawScale), true);
}

bool RecordingGraphics::LoadBackendFont(const char* fontID, const PlatformFont*)
{
  Record(std::string("LoadBackendFont ") + fontID);
  // Returns backendFontLoads, so a test can make backend font loading fail.
  return backendFontLoads;
}

float RecordingGraphics::MeasureTextBackend(const TextStyle& style, const char* text, Rect& bounds) const
{
  // Each character is half the font size wide: "abc" at size 14 measures 21, with a box 14 high at
  // the origin.
  const float width = 0.5f * style.size * static_cast<float>(std::strlen(text));
  bounds = Rect{0.0f, 0.0f, width, style.size};
  Record(std::string("MeasureText ") + text);
  return width;
}

void RecordingGraphics::DrawTextBackend(const TextStyle&, const char* text, const Rect& bounds, const BlendSpec*)
{
  Record(std::string("DrawText ") + text + " " + Str(bounds));
}

} // namespace iplug::igraphics::test
