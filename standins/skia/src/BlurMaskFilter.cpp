#include "src/BlurMaskFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace skstandin {

namespace {

// Below this sigma the three-box approximation is too coarse; an exact kernel is used instead.
constexpr double kBoxSigmaThreshold = 2.0;

// One box blur of a line of n values spaced step apart: each output is the rounded mean of the
// inputs from i - left to i + right (outside values are 0).
void boxLine(const uint8_t* in, uint8_t* out, int n, int left, int right)
{
  const uint32_t size = uint32_t(left + right + 1);
  // Division by the box size as a multiplication by its 32-bit fixed-point reciprocal.
  const uint64_t reciprocal = ((uint64_t(1) << 32) + size / 2) / size;
  uint32_t sum = 0;
  for (int i = 0; i < std::min(right, n); ++i)
    sum += in[i];
  auto put = [&](int i) { out[i] = uint8_t(std::min<uint64_t>(255, (sum * reciprocal + (uint64_t(1) << 31)) >> 32)); };
  // Three stretches: the window entering the line, sliding along it, and leaving it.
  const int entered = std::min(n, left + 1), sliding = std::max(entered, n - right);
  int i = 0;
  for (; i < entered; ++i)
  {
    if (i + right < n)
      sum += in[i + right];
    put(i);
  }
  for (; i < sliding; ++i)
  {
    sum += in[i + right];
    sum -= in[i - left - 1];
    put(i);
  }
  for (; i < n; ++i)
  {
    sum -= in[i - left - 1];
    put(i);
  }
}

// Convolves a line with a symmetric kernel of weights w[0..radius].
void kernelLine(const uint8_t* in, uint8_t* out, int n, const std::vector<double>& w)
{
  const int radius = int(w.size()) - 1;
  for (int i = 0; i < n; ++i)
  {
    double sum = w[0] * in[i];
    for (int k = 1; k <= radius; ++k)
    {
      if (i - k >= 0)
        sum += w[size_t(k)] * in[i - k];
      if (i + k < n)
        sum += w[size_t(k)] * in[i + k];
    }
    out[i] = uint8_t(std::min<long>(255, std::lround(sum)));
  }
}

// Blurs one line (copied into line, written back) by the chosen method.
void blurLine(std::vector<uint8_t>& line, std::vector<uint8_t>& scratch, double sigma, const std::vector<double>& kernel)
{
  const int n = int(line.size());
  if (sigma < kBoxSigmaThreshold)
  {
    kernelLine(line.data(), scratch.data(), n, kernel);
    line.swap(scratch);
    return;
  }
  // Three box blurs approximate the Gaussian (the box size rule of SVG's feGaussianBlur).
  const int d = int(std::floor(sigma * 3.0 * std::sqrt(2.0 * std::numbers::pi) / 4.0 + 0.5));
  if (d % 2 == 1)
  {
    boxLine(line.data(), scratch.data(), n, d / 2, d / 2);
    boxLine(scratch.data(), line.data(), n, d / 2, d / 2);
    boxLine(line.data(), scratch.data(), n, d / 2, d / 2);
  }
  else
  {
    boxLine(line.data(), scratch.data(), n, d / 2, d / 2 - 1);
    boxLine(scratch.data(), line.data(), n, d / 2 - 1, d / 2);
    boxLine(line.data(), scratch.data(), n, d / 2, d / 2);
  }
  line.swap(scratch);
}

} // namespace

int blurMargin(double sigma) { return int(std::ceil(3.0 * sigma)) + 1; }

void blurMask(uint8_t* mask, int width, int height, size_t stride, double sigma)
{
  if (width <= 0 || height <= 0 || !(sigma > 0))
    return;
  sigma = std::min(sigma, kMaxBlurSigma);
  std::vector<double> kernel;
  if (sigma < kBoxSigmaThreshold)
  {
    const int radius = std::max(1, int(std::ceil(3.0 * sigma)));
    double total = 0;
    for (int k = 0; k <= radius; ++k)
    {
      kernel.push_back(std::exp(-double(k * k) / (2.0 * sigma * sigma)));
      total += k == 0 ? kernel.back() : 2 * kernel.back();
    }
    for (double& w : kernel)
      w /= total;
  }
  std::vector<uint8_t> line(static_cast<size_t>(width));
  std::vector<uint8_t> scratch(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y)
  {
    uint8_t* row = mask + size_t(y) * stride;
    std::copy(row, row + width, line.begin());
    blurLine(line, scratch, sigma, kernel);
    std::copy(line.begin(), line.end(), row);
  }
  // Columns are blurred a band of them at a time through a transposed copy, so that the
  // line passes read memory in order.
  constexpr int kBand = 32;
  std::vector<uint8_t> band(size_t(kBand) * size_t(height));
  line.resize(size_t(height));
  scratch.resize(size_t(height));
  for (int x0 = 0; x0 < width; x0 += kBand)
  {
    const int columns = std::min(kBand, width - x0);
    for (int y = 0; y < height; ++y)
    {
      const uint8_t* row = mask + size_t(y) * stride + size_t(x0);
      for (int c = 0; c < columns; ++c)
        band[size_t(c) * size_t(height) + size_t(y)] = row[c];
    }
    for (int c = 0; c < columns; ++c)
    {
      uint8_t* column = band.data() + size_t(c) * size_t(height);
      std::copy(column, column + height, line.begin());
      blurLine(line, scratch, sigma, kernel);
      std::copy(line.begin(), line.end(), column);
    }
    for (int y = 0; y < height; ++y)
    {
      uint8_t* row = mask + size_t(y) * stride + size_t(x0);
      for (int c = 0; c < columns; ++c)
        row[c] = band[size_t(c) * size_t(height) + size_t(y)];
    }
  }
}

} // namespace skstandin

sk_sp<SkMaskFilter> SkMaskFilter::MakeBlur(SkBlurStyle style, SkScalar sigma, bool respectCTM)
{
  if (!std::isfinite(sigma) || sigma <= 0 || (style != kNormal_SkBlurStyle && style != kSolid_SkBlurStyle))
    return nullptr;
  return sk_make_sp<skstandin::BlurMaskFilter>(style, sigma, respectCTM);
}
