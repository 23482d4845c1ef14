// The colours of the editor's design: a dark graphite panel lit from the top
// left, warm off-white print and one amber accent for values and lit states.
#pragma once

namespace varnook_assetgen
{

// A colour with components 0 to 1.
struct Rgba
{
  double r, g, b, a; // red, green, blue, opacity
};

// Panel and print.
constexpr Rgba kPanelTop{0.200, 0.208, 0.224, 1.0};
constexpr Rgba kPanelBottom{0.118, 0.122, 0.133, 1.0};
constexpr Rgba kHeaderTopColour{0.102, 0.106, 0.118, 1.0};
constexpr Rgba kHeaderBottomColour{0.137, 0.141, 0.157, 1.0};
constexpr Rgba kGroove{0.047, 0.051, 0.059, 1.0};
constexpr Rgba kEdgeLight{1.0, 1.0, 1.0, 0.07};
constexpr Rgba kTitleText{0.937, 0.914, 0.871, 1.0};
constexpr Rgba kCaptionText{0.835, 0.808, 0.761, 1.0};
constexpr Rgba kLabelText{0.584, 0.596, 0.624, 1.0};
constexpr Rgba kTickMark{0.420, 0.435, 0.463, 1.0};
constexpr Rgba kWell{0.055, 0.059, 0.067, 1.0};

// The accent for value arcs, lit segments and LEDs.
constexpr Rgba kAccent{1.0, 0.624, 0.263, 1.0};
constexpr Rgba kAccentBright{1.0, 0.812, 0.541, 1.0};

// Knob body.
constexpr Rgba kKnobSkirtLight{0.380, 0.392, 0.416, 1.0};
constexpr Rgba kKnobSkirtDark{0.106, 0.110, 0.122, 1.0};
constexpr Rgba kKnobCapLight{0.259, 0.271, 0.290, 1.0};
constexpr Rgba kKnobCapDark{0.149, 0.157, 0.173, 1.0};
constexpr Rgba kKnobPointer{0.961, 0.941, 0.902, 1.0};
constexpr Rgba kKnobTrack{0.071, 0.075, 0.082, 1.0};

// Meter zones: green up to -18 dB, amber to -6 dB, red above.
constexpr Rgba kMeterLow{0.314, 0.827, 0.478, 1.0};
constexpr Rgba kMeterMid{0.973, 0.792, 0.275, 1.0};
constexpr Rgba kMeterHigh{1.0, 0.322, 0.255, 1.0};

} // namespace varnook_assetgen
