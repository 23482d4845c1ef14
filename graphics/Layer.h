#pragma once

#include "BitmapRef.h"
#include "Pattern.h"
#include "Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace iplug::igraphics
{

class IControl;

// One offscreen drawing target: its bitmap, the control that made it, that
// control's bounds and the pixel-aligned area it covers.
class Layer
{
public:
  // Takes ownership of the bitmap.
  Layer(APIBitmap* bitmap, IControl* control, const Rect& controlBounds, const Rect& layerRect)
    : mBitmap(bitmap), mControl(control), mControlRECT(controlBounds), mRECT(layerRect)
  {
  }

  // The backend bitmap.
  APIBitmap* GetAPIBitmap() const { return mBitmap.get(); }
  // Hands the bitmap over to the caller.
  APIBitmap* ReleaseAPIBitmap() { return mBitmap.release(); }
  // The owning control, or null.
  IControl* GetControl() const { return mControl; }
  // The owning control's bounds at creation.
  const Rect& GetControlRECT() const { return mControlRECT; }
  // The pixel-aligned area in editor units.
  const Rect& Bounds() const { return mRECT; }
  // True once marked invalid.
  bool IsInvalid() const { return mInvalid; }
  // Marks the layer invalid.
  void Invalidate() { mInvalid = true; }

private:
  std::unique_ptr<APIBitmap> mBitmap;
  IControl* mControl;
  Rect mControlRECT;
  Rect mRECT;
  bool mInvalid = false;
};

// A layer's shadow: paint, blur size, offset, opacity and whether the layer is drawn over it.
struct ShadowSpec
{
  Pattern pattern;          // the shadow's paint
  float blurSize = 0.0f;    // blur in editor units
  float xOffset = 0.0f;
  float yOffset = 0.0f;
  float opacity = 1.0f;     // 0 to 1
  bool drawForeground = true;
};

// The blur kernel of a layer shadow: one byte weight per tap from the centre out, and their full-window sum.
struct ShadowKernel
{
  std::vector<uint8_t> weights; // w[0] .. w[length - 1]
  int length = 1;               // taps on each side, centre included
  int64_t normaliser = 255;     // w[0] + 2 (w[1] + ... + w[length - 1])
};

// The kernel for a layer drawn at scale (draw scale x resolution scale) and a blur size in editor units,
// its extent limited to reach pixels (the layer's larger side).
ShadowKernel MakeShadowKernel(float scale, float blurSize, int reach);

// How PathStroke strokes.
struct StrokeOptions
{
  // The dash pattern: up to 8 lengths, an offset and a count.
  struct DashOptions
  {
    float array[8] = {};
    float offset = 0.0f;
    int32_t count = 0;
    // Sets count lengths (at most 8) and the offset.
    void SetDash(const float* lengths, float dashOffset, int n)
    {
      count = n < 0 ? 0 : (n > 8 ? 8 : n);
      for (int i = 0; i < count; i++)
        array[i] = lengths[i];
      offset = dashOffset;
    }
  };

  float miterLimit = 10.0f; // miter limit
  bool preserve = false;    // keep the path after stroking
  int32_t cap = 0;          // 0 butt, 1 round, 2 square
  int32_t join = 0;         // 0 miter, 1 round, 2 bevel
  DashOptions dash;         // dashes
};

// How PathFill fills.
struct FillOptions
{
  int32_t fillRule = 0;  // 0 winding, any other value even-odd
  bool preserve = false; // keep the path after filling
};

} // namespace iplug::igraphics
