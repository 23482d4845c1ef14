// Banded regions and the gdi32 region calls.
#include "Region.h"

#include "Fonts.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace win32standin::detail {

namespace {

using Spans = std::vector<std::pair<LONG, LONG>>;

// The x spans of a region's band covering row y (rects sorted by band).
Spans SpansAt(const std::vector<RECT>& rects, LONG y) {
  // Every rect covering row y contributes a span; order and overlap do not matter because the
  // spans are only tested for membership.
  Spans spans;
  for (const RECT& r : rects) {
    if (r.top <= y && y < r.bottom) spans.emplace_back(r.left, r.right);
  }
  return spans;
}

// Spans are half-open, so an x equal to a right edge is outside.
bool InSpans(const Spans& spans, LONG x) {
  for (const auto& [l, r] : spans) {
    if (l <= x && x < r) return true;
  }
  return false;
}

}  // namespace

Region::Region(const RECT& rect) {
  // Empty or inverted rectangles give the empty region, e.g. {5,5,5,10}.
  if (rect.left < rect.right && rect.top < rect.bottom) mRects.push_back(rect);
}

Region Region::Union(const Region& a, const Region& b) { return Combine(a, b, Op::Union); }
Region Region::Intersect(const Region& a, const Region& b) { return Combine(a, b, Op::Intersect); }
Region Region::Subtract(const Region& a, const Region& b) { return Combine(a, b, Op::Subtract); }

