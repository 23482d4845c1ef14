/*
 * Converts between UTF-16 units and UTF-8. On the way to UTF-8, surrogate pairs are joined and
 * unpaired surrogates become U+FFFD. On the way back, invalid UTF-8 is decoded into U+FFFD one
 * code point at a time, and each code point becomes one or two units, never splitting a character
 * at the buffer's end.
 */
#include "Utf16.h"

namespace vst3host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8 (std::string& out, char32_t cp)
{
	if (cp < 0x80)
		out += static_cast<char> (cp);
	else if (cp < 0x800)
	{
		// Example: U+00E9 gives 0xC3 then 0xA9.
		out += static_cast<char> (0xC0 | (cp >> 6));
		out += static_cast<char> (0x80 | (cp & 0x3F));
	}
	else if (cp < 0x10000)
	{
		out += static_cast<char> (0xE0 | (cp >> 12));
		out += static_cast<char> (0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (cp & 0x3F));
	}
	else
	{
		out += static_cast<char> (0xF0 | (cp >> 18));
		out += static_cast<char> (0x80 | ((cp >> 12) & 0x3F));
		out += static_cast<char> (0x80 | ((cp >> 6) & 0x3F));
		out += static_cast<char> (0x80 | (cp & 0x3F));
	}
}

// Next code point of UTF-8 text at position i (advanced past it).
char32_t DecodeUtf8 (std::string_view text, std::size_t& i)
{
	const auto lead = static_cast<unsigned char> (text[i++]);
	if (lead < 0x80)
		return lead;
	int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
	if (extra < 0 || lead > 0xF4)
		return kReplacement;
	// Keeps the lead's payload bits: 0x1F for two-byte forms, 0x0F for three, 0x07 for four.
	char32_t cp = lead & (0x3F >> extra);
	for (; extra > 0; --extra)
	{
		// A missing continuation byte is not consumed, so it is decoded next as a lead of its own.
		if (i >= text.size () || (static_cast<unsigned char> (text[i]) & 0xC0) != 0x80)
			return kReplacement;
		cp = (cp << 6) | (static_cast<unsigned char> (text[i++]) & 0x3F);
	}
	return cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000) ? kReplacement : cp;
}

} // namespace

std::string ToUtf8 (const Steinberg::char16* text, std::size_t maxUnits)
{
	std::string out;
	if (text == nullptr)
		return out;
	for (std::size_t i = 0; i < maxUnits && text[i] != 0; ++i)
	{
		char32_t cp = static_cast<char16_t> (text[i]);
		const bool high = cp >= 0xD800 && cp < 0xDC00;
		// Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
		if (high && i + 1 < maxUnits && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
			cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char16_t> (text[++i]) - 0xDC00);
		else if (cp >= 0xD800 && cp < 0xE000)
			cp = kReplacement;
		AppendUtf8 (out, cp);
	}
	return out;
}

void ToUtf16 (std::string_view text, Steinberg::char16* dest, std::size_t size)
{
	if (dest == nullptr || size == 0)
		return;
	std::size_t n = 0;
	std::size_t i = 0;
	while (i < text.size () && text[i] != 0)
	{
		const char32_t cp = DecodeUtf8 (text, i);
		const std::size_t units = cp > 0xFFFF ? 2 : 1;
		// Keeps one unit for the terminator: with size 3 and one unit written, a two-unit
		// character stops the copy and dest[1] becomes 0.
		if (n + units >= size)
			break;
		if (units == 2)
		{
			dest[n++] = static_cast<Steinberg::char16> (0xD800 + ((cp - 0x10000) >> 10));
			dest[n++] = static_cast<Steinberg::char16> (0xDC00 + ((cp - 0x10000) & 0x3FF));
		}
		else
			dest[n++] = static_cast<Steinberg::char16> (cp);
	}
	dest[n] = 0;
}

} // namespace vst3host
