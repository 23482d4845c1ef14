// Colour syntax: hex, functional and named forms, packed as 0xAABBGGRR.
#include "SvgColour.h"

#include <gtest/gtest.h>

#include <string>

// Colours pack as 0xAABBGGRR, so "#0F8" expands to 00 FF 88 and becomes 0xFF88FF00. Out-of-range
// components clamp and round: 300 → FF, −20 → 00, 127.6 → 80. An alpha of 0.5 gives 80.
// currentColor returns the colour passed in.
TEST(Colour, ValidFormsPackRedInTheLowByte)
{
  const struct
  {
    const char* text;
    unsigned int colour;
  } cases[] = {
    {"#f00", 0xFF0000FFu},
    {"#0F8", 0xFF88FF00u},
    {"#123456", 0xFF563412u},
    {"  #AbCdEf ", 0xFFEFCDABu},
    {"rgb(255, 128, 0)", 0xFF0080FFu},
    {"RGB( 1 2 3 )", 0xFF030201u},
    {"rgb(100%, 50%, 0%)", 0xFF0080FFu},
    {"rgb(300, -20, 127.6)", 0xFF8000FFu},
    {"rgba(0, 0, 255, 0.5)", 0x80FF0000u},
    {"rgb(0 0 255 / 25%)", 0x40FF0000u},
    {"red", 0xFF0000FFu},
    {"White", 0xFFFFFFFFu},
    {"cornflowerblue", 0xFFED9564u},
    {"aliceblue", 0xFFFFF8F0u},
    {"yellowgreen", 0xFF32CD9Au},
    {"grey", 0xFF808080u},
    {"transparent", 0x00000000u},
    {"currentColor", 0x12345678u},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.text);
    // The sentinel shows whether the parser wrote the value.
    unsigned int colour = 0xDEADBEEFu;
    ASSERT_TRUE(nsvg::ParseColour(c.text, 0x12345678u, colour));
    EXPECT_EQ(colour, c.colour);
  }
}

// Each failed parse must return false and leave the sentinel untouched.
TEST(Colour, MalformedTextIsRefusedAndLeavesTheValue)
{
  for (const char* text : {"", "#", "#12", "#1234", "#12345g", "rgb(1,2)", "rgb(1,2,3",
                           "rgb(1,2,3,4,5)", "rgb(1px,2,3)", "hsl(1,2%,3%)", "reddish", "url(#a)",
                           "rgb(a,b,c)"})
  {
    SCOPED_TRACE(text);
    unsigned int colour = 0xDEADBEEFu;
    EXPECT_FALSE(nsvg::ParseColour(text, 0, colour));
    EXPECT_EQ(colour, 0xDEADBEEFu);
  }
}
