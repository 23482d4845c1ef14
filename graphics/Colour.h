#pragma once

#include <cstdint>
#include <initializer_list>

namespace iplug::igraphics
{

// A colour: alpha, red, green, blue, each meant to lie in 0 to 255.
struct Colour
{
  int32_t A = 255; // alpha
  int32_t R = 0;   // red
  int32_t G = 0;   // green
  int32_t B = 0;   // blue

  bool operator==(const Colour&) const = default;
};

// The named colours of the graphics layer.
inline constexpr Colour COLOR_TRANSPARENT{0, 0, 0, 0};
inline constexpr Colour COLOR_BLACK{255, 0, 0, 0};
inline constexpr Colour COLOR_TRANSLUCENT{128, 0, 0, 0};
inline constexpr Colour COLOR_BLACK_DROP_SHADOW_10{10, 0, 0, 0};
inline constexpr Colour COLOR_BLACK_DROP_SHADOW_60{60, 0, 0, 0};
inline constexpr Colour COLOR_GRAY_70{255, 70, 70, 70};
inline constexpr Colour COLOR_GRAY_127{255, 127, 127, 127};
inline constexpr Colour COLOR_GRAY_200{255, 200, 200, 200};
inline constexpr Colour COLOR_GRAY_240{255, 240, 240, 240};
inline constexpr Colour COLOR_WHITE{255, 255, 255, 255};
inline constexpr Colour COLOR_RED{255, 255, 0, 0};
inline constexpr Colour COLOR_GREEN{255, 0, 255, 0};
inline constexpr Colour COLOR_BLUE{255, 0, 0, 255};
inline constexpr Colour COLOR_YELLOW{255, 255, 255, 0};
inline constexpr Colour COLOR_ORANGE{255, 255, 127, 0};
inline constexpr Colour COLOR_INDIGO{255, 75, 0, 130};
inline constexpr Colour COLOR_VIOLET{255, 148, 0, 211};

// The nine colours a widget is drawn with.
struct ColourSpec
{
  // The number of entries.
  static constexpr int kNumColours = 9;

  // Fills entries 0, 1, ... from the list; the rest take their index's default.
  // Colours beyond the ninth are ignored.
  constexpr ColourSpec(std::initializer_list<Colour> colours = {})
  {
    int i = 0;
    for (const Colour& c : colours)
    {
      if (i == kNumColours)
        break;
      mColours[i++] = c;
    }
    for (; i < kNumColours; i++)
      mColours[i] = DefaultColour(i);
  }

  // The default colour of an index.
  static constexpr Colour DefaultColour(int index)
  {
    constexpr Colour defaults[kNumColours] = {COLOR_TRANSPARENT,          COLOR_GRAY_200,
                                             COLOR_GRAY_240,             COLOR_GRAY_70,
                                             COLOR_BLACK_DROP_SHADOW_10, COLOR_BLACK_DROP_SHADOW_60,
                                             COLOR_BLACK,                COLOR_GREEN,
                                             COLOR_BLUE};
    return defaults[index];
  }

  // The colour at index (0 .. 8).
  constexpr const Colour& Get(int index) const { return mColours[index]; }

  Colour mColours[kNumColours];
};

// The default colour set: the one built from an empty list.
inline constexpr ColourSpec DEFAULT_COLOURSPEC{};

} // namespace iplug::igraphics
