#pragma once

// The recording backend with a frame of pixels: rectangle fills are painted
// into a top-down 32-bit bitmap, the form the window copies to the screen.

#include "HeapBuffer.h"
#include "RecordingGraphics.h"

namespace iplug::igraphics::test
{

class PixelGraphics : public RecordingGraphics
{
public:
  // A recording backend of w x h units at fps frames per second.
  PixelGraphics(IGEditorDelegate& dlg, int w, int h, int fps, float scale) : RecordingGraphics(dlg, w, h, scale)
  {
    mFPS = fps;
  }

  // Records the call and remakes the frame, black, for the editor's pixel size.
  void ResizeDrawSurface() override;
  // Records the call and paints the rectangle, clipped, in the colour (alpha ignored).
  void FillRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend = nullptr) override;
  // The bitmap header, then the pixels.
  const HeapBuffer& GetPixelBuffer() const { return mPixels; }
  // The frame's pixel size.
  void GetPresentSize(int& width, int& height) const;

private:
  HeapBuffer mPixels{4096};
};

} // namespace iplug::igraphics::test
