#pragma once

#include "include/core/SkMatrix.h"

#include "src/GradientShader.h"

#include <cairo.h>

namespace skstandin {

// Renders a radial or sweep gradient into a new Cairo image covering bounds (device pixels),
// each pixel sampled at its centre mapped through toGradient (device to gradient space), with the
// stops' alpha scaled by alphaScale. Null when the image cannot be made.
cairo_surface_t* renderGradient(const GradientShader& shader, const SkMatrix& toGradient, const SkIRect& bounds,
                                double alphaScale);

} // namespace skstandin
