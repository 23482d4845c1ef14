#include "IPlugVST3View.h"

#include <windows.h>

namespace iplug
{

namespace
{

// Windows virtual keys of the VST3 codes KEY_BACK (1) .. KEY_ALT (56); 0 where Windows has none.
constexpr unsigned char kVirtualKeys[] = {
  0,   8,   9,   12,  13,  19,  27,  32,  34,  35,  36,  37,  38,  39,  40,  33,  34,  41,  42,
  13,  44,  45,  46,  47,  96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
  110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 144, 145, 16,  17,  18};

static_assert(sizeof(kVirtualKeys) == Steinberg::KEY_ALT + 1, "one entry per code up to KEY_ALT");

// The key the keyboard layout types the character with; 0 without a character or when no key types it.
int LayoutKey(char character)
{
  if (character == 0)
    return 0;
  const SHORT scan = VkKeyScanExA(character, GetKeyboardLayout(0));
  // -1 says no key; otherwise the low byte is the key and the high byte the shift state.
  if (scan == -1)
    return 0;
  return scan & 0xFF;
}

} // namespace

int TranslateVirtualKey(int keyCode, char character)
{
  if (keyCode == 0 || keyCode == Steinberg::KEY_EQUALS)
    return LayoutKey(character);
  if (keyCode >= Steinberg::VKEY_FIRST_ASCII)
    return keyCode - 80;
  if (keyCode > 0 && keyCode <= Steinberg::KEY_ALT)
    return kVirtualKeys[keyCode];
  return 0;
}

KeyInput TranslateKeyEvent(char16_t character, int16_t keyCode, int16_t modifiers)
{
  char text[2] = {};
  if (character == 0)
  {
    const auto code = static_cast<unsigned char>(keyCode);
    if (code >= Steinberg::VKEY_FIRST_ASCII)
      text[0] = static_cast<char>(code - 80);
    else if (keyCode == Steinberg::KEY_SPACE)
      text[0] = ' ';
  }
  else if (character < 0x80)
  {
    // Only text of one UTF-8 byte is passed on: characters beyond ASCII leave it empty.
    text[0] = static_cast<char>(character);
  }
  return KeyInput(text, TranslateVirtualKey(keyCode, text[0]), (modifiers & Steinberg::kShiftKey) != 0,
                  (modifiers & Steinberg::kCommandKey) != 0, (modifiers & Steinberg::kAlternateKey) != 0);
}

} // namespace iplug
