#pragma once

#include <cstring>

namespace iplug
{

// One key press or release: the virtual key code, the typed character as
// UTF-8 and the modifier keys.
struct KeyInput
{
  KeyInput() = default;
  // A key with its character (at most four UTF-8 bytes are kept) and modifiers.
  KeyInput(const char* character, int virtualKey, bool withShift = false, bool withControl = false, bool withAlt = false)
    : vk(virtualKey), shift(withShift), control(withControl), alt(withAlt)
  {
    if (character)
      std::strncpy(utf8, character, sizeof(utf8) - 1);
  }

  int vk = 0;          // virtual key code
  char utf8[5] = {};   // the typed character, NUL-terminated
  bool shift = false;  // shift held
  bool control = false; // control held
  bool alt = false;    // alt held
};

} // namespace iplug
