/*
 * Builds a blurred alpha mask of one filled shape in the constructor and paints a colour through
 * it on demand. The shape is filled, shifted by (dx, dy), into an A8 surface covering the area at
 * device scale. Three rounds of row and column box blurs then run directly over the surface's
 * bytes, between a flush and a mark-dirty. Paint places the mask back at the area's position plus
 * an offset, and the Shadow owns the surface until it is destroyed.
 */
#include "Shadow.h"

#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace varnook_assetgen
{

namespace
{

// One box-blur pass over n values spaced `step` apart, radius r.
void BoxPass(unsigned char* data, int n, int step, int r, std::vector<int>& line)
{
  // The values are copied out first because the loop below overwrites data in place while the
  // window still needs the originals.
  line.assign(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i)
    line[static_cast<std::size_t>(i)] = data[i * step];
  const int width = 2 * r + 1;
  int sum = 0;
  // The window starts centred on index 0, and places outside 0..n-1 count as zero, so edges fade;
  // with r = 1 and four values of 255 the first output is (510 + 1) / 3 = 170.
  for (int i = -r; i <= r; ++i)
    sum += (i >= 0 && i < n) ? line[static_cast<std::size_t>(i)] : 0;
  for (int i = 0; i < n; ++i)
  {
    // Adding width / 2 rounds to nearest; the sum never exceeds width * 255, so the result fits a
    // byte.
    data[i * step] = static_cast<unsigned char>((sum + width / 2) / width);
    const int leaving = i - r;
    const int entering = i + r + 1;
    if (leaving >= 0)
      sum -= line[static_cast<std::size_t>(leaving)];
    if (entering < n)
      sum += line[static_cast<std::size_t>(entering)];
  }
}

} // namespace

Shadow::Shadow(const Box& area, int scale, const std::function<void(cairo_t*)>& shape, double dx, double dy,
               double blur)
  : mArea(area)
{
  // Rounding up makes the pixel grid cover a fractional area completely.
  const int width = static_cast<int>(std::ceil(area.Width() * scale));
  const int height = static_cast<int>(std::ceil(area.Height() * scale));
  mMask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_surface_set_device_scale(mMask, scale, scale);
  cairo_t* cr = cairo_create(mMask);
  // Maps the area's top-left to the mask's origin and moves the shape by the shadow's offset.
  cairo_translate(cr, dx - area.left, dy - area.top);
  shape(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  // Pending drawing must land before the raw bytes are read.
  cairo_surface_flush(mMask);

  // Three box passes each way come close to a Gaussian.
  const int radius = std::max(1, static_cast<int>(std::lround(blur * scale / 3.0)));
  unsigned char* data = cairo_image_surface_get_data(mMask);
  const int stride = cairo_image_surface_get_stride(mMask);
  std::vector<int> line;
  for (int pass = 0; pass < 3; ++pass)
  {
    for (int y = 0; y < height; ++y)
      BoxPass(data + y * stride, width, 1, radius, line);
    for (int x = 0; x < width; ++x)
      BoxPass(data + x, height, stride, radius, line);
  }
  // Tells Cairo the bytes were changed outside its drawing calls.
  cairo_surface_mark_dirty(mMask);
}

Shadow::~Shadow()
{
  cairo_surface_destroy(mMask);
}

void Shadow::Paint(cairo_t* cr, const Rgba& colour, double x, double y) const
{
  SetColour(cr, colour);
  cairo_mask_surface(cr, mMask, mArea.left + x, mArea.top + y);
}

} // namespace varnook_assetgen
