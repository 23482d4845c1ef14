/*
 * Finds a channel's peak as its largest absolute sample; an empty channel peaks at 0.0.
 */
#include "AudioBuffer.h"

#include <cmath>

namespace varnook_render
{

double AudioBuffer::Peak(int channel) const
{
  double peak = 0.0;
  for (double sample : samples[static_cast<size_t>(channel)])
    peak = std::max(peak, std::abs(sample));
  return peak;
}

} // namespace varnook_render
