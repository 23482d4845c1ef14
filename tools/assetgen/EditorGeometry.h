// Where the editor puts each image, in editor units, and how its frames are laid out.
#pragma once

namespace varnook_assetgen
{

// A rectangle in editor units.
struct Box
{
  double left, top, right, bottom; // edges

  // Width of the rectangle.
  double Width() const { return right - left; }
  // Height of the rectangle.
  double Height() const { return bottom - top; }
  // Horizontal centre.
  double CentreX() const { return (left + right) / 2.0; }
  // Vertical centre.
  double CentreY() const { return (top + bottom) / 2.0; }
};

// The editor's size.
constexpr int kEditorWidth = 600;
constexpr int kEditorHeight = 350;

// Knobs: 128 frames in a grid of 10 columns; a cell is centred in the knob's
// bounds, and the knob itself fills the 73 x 73 hit square.
constexpr int kKnobFrames = 128;
constexpr int kKnobColumns = 10;
constexpr int kKnobRows = (kKnobFrames + kKnobColumns - 1) / kKnobColumns;
constexpr int kKnobCell = 110;
constexpr Box kThresholdBounds{62, 61, 226, 185};
constexpr Box kCeilingBounds{232, 104, 396, 228};
constexpr Box kSoftClipBounds{399, 61, 563, 185};
constexpr double kKnobHitOffsetX = 31;
constexpr double kKnobHitOffsetY = 11;
constexpr double kKnobHitSize = 73;
// The sweep of a knob, in degrees clockwise from twelve o'clock.
constexpr double kKnobStartAngle = -135.0;
constexpr double kKnobEndAngle = 135.0;

// Switches: frames stacked vertically, one frame the size of the switch's
// bounds; the switch face fills its hit rectangle.
constexpr Box kModeBounds{255, 259, 367, 315};
constexpr Box kModeHit{276, 260, 325, 284};
constexpr Box kOversampleBounds{255, 285, 367, 341};
constexpr Box kOversampleHit{276, 286, 325, 310};
constexpr int kModeFrames = 3;
constexpr int kOversampleFrames = 2;

// Meters: 70 frames stacked vertically, one frame the size of the meter's
// bounds; frame k of 70 shows the level (k / 69) x 60 - 60 dB.
constexpr Box kInputMeterBounds{52, 233, 206, 311};
constexpr Box kOutputMeterBounds{396, 233, 550, 311};
constexpr int kMeterFrames = 70;
constexpr double kMeterFloorDb = -60.0;
constexpr double kMeterTopDb = 0.0;
// The meter's bar inside a frame: each frame lights 2 more units of it.
constexpr double kMeterBarLeft = 8;
constexpr double kMeterBarRight = kMeterBarLeft + 2.0 * (kMeterFrames - 1);
constexpr double kMeterBarTop = 24;
constexpr double kMeterBarBottom = 40;

// The area the editor's version text is drawn in; the background keeps it clear.
constexpr Box kVersionText{492, 31, 578, 44};

} // namespace varnook_assetgen
