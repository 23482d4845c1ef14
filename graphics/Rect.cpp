/*
 * Rectangle tests and the upkeep of a list of dirty rectangles. RectList::Optimize builds on the
 * Rect tests in two passes. The first drops contained entries and cuts overlapping pairs apart,
 * with Remainder and SamePieces checking that a shrunk or split rectangle covers exactly the area
 * outside the overlap. The second merges pairs that share a full side. Appends can fail, so each
 * step that appends keeps the uncut rectangle rather than lose area.
 */
#include "Rect.h"

#include <algorithm>
#include <cmath>

namespace iplug::igraphics
{

bool Rect::Contains(float x, float y) const
{
  if (Empty())
    return false;
  // Half-open on the right and bottom, so two rectangles that share an edge never both hold a
  // point on it.
  return x >= L && x < R && y >= T && y < B;
}

bool Rect::Contains(const Rect& other) const
{
  if (Empty() || other.Empty())
    return false;
  return other.L >= L && other.R <= R && other.T >= T && other.B <= B;
}

bool Rect::Intersects(const Rect& other) const
{
  if (Empty() || other.Empty())
    return false;
  // Touching counts only one way: {0,0,10,10} intersects {10,0,20,10}, since 10 >= 10, but not the
  // reverse, since 10 > 10 fails.
  return R >= other.L && other.R > L && B >= other.T && other.B > T;
}

Rect Rect::Intersect(const Rect& other) const
{
  if (!Intersects(other))
    return {};
  return {std::max(L, other.L), std::max(T, other.T), std::min(R, other.R), std::min(B, other.B)};
}

Rect Rect::Union(const Rect& other) const
{
  if (Empty())
    return other;
  if (other.Empty())
    return *this;
  return {std::min(L, other.L), std::min(T, other.T), std::max(R, other.R), std::max(B, other.B)};
}

bool Rect::Mergeable(const Rect& other) const
{
  if (Empty() || other.Empty())
    return true;
  // Same left and right, and one's top lies within the other's vertical span: their union is a
  // rectangle with no extra area.
  if (L == other.L && R == other.R && ((other.T <= T && T <= other.B) || (T <= other.T && other.T <= B)))
    return true;
  if (T == other.T && B == other.B && ((other.L <= L && L <= other.R) || (L <= other.L && other.L <= R)))
    return true;
  return false;
}

Rect Rect::PixelAligned(float scale) const
{
  // The pixel edges are found in float; dividing them back uses 1/scale in double, so that an edge
  // at scale 1.5 lands on the float nearest to its true position and a layer gets no extra pixel.
  const double r = 1.0 / static_cast<double>(scale);
  const auto back = [r](float pixels) { return static_cast<float>(pixels * r); };
  return {back(std::floor(L * scale)), back(std::floor(T * scale)), back(std::ceil(R * scale)),
          back(std::ceil(B * scale))};
}

Rect Rect::CentredFrame(float width, float height) const
{
  const float left = MW() - width * 0.5f;
  const float top = MH() - height * 0.5f;
  return {left, top, left + width, top + height};
}

void RectList::Add(const Rect& rect)
{
  const int n = Size();
  mBuffer.Resize((n + 1) * static_cast<int>(sizeof(Rect)), false);
  // The size is read again because the resize may fail; then the list is left as it was.
  if (Size() == n + 1)
    Data()[n] = rect;
}

void RectList::Remove(int index)
{
  const int n = Size();
  if (index < 0 || index >= n)
    return;
  std::copy(Data() + index + 1, Data() + n, Data() + index);
  mBuffer.Resize((n - 1) * static_cast<int>(sizeof(Rect)), false);
}

void RectList::PixelAlign(float scale)
{
  for (int i = 0; i < Size(); i++)
    Data()[i] = Data()[i].PixelAligned(scale);
}

Rect RectList::Bounds() const
{
  Rect bounds;
  for (int i = 0; i < Size(); i++)
    bounds = bounds.Union(Data()[i]);
  return bounds;
}

namespace
{

// The pieces of r outside i (i inside r) that cover any area: above, below,
// left of and right of i. Answers their count.
int Remainder(const Rect& r, const Rect& i, Rect pieces[4])
{
  // Above and below span r's full width; left and right only i's height, so the pieces never
  // overlap.
  const Rect candidates[4] = {{r.L, r.T, r.R, i.T}, {r.L, i.B, r.R, r.B}, {r.L, i.T, i.L, i.B}, {i.R, i.T, r.R, i.B}};
  int n = 0;
  for (const Rect& c : candidates)
    if (c.W() > 0.0f && c.H() > 0.0f)
      pieces[n++] = c;
  return n;
}

// True when the given pieces, zero-area ones ignored, are exactly the remainder pieces.
bool SamePieces(const Rect* given, int nGiven, const Rect* remainder, int nRemainder)
{
  int matched = 0;
  for (int g = 0; g < nGiven; g++)
  {
    if (!(given[g].W() > 0.0f && given[g].H() > 0.0f))
      continue;
    if (std::find(remainder, remainder + nRemainder, given[g]) == remainder + nRemainder)
      return false;
    matched++;
  }
  // Every non-zero given piece was found, and equal counts mean the given pieces cover exactly the
  // remainder.
  return matched == nRemainder;
}

} // namespace

Rect RectList::Shrink(const Rect& r, const Rect& i)
{
  // The first side where i differs from r is the side the piece lies on: r {0,0,10,10} with i
  // {4,0,10,10} gives {0,0,4,10}.
  if (i.L != r.L)
    return {r.L, r.T, i.L, r.B};
  if (i.T != r.T)
    return {r.L, r.T, r.R, i.T};
  if (i.R != r.R)
    return {i.R, r.T, r.R, r.B};
  return {r.L, i.B, r.R, r.B};
}

void RectList::ReplaceByRemainder(int index, const Rect& i)
{
  Rect pieces[4];
  const int n = Remainder(Get(index), i, pieces);
  if (n == 0)
    return;
  const int before = Size();
  for (int p = 1; p < n; p++)
    Add(pieces[p]);
  // Without room for every piece, the whole rectangle stays: drawing too much is safe, too little is not.
  if (Size() != before + n - 1)
  {
    while (Size() > before)
      Remove(Size() - 1);
    return;
  }
  // The first piece takes r's place only after every other piece was appended.
  Set(index, pieces[0]);
}

void RectList::Split(int index, const Rect& i)
{
  const Rect r = Get(index);
  Rect appended, becomes;
  // Both left and top differ, so i sits in the bottom-right corner: r {0,0,10,10} with i
  // {5,5,10,10} appends the top strip {0,0,10,5} and leaves the left piece {0,5,5,10}.
  if (r.L != i.L && r.T != i.T)
  {
    appended = {r.L, r.T, r.R, i.T};
    becomes = {r.L, i.T, i.L, r.B};
  }
  else if (r.L != i.L)
  {
    appended = {r.L, r.T, i.L, i.B};
    becomes = {r.L, i.B, r.R, r.B};
  }
  else if (r.T != i.T)
  {
    appended = {r.L, r.T, r.R, i.T};
    becomes = {i.R, i.T, r.R, r.B};
  }
  else
  {
    appended = {i.R, r.T, r.R, i.B};
    becomes = {r.L, i.B, r.R, r.B};
  }
  Rect remainder[4];
  const int n = Remainder(r, i, remainder);
  const Rect split[2] = {appended, becomes};
  if (!SamePieces(split, 2, remainder, n))
  {
    // i does not sit in a corner of r: two pieces cannot cover the rest.
    ReplaceByRemainder(index, i);
    return;
  }
  const int before = Size();
  Add(appended);
  // When the append fails, r stays whole, so no area is lost.
  if (Size() == before + 1)
    Set(index, becomes);
}

void RectList::Optimize()
{
  for (int i = 0; i < Size(); i++)
  {
    for (int j = i + 1; j < Size();)
    {
      const Rect r = Get(i);
      const Rect s = Get(j);
      if (r.Contains(s))
      {
        Remove(j);
        continue;
      }
      if (s.Contains(r))
      {
        // Removing i brings a new entry to index i, so its scan starts again from i + 1.
        Remove(i);
        j = i + 1;
        continue;
      }
      if (r.Intersects(s))
      {
        const Rect overlap = r.Intersect(s);
        Rect remainder[4];
        // When the overlap spans a whole side of r, one shrunk piece can replace r; SamePieces
        // confirms it covers exactly what lies outside the overlap.
        if (r.Mergeable(overlap))
        {
          const Rect shrunk = Shrink(r, overlap);
          if (SamePieces(&shrunk, 1, remainder, Remainder(r, overlap, remainder)))
            Set(i, shrunk);
          else
            ReplaceByRemainder(i, overlap);
        }
        else if (s.Mergeable(overlap))
        {
          const Rect shrunk = Shrink(s, overlap);
          if (SamePieces(&shrunk, 1, remainder, Remainder(s, overlap, remainder)))
            Set(j, shrunk);
          else
            ReplaceByRemainder(j, overlap);
        }
        else if (s.Area() <= r.Area())
          Split(j, overlap);
        else
          Split(i, overlap);
      }
      j++;
    }
  }

  for (int i = 0; i < Size();)
  {
    int j = i + 1;
    while (j < Size() && !Get(i).Mergeable(Get(j)))
      j++;
    if (j < Size())
    {
      // The union replaces the later entry and the earlier one is removed; the scan restarts from
      // 0 because the grown rectangle may now merge with entries already passed, and each merge
      // removes one entry, so the loop ends.
      Set(j, Get(i).Union(Get(j)));
      Remove(i);
      i = 0;
    }
    else
      i++;
  }
}

} // namespace iplug::igraphics
