#pragma once

#include "Resampler.h"

namespace varnook
{

// The resampler the effect ships with: r8brain's CDSPResampler.
std::unique_ptr<Resampler> MakeR8bResampler(const ResamplerSpec& spec);

} // namespace varnook
