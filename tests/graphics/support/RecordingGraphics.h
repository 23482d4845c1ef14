#pragma once

// The graphics test bench: a backend and window that record every drawing,
// path, clip, layer, bitmap, text, cursor, menu and text-entry call as a line
// of text, decode only the size of PNG images, and answer menus from a script.

#include "IGraphics.h"

#include <atomic>
#include <deque>
#include <string>
#include <vector>

namespace iplug::igraphics::test
{

// A recorded bitmap: a pixel size, and for layers a pixel buffer of 4 bytes per pixel.
class RecordingBitmap : public APIBitmap
{
public:
  RecordingBitmap(int width, int height, float scale, float drawScale, bool isLayer);
  ~RecordingBitmap() override;

  // Bitmaps alive in the process.
  static std::atomic<int> sLive;
  // Layer pixels, 4 bytes each, rows of width pixels.
  std::vector<uint8_t> pixels;
  // True for a layer bitmap.
  bool isLayer;
};

// The width and height of PNG bytes from their header; false when they are no PNG.
bool PngSize(const void* data, int size, int& width, int& height);

class RecordingGraphics : public IGraphics
{
public:
  RecordingGraphics(IGEditorDelegate& dlg, int w, int h, float scale = 1.0f) : IGraphics(dlg, w, h, 60, scale) {}

  // The recorded calls, oldest first.
  mutable std::vector<std::string> calls;
  // Takes the recorded calls.
  std::vector<std::string> Take();
  // The recorded calls whose text starts with prefix.
  std::vector<std::string> Matching(const std::string& prefix) const;

  // Scripted menu answers: the index chosen in the next menu shown (-1: closed without a choice).
  std::deque<int> menuChoices;
  // The last pattern, stroke and fill options and blend handed to PathStroke or PathFill.
  Pattern lastPattern;
  StrokeOptions lastStroke;
  FillOptions lastFill;
  bool lastHadBlend = false;
  BlendSpec lastBlend;
  // The last mask handed to DrawLayerShadow.
  std::vector<uint8_t> lastShadowMask;
  // Row stride of GetLayerPixels, in pixels (rows are padded to a multiple of 8 like the real backend's).
  static int PaddedWidth(int width) { return (width + 7) / 8 * 8; }
  // The mouse position GetMouseLocation answers.
  float mouseX = 12.5f;
  float mouseY = 30.0f;
  // When set, no bitmap can be made: decoding and layers fail.
  bool failCreate = false;
  // What LoadBackendFont answers.
  bool backendFontLoads = true;
  // Module whose resources image lookup searches.
  void* module = nullptr;

  void DrawBitmap(const BitmapRef& bitmap, const Rect& dest, int srcX, int srcY, const BlendSpec* blend) override;
  Colour GetPixel(int x, int y) override;
  void* GetDrawContext() override { return nullptr; }
  const char* GetDrawingApiName() override { return "Recording"; }
  bool IsBitmapExtensionSupported(const char* ext) override;
  void GetLayerPixels(Layer& layer, HeapBuffer& data) override;
  void DrawLayerShadow(const Layer& layer, const HeapBuffer& mask, const ShadowSpec& shadow) override;
  void SelectDrawTarget() override;
  void PathClear() override;
  void PathClose() override;
  void PathArc(float cx, float cy, float r, float a1, float a2, int winding) override;
  void PathMoveTo(float x, float y) override;
  void PathLineTo(float x, float y) override;
  void PathSetWindingParity(bool odd) override;
  void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x2, float y2) override;
  void PathQuadTo(float cx, float cy, float x2, float y2) override;
  void PathStroke(const Pattern& pattern, float thickness, const StrokeOptions& options,
                  const BlendSpec* blend) override;
  void PathFill(const Pattern& pattern, const FillOptions& options, const BlendSpec* blend) override;
  void PathSetTransform(const Transform2D& transform) override;
  void SetClipRect(const Rect& r) override;
  void BeginFrame() override;
  void EndFrame() override;
  bool GetMouseLocation(float& x, float& y) const override;
  void HideMouseCursor(bool hide, bool lock) override;
  void MoveMouseCursor(float x, float y) override;
  void CancelTextEntry() override;
  void* OpenWindow(void* parent) override;
  void CloseWindow() override;
  void* GetWindow() override { return mWindow; }
  bool ReadClipboardText(HeapString& text) override;
  bool WriteClipboardText(const char* text) override;
  int ShowMessageBox(const char* text, const char* caption, int type, std::function<void(int)> completion) override;
  void PromptForFile(HeapString& fileName, HeapString& path, int action, const char* ext,
                     std::function<void(const HeapString&, const HeapString&)> completion) override;
  void PromptForDirectory(HeapString& dir, std::function<void(const HeapString&, const HeapString&)> completion) override;
  bool PromptForColour(Colour& colour, const char* prompt, std::function<void(const Colour&)> completion) override;
  bool OpenURL(const char* url, const char* msgWindowTitle, const char* confirmMsg,
               const char* errMsgOnFailure) override;
  void SetInstanceHandle(void* instance) override { module = instance; }
  void* GetInstanceHandle() override { return module; }
  PlatformFont* LoadSystemFont(const char* fontID, const char* fontName, int style) override;
  PlatformFont* LoadFontFromMemory(const char* fontID, const void* data, int dataSize) override;
  PlatformFont* LoadFontFromFileOrResource(const char* fontID, const char* fileNameOrResID) override;
  void CacheTextEntryFont(const char* fontID, const PlatformFont* font) override;
  void CreateTextEntryWindow(int paramIdx, const TextStyle& style, const Rect& bounds, int length,
                             const char* str) override;
  IPopupMenu* ShowPopupMenu(IPopupMenu& menu, const Rect& bounds, bool& isAsync) override;
  void ResizeNativeWindow(bool ok) override;
  void ResizeDrawSurface() override;
  APIBitmap* CreateBitmapFromMemory(const char* name, const void* data, int dataSize, int scale) override;
  APIBitmap* CreateBitmapFromLocation(const char* fileNameOrResID, int scale, EResourceLocation location,
                                      const char* ext) override;
  APIBitmap* CreateLayerBitmap(int width, int height, float scale, double drawScale, bool cacheable) override;
  bool LoadBackendFont(const char* fontID, const PlatformFont* font) override;
  int AlphaByteOffset() const override { return 3; }
  bool LayerRowsFlipped() const override { return false; }
  float MeasureTextBackend(const TextStyle& style, const char* text, Rect& bounds) const override;
  void DrawTextBackend(const TextStyle& style, const char* text, const Rect& bounds, const BlendSpec* blend) override;

  // Records one call.
  void Record(const std::string& line) const { calls.push_back(line); }

private:
  void* mWindow = nullptr;
};

// A number as the recorder prints it (shortest form).
std::string Num(double v);
// A rectangle as the recorder prints it: "{L,T,R,B}".
std::string Str(const Rect& r);

} // namespace iplug::igraphics::test
