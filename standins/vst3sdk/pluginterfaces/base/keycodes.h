// The VST3 virtual key codes and key modifier bits that hosts pass to a plug
// view's onKeyDown / onKeyUp, which the packaged SDK copy does not carry.
#pragma once

namespace Steinberg {

/** Virtual key codes of IPlugView key events. Codes from VKEY_FIRST_ASCII on
are ASCII keys: VKEY_FIRST_ASCII + 48 is '0'. */
enum VirtualKeyCodes
{
	KEY_BACK = 1,
	KEY_TAB,
	KEY_CLEAR,
	KEY_RETURN,
	KEY_PAUSE,
	KEY_ESCAPE,
	KEY_SPACE,
	KEY_NEXT,
	KEY_END,
	KEY_HOME,
	KEY_LEFT,
	KEY_UP,
	KEY_RIGHT,
	KEY_DOWN,
	KEY_PAGEUP,
	KEY_PAGEDOWN,
	KEY_SELECT,
	KEY_PRINT,
	KEY_ENTER,
	KEY_SNAPSHOT,
	KEY_INSERT,
	KEY_DELETE,
	KEY_HELP,
	KEY_NUMPAD0,
	KEY_NUMPAD1,
	KEY_NUMPAD2,
	KEY_NUMPAD3,
	KEY_NUMPAD4,
	KEY_NUMPAD5,
	KEY_NUMPAD6,
	KEY_NUMPAD7,
	KEY_NUMPAD8,
	KEY_NUMPAD9,
	KEY_MULTIPLY,
	KEY_ADD,
	KEY_SEPARATOR,
	KEY_SUBTRACT,
	KEY_DECIMAL,
	KEY_DIVIDE,
	KEY_F1,
	KEY_F2,
	KEY_F3,
	KEY_F4,
	KEY_F5,
	KEY_F6,
	KEY_F7,
	KEY_F8,
	KEY_F9,
	KEY_F10,
	KEY_F11,
	KEY_F12,
	KEY_NUMLOCK,
	KEY_SCROLL,
	KEY_SHIFT,
	KEY_CONTROL,
	KEY_ALT,
	KEY_EQUALS,

	VKEY_FIRST_ASCII = 128
};

/** Modifier bits of IPlugView key events. */
enum KeyModifier
{
	kShiftKey = 1 << 0,     ///< shift
	kAlternateKey = 1 << 1, ///< alt (option)
	kCommandKey = 1 << 2,   ///< control on Windows and Linux, command on macOS
	kControlKey = 1 << 3    ///< the macOS control key
};

} // namespace Steinberg
