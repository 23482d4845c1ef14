#include "RemezDesign.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace r8b {

namespace {

// One point of the dense frequency grid.
struct GridPoint
{
  double x;      // cos(2 pi f)
  double target; // 1 in the pass band, 0 in the stop band
  double weight;
  int band;      // 0 pass, 1 stop
};

// Barycentric weights 1 / prod(x_k - x_j) of the given nodes, scaled by a common factor (which
// cancels in every use) so that they neither overflow nor underflow for long filters.
std::vector<double> barycentricWeights(const std::vector<double>& nodes)
{
  const size_t n = nodes.size();
  std::vector<double> logMagnitude(n, 0.0);
  std::vector<double> sign(n, 1.0);
  for (size_t k = 0; k < n; ++k)
    for (size_t j = 0; j < n; ++j)
      if (j != k)
      {
        const double d = nodes[k] - nodes[j];
        logMagnitude[k] -= std::log(std::fabs(d));
        if (d < 0.0)
          sign[k] = -sign[k];
      }
  const double largest = *std::max_element(logMagnitude.begin(), logMagnitude.end());
  std::vector<double> weights(n);
  for (size_t k = 0; k < n; ++k)
    weights[k] = sign[k] * std::exp(logMagnitude[k] - largest);
  return weights;
}

// The amplitude interpolating `values` at `nodes`, evaluated at x.
double interpolate(const std::vector<double>& nodes, const std::vector<double>& weights,
                   const std::vector<double>& values, double x)
{
  double numerator = 0.0;
  double denominator = 0.0;
  for (size_t k = 0; k < nodes.size(); ++k)
  {
    const double d = x - nodes[k];
    if (d == 0.0)
      return values[k];
    const double t = weights[k] / d;
    numerator += t * values[k];
    denominator += t;
  }
  return numerator / denominator;
}

} // namespace

std::vector<double> equirippleLowpass(double passEdge, double stopEdge, double passRipple,
                                      double stopRipple, int length)
{
  if (length < 5 || length % 2 == 0 || !(passEdge > 0.0 && passEdge < stopEdge && stopEdge < 0.5))
    return {};
  const int half = (length - 1) / 2;     // the amplitude is a cosine series of half + 1 terms
  const int extremals = half + 2;

  // Dense grid over both bands, edges included, about 16 points per extremal.
  const double spacing = 0.5 / (16.0 * extremals);
  std::vector<GridPoint> grid;
  auto addBand = [&](double from, double to, double target, double weight, int band) {
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / spacing)));
    for (int i = 0; i <= steps; ++i)
    {
      const double f = from + (to - from) * i / steps;
      grid.push_back({std::cos(2.0 * std::numbers::pi * f), target, weight, band});
    }
  };
  addBand(0.0, passEdge, 1.0, 1.0, 0);
  addBand(stopEdge, 0.5, 0.0, passRipple / stopRipple, 1);
  const int points = static_cast<int>(grid.size());
  if (points < 2 * extremals)
    return {};

  std::vector<int> extremal(extremals);
  for (int k = 0; k < extremals; ++k)
    extremal[k] = static_cast<int>(static_cast<long long>(k) * (points - 1) / (extremals - 1));

  std::vector<double> nodes;
  std::vector<double> values;
  std::vector<double> weights;
  std::vector<double> error(points);
  bool converged = false;
  for (int iteration = 0; iteration < 100 && !converged; ++iteration)
  {
    // The levelled error delta that the current extremals would alternate with.
    std::vector<double> all(extremals);
    for (int k = 0; k < extremals; ++k)
      all[k] = grid[extremal[k]].x;
    const std::vector<double> allWeights = barycentricWeights(all);
    double numerator = 0.0;
    double denominator = 0.0;
    for (int k = 0; k < extremals; ++k)
    {
      const GridPoint& p = grid[extremal[k]];
      numerator += allWeights[k] * p.target;
      denominator += allWeights[k] * (k % 2 == 0 ? 1.0 : -1.0) / p.weight;
    }
    const double delta = numerator / denominator;

    // The amplitude through half + 1 of them, and its weighted error on the grid.
    nodes.assign(all.begin(), all.end() - 1);
    values.resize(nodes.size());
    for (int k = 0; k <= half; ++k)
    {
      const GridPoint& p = grid[extremal[k]];
      values[k] = p.target - (k % 2 == 0 ? 1.0 : -1.0) * delta / p.weight;
    }
    weights = barycentricWeights(nodes);
    for (int i = 0; i < points; ++i)
      error[i] = grid[i].weight * (grid[i].target - interpolate(nodes, weights, values, grid[i].x));

    // New extremals: the largest error of each run of one sign (runs end at band edges too),
    // where it reaches delta; neighbours of one sign keep the larger; trimmed from the ends to
    // the count. The theory guarantees at least the count while the errors alternate at the old
    // extremals.
    std::vector<int> found;
    const double level = std::fabs(delta);
    for (int i = 0; i < points;)
    {
      const bool positive = error[i] >= 0.0;
      int best = i;
      int j = i;
      for (; j < points && (error[j] >= 0.0) == positive && grid[j].band == grid[i].band; ++j)
        if (std::fabs(error[j]) > std::fabs(error[best]))
          best = j;
      i = j;
      if (std::fabs(error[best]) < 0.5 * level)
        continue;
      if (!found.empty() && (error[found.back()] >= 0.0) == positive)
      {
        if (std::fabs(error[best]) > std::fabs(error[found.back()]))
          found.back() = best;
        continue;
      }
      found.push_back(best);
    }
    while (static_cast<int>(found.size()) > extremals)
    {
      if (std::fabs(error[found.front()]) < std::fabs(error[found.back()]))
        found.erase(found.begin());
      else
        found.pop_back();
    }
    if (static_cast<int>(found.size()) < extremals)
      return {};

    double largest = 0.0;
    for (int i : found)
      largest = std::max(largest, std::fabs(error[i]));
    converged = largest - level <= 1e-6 * largest;
    extremal = found;
  }
  if (!converged)
    return {};

  // Impulse response from the amplitude sampled at `length` evenly spaced frequencies.
  std::vector<double> amplitude(static_cast<size_t>(half) + 1);
  for (int m = 0; m <= half; ++m)
    amplitude[m] = interpolate(nodes, weights, values,
                               std::cos(2.0 * std::numbers::pi * m / length));
  std::vector<double> taps(static_cast<size_t>(length));
  for (int n = 0; n <= half; ++n)
  {
    double sum = amplitude[0];
    for (int m = 1; m <= half; ++m)
      sum += 2.0 * amplitude[m] * std::cos(2.0 * std::numbers::pi * m * (n - half) / length);
    taps[n] = sum / length;
    taps[length - 1 - n] = taps[n];
  }
  return taps;
}

} // namespace r8b
