#pragma once

// The Skia backend with the window's operations answered by a test bench:
// no real window, fonts loaded from memory or files by their bytes, menus and
// dialogs that answer nothing. Editors drawn through it are seen through the
// backend's own pixel buffer.

#include "RecordingDelegate.h"
#include "backend/IGraphicsSkia.h"
#include "platform/PlatformFont.h"

#include "include/core/SkPixmap.h"

#include <memory>
#include <string>
#include <vector>

namespace iplug::igraphics::test
{

// A platform font holding a copy of its font bytes; gives them back with face 0's style.
class MemoryFont : public PlatformFont
{
public:
  // Copies size bytes.
  MemoryFont(const void* data, int size);
  // A copy of the bytes with the first face that has a style.
  std::unique_ptr<FontFaceData> GetFontData() const override;

private:
  std::vector<uint8_t> mBytes;
};

// The bytes of a file, empty when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Debian's Roboto Regular, the font the editor bundles.
std::vector<uint8_t> RobotoBytes();

class SkiaTestGraphics : public IGraphicsSkia
{
public:
  SkiaTestGraphics(IGEditorDelegate& dlg, int w, int h, float scale = 1.0f) : IGraphicsSkia(dlg, w, h, 60, scale) {}

  // Text layout, open to the tests.
  using IGraphicsSkia::PrepareTextLayout;
  // The surface's pixels (empty before the surface exists).
  SkPixmap Pixels() const;

  bool GetMouseLocation(float& x, float& y) const override;
  void HideMouseCursor(bool, bool) override {}
  void MoveMouseCursor(float, float) override {}
  void CancelTextEntry() override {}
  void* OpenWindow(void* parent) override;
  void CloseWindow() override;
  void* GetWindow() override { return mWindow; }
  bool ReadClipboardText(HeapString&) override { return false; }
  bool WriteClipboardText(const char*) override { return false; }
  int ShowMessageBox(const char*, const char*, int, std::function<void(int)>) override { return 0; }
  void PromptForFile(HeapString&, HeapString&, int, const char*,
                     std::function<void(const HeapString&, const HeapString&)>) override {}
  void PromptForDirectory(HeapString&, std::function<void(const HeapString&, const HeapString&)>) override {}
  bool PromptForColour(Colour&, const char*, std::function<void(const Colour&)>) override { return false; }
  bool OpenURL(const char*, const char*, const char*, const char*) override { return false; }
  PlatformFont* LoadSystemFont(const char*, const char*, int) override { return nullptr; }
  PlatformFont* LoadFontFromMemory(const char* fontID, const void* data, int dataSize) override;
  PlatformFont* LoadFontFromFileOrResource(const char* fontID, const char* fileNameOrResID) override;
  void CacheTextEntryFont(const char*, const PlatformFont*) override {}
  void CreateTextEntryWindow(int, const TextStyle&, const Rect&, int, const char*) override {}
  IPopupMenu* ShowPopupMenu(IPopupMenu&, const Rect&, bool& isAsync) override
  {
    isAsync = false;
    return nullptr;
  }

private:
  void* mWindow = nullptr;
  int mWindowToken = 0;
};

// A 600 x 350 editor (or another size) at a draw and screen scale, with its surface made.
struct SkiaBench
{
  explicit SkiaBench(int w = 600, int h = 350, float drawScale = 1.0f, float screenScale = 1.0f);

  RecordingDelegate delegate;
  SkiaTestGraphics g;
};

} // namespace iplug::igraphics::test