// Example: subtracting {5,5,15,15} from {0,0,10,10} gives edges 0,5,10,15 on both axes; band 0 to
// 5 keeps x 0 to 10, band 5 to 10 keeps x 0 to 5, band 10 to 15 is empty, so the result is
// {0,0,10,5} and {0,5,5,10}.
Region Region::Combine(const Region& a, const Region& b, Op op) {
  // Every row between two consecutive edges has the same spans in both
  // regions; within it every x between two consecutive edges is either in or out.
  std::vector<LONG> ys, xs;
  for (const auto* region : {&a, &b}) {
    for (const RECT& r : region->mRects) {
      ys.insert(ys.end(), {r.top, r.bottom});
      xs.insert(xs.end(), {r.left, r.right});
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

  Region result;
  Spans previous;
  std::size_t previousStart = 0;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    // Sampling each region at the band's top edge is enough because spans are constant within the
    // band.
    const Spans sa = SpansAt(a.mRects, ys[i]);
    const Spans sb = SpansAt(b.mRects, ys[i]);
    Spans band;
    for (std::size_t j = 0; j + 1 < xs.size(); ++j) {
      const bool inA = InSpans(sa, xs[j]), inB = InSpans(sb, xs[j]);
      const bool in = op == Op::Union ? (inA || inB) : op == Op::Intersect ? (inA && inB) : (inA && !inB);
      if (!in) continue;
      // Adjacent cells that are both in join into one span.
      if (!band.empty() && band.back().second == xs[j])
        band.back().second = xs[j + 1];
      else
        band.emplace_back(xs[j], xs[j + 1]);
    }
    // A band touching the one above with the same spans extends it.
    const bool extends = !band.empty() && band == previous && previousStart < result.mRects.size() &&
                         result.mRects.back().bottom == ys[i];
    if (extends) {
      // Extending moves the bottoms of the previous band's rects, from previousStart on, down to
      // the next edge instead of adding rects.
      for (std::size_t k = previousStart; k < result.mRects.size(); ++k) result.mRects[k].bottom = ys[i + 1];
    } else if (!band.empty()) {
      previousStart = result.mRects.size();
      for (const auto& [l, r] : band) result.mRects.push_back(RECT{l, ys[i], r, ys[i + 1]});
    }
    // previous is replaced even by an empty band, so a gap ends merging.
    previous = std::move(band);
  }
  return result;
}

RECT Region::Box() const {
  // An empty region's box is all zeros, which callers test for emptiness.
  if (mRects.empty()) return RECT{0, 0, 0, 0};
  RECT box = mRects.front();
  for (const RECT& r : mRects) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

int Region::Kind() const {
  if (mRects.empty()) return NULLREGION;
  return mRects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::Contains(LONG x, LONG y) const {
  for (const RECT& r : mRects) {
    if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return true;
  }
  return false;
}

}  // namespace win32standin::detail

namespace {

using win32standin::detail::Region;

// Region handles are the addresses of live region objects.
struct RegionTable {
  // The mutex guards the map; Find does not lock, so each caller takes it first.
  std::mutex mutex;
  std::map<HRGN, std::unique_ptr<Region>> regions;
};

RegionTable& Regions() {
  static RegionTable table;
  return table;
}

Region* Find(HRGN handle) {
  const auto it = Regions().regions.find(handle);
  return it == Regions().regions.end() ? nullptr : it->second.get();
}

}  // namespace

namespace win32standin::detail {

bool ReadRegion(HRGN handle, Region& out) {
  std::lock_guard lock(Regions().mutex);
  const Region* region = Find(handle);
  if (!region) return false;
  // Copied so the caller can use the region after the lock is released.
  out = *region;
  return true;
}

bool WriteRegion(HRGN handle, const Region& value) {
  std::lock_guard lock(Regions().mutex);
  Region* region = Find(handle);
  if (!region) return false;
  *region = value;
  return true;
}

}  // namespace win32standin::detail

HRGN CreateRectRgn(int x1, int y1, int x2, int y2) {
  // Windows orders the corners.
  auto region = std::make_unique<Region>(RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  // The heap address serves as the handle, so it stays unique while the region lives.
  const auto handle = reinterpret_cast<HRGN>(region.get());
  std::lock_guard lock(Regions().mutex);
  Regions().regions.emplace(handle, std::move(region));
  return handle;
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
  std::lock_guard lock(Regions().mutex);
  Region* dst = Find(hrgnDst);
  const Region* a = Find(hrgnSrc1);
  // RGN_COPY reads only hrgnSrc1, so hrgnSrc2 may be anything then.
  const Region* b = iMode == RGN_COPY ? a : Find(hrgnSrc2);
  if (!dst || !a || !b) return RGN_ERROR;
  switch (iMode) {
    case RGN_AND: *dst = Region::Intersect(*a, *b); break;
    case RGN_OR: *dst = Region::Union(*a, *b); break;
    case RGN_DIFF: *dst = Region::Subtract(*a, *b); break;
    case RGN_COPY: *dst = *a; break;
    // An unknown mode fails before dst is changed.
    default: return RGN_ERROR;
  }
  return dst->Kind();
}

int GetRgnBox(HRGN hrgn, LPRECT lprc) {
  std::lock_guard lock(Regions().mutex);
  const Region* region = Find(hrgn);
  if (!region || !lprc) return RGN_ERROR;
  *lprc = region->Box();
  return region->Kind();
}

DWORD GetRegionData(HRGN hrgn, DWORD nCount, LPRGNDATA lpRgnData) {
  std::lock_guard lock(Regions().mutex);
  const Region* region = Find(hrgn);
  if (!region) return 0;
  const auto& rects = region->Rects();
  // Space for the header plus every rect; the rects follow the header in Buffer in band order.
  const DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
  // A null buffer asks only for that size.
  if (!lpRgnData) return needed;
  // A buffer smaller than needed gets 0 and nothing is written.
  if (nCount < needed) return 0;
  lpRgnData->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()),
                                 static_cast<DWORD>(rects.size() * sizeof(RECT)), region->Box()};
  if (!rects.empty()) std::memcpy(lpRgnData->Buffer, rects.data(), rects.size() * sizeof(RECT));
  return nCount;
}

BOOL DeleteObject(HGDIOBJ ho) {
  {
    std::lock_guard lock(Regions().mutex);
    // Regions are tried first, and the region lock is released before a handle that is no region
    // is offered to the font table.
    if (Regions().regions.erase(static_cast<HRGN>(ho)) != 0) return TRUE;
  }
  return win32standin::detail::DeleteFontObject(ho) ? TRUE : FALSE;
}
