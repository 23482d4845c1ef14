// Key states set by tests, and key-to-character translation with a US
// layout (optionally US-International with its dead keys).
#include <windows.h>

#include <array>
#include <atomic>
#include <string_view>

#include "Keyboard.h"
#include "win32_standin.h"

namespace {

// One byte per virtual key: 0x80 means down and 0x01 means toggled. The entries are atomics so
// tests and readers can use them without a lock.
std::array<std::atomic<BYTE>, 256> gKeys{};
std::atomic<win32standin::KeyboardLayout> gLayout{win32standin::KeyboardLayout::US};
// The dead key waiting for the next key (US-International), 0 when none.
std::atomic<char16_t> gDeadKey{0};

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

bool Down(const BYTE* state, int vk) { return (state[vk] & kDown) != 0; }

// The character a key makes without dead keys, 0 for none.
char16_t BaseCharacter(UINT vk, const BYTE* state) {
  const bool shift = Down(state, VK_SHIFT);
  const bool control = Down(state, VK_CONTROL);
  // Control plus Alt gives no character.
  if (control && Down(state, VK_MENU)) return 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return static_cast<char16_t>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other, so Shift with Caps Lock on gives a lowercase letter.
    // With Control, letters give 1 to 26; for example, Ctrl+C gives 3.
    const bool upper = shift != ((state[VK_CAPITAL] & kToggled) != 0);
    return static_cast<char16_t>(upper ? vk : vk - 'A' + 'a');
  }
  // With Control held, only these keys produce a character. Digits and the other keys give 0.
  if (control) {
    switch (vk) {
      case VK_BACK: return 0x7F;
      case VK_RETURN: return u'\n';
      case VK_ESCAPE:
      case VK_OEM_4: return 0x1B;
      case VK_OEM_5: return 0x1C;
      case VK_OEM_6: return 0x1D;
      case VK_SPACE: return u' ';
      default: return 0;
    }
  }
  // Shifted digits are indexed by the digit, so Shift+'2' gives '@' and Shift+'0' gives ')'.
  if (vk >= '0' && vk <= '9') return shift ? u")!@#$%^&*("[vk - '0'] : static_cast<char16_t>(vk);
  // Numeric pad digits ignore Shift.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char16_t>(u'0' + (vk - VK_NUMPAD0));
  struct Pair {
    UINT vk;
    char16_t plain;
    char16_t shifted;
  };
  static constexpr Pair kPairs[] = {
      {VK_SPACE, u' ', u' '},      {VK_RETURN, u'\r', u'\r'},   {VK_BACK, u'\b', u'\b'},    {VK_TAB, u'\t', u'\t'},
      {VK_ESCAPE, 0x1B, 0x1B},     {VK_MULTIPLY, u'*', u'*'},   {VK_ADD, u'+', u'+'},       {VK_SUBTRACT, u'-', u'-'},
      {VK_DECIMAL, u'.', u'.'},    {VK_DIVIDE, u'/', u'/'},     {VK_OEM_1, u';', u':'},     {VK_OEM_PLUS, u'=', u'+'},
      {VK_OEM_COMMA, u',', u'<'},  {VK_OEM_MINUS, u'-', u'_'},  {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},
      {VK_OEM_3, u'`', u'~'},      {VK_OEM_4, u'[', u'{'},      {VK_OEM_5, u'\\', u'|'},    {VK_OEM_6, u']', u'}'},
      {VK_OEM_7, u'\'', u'"'}};
  for (const Pair& pair : kPairs) {
    if (pair.vk == vk) return shift ? pair.shifted : pair.plain;
  }
  return 0;
}

// US-International's accents: the letters each combines with and the results.
struct Accent {
  char16_t dead;
  std::u16string_view bases;
  std::u16string_view results;
};
constexpr Accent kAccents[] = {
    {u'\'', u"aeiouyAEIOUYcC", u"\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E7\u00C7"},
    {u'`', u"aeiouAEIOU", u"\u00E0\u00E8\u00EC\u00F2\u00F9\u00C0\u00C8\u00CC\u00D2\u00D9"},
    {u'^', u"aeiouAEIOU", u"\u00E2\u00EA\u00EE\u00F4\u00FB\u00C2\u00CA\u00CE\u00D4\u00DB"},
    {u'~', u"anoANO", u"\u00E3\u00F1\u00F5\u00C3\u00D1\u00D5"},
    {u'"', u"aeiouyAEIOU", u"\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF\u00C4\u00CB\u00CF\u00D6\u00DC"}};

const Accent* AccentOf(char16_t c) {
  for (const Accent& accent : kAccents) {
    if (accent.dead == c) return &accent;
  }
  return nullptr;
}

// Translates into at most two UTF-16 units; answers the count, or -1 for a dead key.
int Translate(UINT vk, const BYTE* state, char16_t out[2]) {
  // An invalid call returns 0 and leaves any pending dead key in place.
  if (!state || vk > 0xFF) return 0;
  const char16_t c = BaseCharacter(vk, state);
  // Keys that make no character, such as Shift itself, do not use up the dead key.
  if (c == 0) return 0;
  // Clearing the key while reading it means it applies only once.
  const char16_t dead = gDeadKey.exchange(0);
  if (dead) {
    // A space gives the accent itself; a letter it combines with gives the
    // accented letter; anything else gives both characters.
    if (c == u' ') {
      out[0] = dead;
      return 1;
    }
    // Not null, because gDeadKey is only set after AccentOf has found an entry.
    const Accent* accent = AccentOf(dead);
    const auto at = accent->bases.find(c);
    if (at != std::u16string_view::npos) {
      // For example, dead '^' and then 'e' gives index 1, which is U+00EA.
      out[0] = accent->results[at];
      return 1;
    }
    // For example, dead '~' and then 'b' gives "~b". Dead ' followed by ' gives two apostrophes,
    // because a pending dead key returns before the dead-key check.
    out[0] = dead;
    out[1] = c;
    return 2;
  }
  out[0] = c;
  if (gLayout.load() == win32standin::KeyboardLayout::USInternational && AccentOf(c)) {
    gDeadKey = c;
    // out[0] still holds the accent, and both callers copy it.
    return -1;
  }
  return 1;
}

}  // namespace

