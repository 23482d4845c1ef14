#include "src/BlurMaskFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace skstandin {

namespace {

// Below this sigma the three-box approximation is too coarse; an exact kernel is used instead.
constexpr double kBoxSigmaThreshold = 2.0;

// 8-bit values in rows of width bytes.
struct Plane
{
  int width = 0;
  int height = 0;
  std::vector<uint8_t> data;

  void resize(int w, int h)
  {
    width = w;
    height = h;
    data.resize(size_t(w) * size_t(h));
  }
  uint8_t* row(int y) { return data.data() + size_t(y) * size_t(width); }
  const uint8_t* row(int y) const { return data.data() + size_t(y) * size_t(width); }
};

// One box blur down every column: each output is the rounded mean of the inputs from y - above to
// y + below (0 outside). Whole rows are summed at a time, so the loops run along memory.
void boxColumns(const Plane& in, Plane& out, int above, int below)
{
  out.resize(in.width, in.height);
  std::vector<uint32_t> sums(size_t(in.width), 0);
  const float inverse = 1.0f / float(above + below + 1);
  const int w = in.width;
  for (int y = 0; y < std::min(below, in.height); ++y)
  {
    const uint8_t* r = in.row(y);
    for (int x = 0; x < w; ++x)
      sums[size_t(x)] += r[x];
  }
  for (int y = 0; y < in.height; ++y)
  {
    if (y + below < in.height)
    {
      const uint8_t* r = in.row(y + below);
      for (int x = 0; x < w; ++x)
        sums[size_t(x)] += r[x];
    }
    if (y - above - 1 >= 0)
    {
      const uint8_t* r = in.row(y - above - 1);
      for (int x = 0; x < w; ++x)
        sums[size_t(x)] -= r[x];
    }
    uint8_t* o = out.row(y);
    for (int x = 0; x < w; ++x)
      o[x] = uint8_t(std::min(255.0f, float(sums[size_t(x)]) * inverse + 0.5f));
  }
}

// Convolves every column with a symmetric kernel of weights w[0..radius].
void kernelColumns(const Plane& in, Plane& out, const std::vector<float>& weights)
{
  out.resize(in.width, in.height);
  const int radius = int(weights.size()) - 1;
  std::vector<float> acc(size_t(in.width));
  for (int y = 0; y < in.height; ++y)
  {
    const uint8_t* centre = in.row(y);
    for (int x = 0; x < in.width; ++x)
      acc[size_t(x)] = weights[0] * float(centre[x]);
    for (int k = 1; k <= radius; ++k)
      for (int yy : {y - k, y + k})
      {
        if (yy < 0 || yy >= in.height)
          continue;
        const uint8_t* r = in.row(yy);
        for (int x = 0; x < in.width; ++x)
          acc[size_t(x)] += weights[size_t(k)] * float(r[x]);
      }
    uint8_t* o = out.row(y);
    for (int x = 0; x < in.width; ++x)
      o[x] = uint8_t(std::min(255.0f, acc[size_t(x)] + 0.5f));
  }
}

// Blurs down the columns of plane (scratch is working space): the exact kernel for small sigmas,
// else three box blurs (the box sizes of SVG's feGaussianBlur).
void blurColumns(Plane& plane, Plane& scratch, double sigma, const std::vector<float>& kernel)
{
  if (sigma < kBoxSigmaThreshold)
  {
    kernelColumns(plane, scratch, kernel);
    std::swap(plane, scratch);
    return;
  }
  const int d = int(std::floor(sigma * 3.0 * std::sqrt(2.0 * std::numbers::pi) / 4.0 + 0.5));
  if (d % 2 == 1)
  {
    boxColumns(plane, scratch, d / 2, d / 2);
    boxColumns(scratch, plane, d / 2, d / 2);
    boxColumns(plane, scratch, d / 2, d / 2);
  }
  else
  {
    boxColumns(plane, scratch, d / 2, d / 2 - 1);
    boxColumns(scratch, plane, d / 2 - 1, d / 2);
    boxColumns(plane, scratch, d / 2, d / 2);
  }
  std::swap(plane, scratch);
}

void transpose(const Plane& in, Plane& out)
{
  out.resize(in.height, in.width);
  for (int y = 0; y < in.height; ++y)
  {
    const uint8_t* r = in.row(y);
    for (int x = 0; x < in.width; ++x)
      out.data[size_t(x) * size_t(in.height) + size_t(y)] = r[x];
  }
}

} // namespace

int blurMargin(double sigma) { return int(std::ceil(3.0 * sigma)) + 1; }

void blurMask(uint8_t* mask, int width, int height, size_t stride, double sigma)
{
  if (width <= 0 || height <= 0 || !(sigma > 0))
    return;
  sigma = std::min(sigma, kMaxBlurSigma);
  std::vector<float> kernel;
  if (sigma < kBoxSigmaThreshold)
  {
    const int radius = std::max(1, int(std::ceil(3.0 * sigma)));
    double total = 0;
    std::vector<double> exact;
    for (int k = 0; k <= radius; ++k)
    {
      exact.push_back(std::exp(-double(k * k) / (2.0 * sigma * sigma)));
      total += k == 0 ? exact.back() : 2 * exact.back();
    }
    for (double w : exact)
      kernel.push_back(float(w / total));
  }
  Plane plane, scratch;
  plane.resize(width, height);
  for (int y = 0; y < height; ++y)
    std::copy(mask + size_t(y) * stride, mask + size_t(y) * stride + size_t(width), plane.row(y));
  blurColumns(plane, scratch, sigma, kernel);
  // Rows are blurred as the columns of the transposed plane.
  transpose(plane, scratch);
  std::swap(plane, scratch);
  blurColumns(plane, scratch, sigma, kernel);
  transpose(plane, scratch);
  for (int y = 0; y < height; ++y)
    std::copy(scratch.row(y), scratch.row(y) + width, mask + size_t(y) * stride);
}

} // namespace skstandin

sk_sp<SkMaskFilter> SkMaskFilter::MakeBlur(SkBlurStyle style, SkScalar sigma, bool respectCTM)
{
  if (!std::isfinite(sigma) || sigma <= 0 || (style != kNormal_SkBlurStyle && style != kSolid_SkBlurStyle))
    return nullptr;
  return sk_make_sp<skstandin::BlurMaskFilter>(style, sigma, respectCTM);
}
