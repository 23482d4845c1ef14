#pragma once

#include "SvgPathBuilder.h"

#include <string_view>

namespace nsvg {

// Feeds the path data of a d attribute (M L H V C S Q T A Z, absolute and relative, with implicit
// repeats) into builder. Stops at the first error, keeping what came before it, as SVG renders a
// path up to its first error; answers false then.
bool ParsePathData(std::string_view data, PathBuilder& builder);

} // namespace nsvg