namespace win32standin::detail {

WPARAM MouseKeyFlags() {
  WPARAM flags = 0;
  if (gKeys[VK_LBUTTON] & kDown) flags |= MK_LBUTTON;
  if (gKeys[VK_RBUTTON] & kDown) flags |= MK_RBUTTON;
  if (gKeys[VK_MBUTTON] & kDown) flags |= MK_MBUTTON;
  if (gKeys[VK_SHIFT] & kDown) flags |= MK_SHIFT;
  if (gKeys[VK_CONTROL] & kDown) flags |= MK_CONTROL;
  return flags;
}

}  // namespace win32standin::detail

SHORT GetKeyState(int nVirtKey) {
  if (nVirtKey < 0 || nVirtKey > 0xFF) return 0;
  const BYTE state = gKeys[static_cast<std::size_t>(nVirtKey)];
  // Setting 0xFF80 makes the SHORT negative when the key is down. The toggle state is in bit 0.
  return static_cast<SHORT>(((state & kDown) ? 0xFF80 : 0) | (state & kToggled));
}

SHORT GetAsyncKeyState(int vKey) {
  if (vKey < 0 || vKey > 0xFF) return 0;
  return static_cast<SHORT>((gKeys[static_cast<std::size_t>(vKey)] & kDown) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* lpKeyState) {
  if (!lpKeyState) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The caller's buffer must hold 256 bytes.
  for (std::size_t i = 0; i < gKeys.size(); ++i) lpKeyState[i] = gKeys[i];
  return TRUE;
}

int ToAscii(UINT uVirtKey, UINT, const BYTE* lpKeyState, WORD* lpChar, UINT) {
  char16_t out[2] = {};
  const int count = Translate(uVirtKey, lpKeyState, out);
  // The characters of this layout all sit in the ANSI code page's first 256.
  if (lpChar) {
    // Keeps the low byte, so U+00EA becomes 0xEA. A dead key writes one character, and a dead key
    // followed by a non-combining character writes two.
    for (int i = 0; i < (count < 0 ? 1 : count); ++i) lpChar[i] = static_cast<WORD>(out[i] & 0xFF);
  }
  return count;
}

int ToUnicode(UINT wVirtKey, UINT, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff, UINT) {
  char16_t out[2] = {};
  const int count = Translate(wVirtKey, lpKeyState, out);
  // Stops at cchBuff but still returns the full count.
  for (int i = 0; i < (count < 0 ? 1 : count) && i < cchBuff && pwszBuff; ++i) pwszBuff[i] = out[i];
  return count;
}

HKL GetKeyboardLayout(DWORD) {
  // The layout handles Windows gives US English and US-International.
  const ULONG_PTR layout =
      gLayout.load() == win32standin::KeyboardLayout::US ? ULONG_PTR{0x04090409} : ULONG_PTR{0xF0010409};
  return reinterpret_cast<HKL>(layout);
}

SHORT VkKeyScanExA(CHAR ch, HKL) {
  // The main keyboard's keys are preferred to the numeric pad's, as Windows does.
  const auto wanted = static_cast<char16_t>(static_cast<unsigned char>(ch));
  const struct {
    int key;
    SHORT bits;
  } modifiers[] = {{0, 0}, {VK_SHIFT, 0x100}, {VK_CONTROL, 0x200}};
  for (const auto& modifier : modifiers) {
    BYTE state[256] = {};
    if (modifier.key) state[modifier.key] = kDown;
    for (UINT vk = 1; vk < 0xFF; ++vk) {
      // The range VK_NUMPAD0 through VK_DIVIDE is skipped, so '*' is found as Shift+'8' rather
      // than VK_MULTIPLY.
      if (vk >= VK_NUMPAD0 && vk <= VK_DIVIDE) continue;
      // Searches with no modifier, then Shift, then Control, taking the lowest key first. 'A'
      // gives 0x141 and '\x01' gives 0x241. Characters that are not found give -1.
      if (BaseCharacter(vk, state) == wanted) return static_cast<SHORT>(modifier.bits | vk);
    }
  }
  return -1;
}

namespace win32standin {

void SetKeyDown(int virtualKey, bool down) {
  if (virtualKey < 0 || virtualKey > 0xFF) return;
  auto& key = gKeys[static_cast<std::size_t>(virtualKey)];
  // Keeps the toggle bit. Pressing a key does not toggle it.
  key = static_cast<BYTE>(down ? (key | kDown) : (key & ~kDown));
}

void SetKeyToggled(int virtualKey, bool toggled) {
  if (virtualKey < 0 || virtualKey > 0xFF) return;
  auto& key = gKeys[static_cast<std::size_t>(virtualKey)];
  key = static_cast<BYTE>(toggled ? (key | kToggled) : (key & ~kToggled));
}

void ResetKeyboard() {
  for (auto& key : gKeys) key = 0;
  // Also drops any pending dead key.
  gDeadKey = 0;
}

void SetKeyboardLayout(KeyboardLayout layout) {
  gLayout = layout;
  // Dropping the pending dead key keeps an accent typed under the old layout from carrying over to
  // the new one.
  gDeadKey = 0;
}

}  // namespace win32standin
