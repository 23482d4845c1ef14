#pragma once

// The filter of the editor's file choosers, built from an extensions text.

#include <string>

namespace iplug::igraphics
{

// A chooser filter of one entry whose description and pattern are both the
// pattern list ("wav aif" gives "*.wav;*.aif"), and the default extension (the
// first word). Both grow with the text, so any length fits.
struct WinFileFilter
{
  // Builds the filter from blank-separated extensions without dots; empty words are skipped.
  explicit WinFileFilter(const char* extensions);

  // The pattern list, a zero unit, the list again and two zero units; empty without extensions.
  std::u16string filter;
  // The text up to the first blank, in UTF-16; empty without extensions.
  std::u16string defaultExtension;
};

} // namespace iplug::igraphics
