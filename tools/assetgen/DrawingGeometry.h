// How the images draw within their frames, on top of the editor's geometry that
// the layout shares: the knobs' sweep and the meters' bar.
#pragma once

#include "EditorGeometry.h"

namespace varnook_assetgen
{

using namespace varnook::editor;

// The sweep of a knob, in degrees clockwise from twelve o'clock.
constexpr double kKnobStartAngle = -135.0;
constexpr double kKnobEndAngle = 135.0;

// Frame k of the meter's 70 shows the level (k / 69) x 60 - 60 dB.
constexpr double kMeterFloorDb = -60.0;
constexpr double kMeterTopDb = 0.0;
// The meter's bar inside a frame: each frame lights 2 more units of it.
constexpr double kMeterBarLeft = 8;
constexpr double kMeterBarRight = kMeterBarLeft + 2.0 * (kMeterFrames - 1);
constexpr double kMeterBarTop = 24;
constexpr double kMeterBarBottom = 40;

} // namespace varnook_assetgen
