#pragma once

#include "HeapBuffer.h"

#include <cstdint>

namespace iplug::igraphics
{

// A rectangle in editor units: left, top, right, bottom. All four zero is the
// empty rectangle; a zero-width rectangle elsewhere is not empty.
struct Rect
{
  float L = 0.0f; // left
  float T = 0.0f; // top
  float R = 0.0f; // right
  float B = 0.0f; // bottom

  // True when all four values are exactly 0.
  bool Empty() const { return L == 0.0f && T == 0.0f && R == 0.0f && B == 0.0f; }
  // right - left.
  float W() const { return R - L; }
  // bottom - top.
  float H() const { return B - T; }
  // Horizontal centre.
  float MW() const { return (L + R) * 0.5f; }
  // Vertical centre.
  float MH() const { return (T + B) * 0.5f; }
  // width x height.
  float Area() const { return W() * H(); }
  // The point lies inside, right and bottom edges excluded; never for the empty rectangle.
  bool Contains(float x, float y) const;
  // The other rectangle lies inside this one (edges included); both non-empty.
  bool Contains(const Rect& other) const;
  // Overlap test in which this rectangle's right edge touching the other's left edge counts (not symmetric).
  bool Intersects(const Rect& other) const;
  // The overlap when Intersects, else the empty rectangle.
  Rect Intersect(const Rect& other) const;
  // The bounding box of both; an empty side gives the other unchanged.
  Rect Union(const Rect& other) const;
  // True when either is empty, or both share a full side and touch or overlap along it.
  bool Mergeable(const Rect& other) const;
  // Widened to whole device pixels at the scale: floor left and top, ceil right and bottom.
  Rect PixelAligned(float scale) const;
  // A width x height rectangle centred in this one.
  Rect CentredFrame(float width, float height) const;
  // Grown by d on every side.
  Rect Grown(float d) const { return {L - d, T - d, R + d, B + d}; }

  bool operator==(const Rect&) const = default;
};

// A growable list of rectangles in insertion order: the dirty regions of one frame.
class RectList
{
public:
  RectList() = default;
  RectList(const RectList&) = delete;
  RectList& operator=(const RectList&) = delete;

  // Appends a rectangle; nothing when the list cannot grow.
  void Add(const Rect& rect);
  // Takes the entry at index out; later entries move down.
  void Remove(int index);
  // Empties the list.
  void Clear() { mBuffer.Resize(0, false); }
  // The number of entries.
  int Size() const { return mBuffer.GetSize() / static_cast<int>(sizeof(Rect)); }
  // The entry at index (0 .. Size() - 1).
  Rect& Get(int index) { return Data()[index]; }
  // The entry at index (0 .. Size() - 1).
  const Rect& Get(int index) const { return Data()[index]; }
  // Replaces the entry at index.
  void Set(int index, const Rect& rect) { Data()[index] = rect; }
  // Aligns every entry to whole pixels at the scale.
  void PixelAlign(float scale);
  // The union of every entry.
  Rect Bounds() const;
  // Drops contained entries, cuts back or splits overlapping ones and merges
  // entries that share a full side. Never loses area: every point covered
  // before is covered after.
  void Optimize();

  // Replaces r at index by the pieces of r outside i (i lies inside r).
  void Split(int index, const Rect& i);
  // The single piece of r outside i, for an i spanning a whole side of r.
  static Rect Shrink(const Rect& r, const Rect& i);

private:
  Rect* Data() const { return reinterpret_cast<Rect*>(mBuffer.Get()); }
  // Replaces the entry at index by the exact pieces of it that lie outside i.
  void ReplaceByRemainder(int index, const Rect& i);

  HeapBuffer mBuffer{4096};
};

} // namespace iplug::igraphics
