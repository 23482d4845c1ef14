/*
 * Runs a redraw: IsDirty ticks and animates every control, then collects each dirty control's
 * rectangle, grown by 0.75 and kept inside its parent's. Draw pixel-aligns those regions and draws
 * every control once per region, or once over their union when mStrict is set. DrawControl clips
 * each control to the region, to its own rectangle and to each ancestor's before drawing it.
 */
#include "IGraphics.h"

#include "IControls.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace iplug::igraphics
{

namespace
{

// The rules that move a rectangle into a parent's rectangle, keeping its size where it can.
void MoveInto(Rect& r, const Rect& p)
{
  // Each side is fixed in turn, and the right and bottom edges end one unit inside the parent.
  // Example: r {-5,0,10,10} in p {0,0,100,100} becomes {0,0,15,10}.
  if (r.L < p.L)
  {
    r.R = std::min(p.L + (r.R - r.L), p.R - 1.0f);
    r.L = p.L;
  }
  if (r.T < p.T)
  {
    r.B = std::min(p.T + (r.B - r.T), p.B - 1.0f);
    r.T = p.T;
  }
  if (r.R >= p.R)
  {
    r.L = std::max(r.L - (r.R - p.R + 1.0f), p.L);
    r.R = p.R - 1.0f;
  }
  if (r.B >= p.B)
  {
    r.T = std::max(r.T - (r.B - p.B + 1.0f), p.T);
    r.B = p.B - 1.0f;
  }
}

// Seconds since the first call in this process, on the steady clock.
double SecondsSinceFirstCall()
{
  static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / 1e9;
}

} // namespace

void IGraphics::BeginFrame()
{
  if (!mPerfDisplay)
    return;
  const double t = SecondsSinceFirstCall();
  mPerfDisplay->AddFrameTime(static_cast<float>(t - mPrevTimestamp));
  mPrevTimestamp = t;
}

bool IGraphics::IsDirty(RectList& rects)
{
  if (mDisplayTickFunc)
    mDisplayTickFunc();
  // Every control animates before any is tested, so an animation that marks a control dirty is
  // drawn in this same frame.
  ForAllControls([](IControl& c) { c.Animate(); });
  bool dirty = false;
  ForAllControls([&](IControl& c) {
    if (!c.IsDirty())
      return;
    Rect r = c.GetRECT().Grown(0.75f);
    if (const IControl* parent = c.GetParent())
      MoveInto(r, parent->GetRECT().Grown(0.75f));
    rects.Add(r);
    dirty = true;
  });
  return dirty;
}

void IGraphics::Draw(RectList& rects)
{
  // With no regions nothing is drawn and BeginFrame is not called, so no frame time is recorded.
  if (rects.Size() == 0)
    return;
  const float s = GetBackingScale();
  BeginFrame();
  auto pass = [&](const Rect& r) { ForAllControls([&](IControl& c) { DrawControl(&c, r, s); }); };
  if (mStrict)
    pass(rects.Bounds().PixelAligned(s));
  else
  {
    rects.PixelAlign(s);
    rects.Optimize();
    for (int i = 0; i < rects.Size(); i++)
      pass(rects.Get(i));
  }
  EndFrame();
}

void IGraphics::DrawControl(IControl* control, const Rect& bounds, float scale)
{
  if (!control)
    return;
  // The control at index 0 is drawn even when it is hidden.
  if (control->IsHidden() && control != mControls.Get(0))
    return;
  Rect clip = bounds.Intersect(control->GetRECT().Grown(0.75f).PixelAligned(scale));
  if (clip.W() <= 0.0f || clip.H() <= 0.0f)
    return;
  // Every ancestor clips; a chain that loops back is walked no further than the list is long.
  int depth = 0;
  for (const IControl* parent = control->GetParent(); parent && depth <= mControls.GetSize();
       parent = parent->GetParent(), depth++)
  {
    const Rect p = parent->GetRECT().Grown(0.75f).PixelAligned(scale);
    if (!clip.Intersects(p))
      return;
    MoveInto(clip, p);
  }
  // Transforms saved by earlier controls are dropped, so each control starts from the identity
  // transform; mClipRECT is the area PathClipToRect falls back to.
  PathTransformReset(true);
  PathClear();
  SetClipRect(clip);
  mClipRECT = clip;
  control->Draw(*this);
#if VARNOOK_AAX
  control->DrawHostHighlight(*this);
#endif
  EndRegion(clip);
}

} // namespace iplug::igraphics
