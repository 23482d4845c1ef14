// The editor's geometry in editor units: its size, where each control stands with
// its hit rectangle and entry origin, and how the frames of each image are laid
// out. The editor's layout, the image generator and the tests all read it here.
#pragma once

namespace varnook::editor
{

// A rectangle in editor units.
struct Box
{
  double left, top, right, bottom; // edges

  // Width of the rectangle.
  constexpr double Width() const { return right - left; }
  // Height of the rectangle.
  constexpr double Height() const { return bottom - top; }
  // Horizontal centre.
  constexpr double CentreX() const { return (left + right) / 2.0; }
  // Vertical centre.
  constexpr double CentreY() const { return (top + bottom) / 2.0; }
};

// Where a control stands: its bounds, the rectangle that takes the pointer, and
// the top-left corner of the box its value is typed into.
struct Place
{
  Box bounds;           // the control's given bounds
  Box hit;              // its hit rectangle
  double entryX, entryY; // its entry origin
};

// The editor's size.
constexpr int kEditorWidth = 600;
constexpr int kEditorHeight = 350;

// The images, by resource name; "@2x" before the extension names the 2x image.
constexpr const char* kBackgroundImage = "vn_bg.png";
constexpr const char* kKnobImage = "vn_knob_128.png";
constexpr const char* kModeImage = "vn_bar_switch.png";
constexpr const char* kOversampleImage = "vn_os_switch.png";
constexpr const char* kMeterImage = "vn_vu.png";

// Knobs: 128 frames in a grid of 10 columns of square cells, frame f at column
// f mod 10, row f div 10. A knob draws one cell centred in its bounds; the knob
// itself fills the 73 x 73 hit square at (31, 11) from the bounds' corner.
constexpr int kKnobFrames = 128;
constexpr int kKnobColumns = 10;
constexpr int kKnobRows = (kKnobFrames + kKnobColumns - 1) / kKnobColumns;
constexpr int kKnobCell = 110;
constexpr double kKnobHitOffsetX = 31;
constexpr double kKnobHitOffsetY = 11;
constexpr double kKnobHitSize = 73;
constexpr Place kThresholdKnob{{62, 61, 226, 185}, {93, 72, 166, 145}, 111, 102};
constexpr Place kCeilingKnob{{232, 104, 396, 228}, {263, 115, 336, 188}, 281, 145};
constexpr Place kSoftClipKnob{{399, 61, 563, 185}, {430, 72, 503, 145}, 448, 102};

// Switches: frames stacked vertically, each the size of the switch's bounds; the
// switch face fills its hit rectangle. Mode: Clip, Off, Limit; Oversample: off, on.
constexpr Place kModeSwitch{{255, 259, 367, 315}, {276, 260, 325, 284}, 255, 259};
constexpr Place kOversampleSwitch{{255, 285, 367, 341}, {276, 286, 325, 310}, 255, 285};
constexpr int kModeFrames = 3;
constexpr int kOversampleFrames = 2;

// Meters: 70 frames stacked vertically, each the size of the meter's bounds.
constexpr Box kInputMeter{52, 233, 206, 311};
constexpr Box kOutputMeter{396, 233, 550, 311};
constexpr int kMeterFrames = 70;

// The box the editor draws its version text in; the background keeps it clear.
constexpr Box kVersionText{492, 31, 578, 44};

} // namespace varnook::editor
