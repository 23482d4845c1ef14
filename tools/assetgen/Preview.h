// Preview pictures of the editor: the generated images read back from their
// files and composed the way the editor's controls place them.
#pragma once

#include "Typeface.h"

#include <string>

namespace varnook_assetgen
{

// The control values one preview shows.
struct PreviewState
{
  double threshold, ceiling, softClip; // knob values, 0 to 1
  double mode, oversample;             // switch values, 0 to 1
  double inputDb, outputDb;            // meter levels
};

// Composes previews from the images in a folder.
class Preview
{
public:
  // Reads the images from `imageFolder`; the version text the editor shows
  // over the background is drawn with `font`.
  Preview(std::string imageFolder, const Typeface& font, std::string version)
    : mImageFolder(std::move(imageFolder))
    , mFont(font)
    , mVersion(std::move(version))
  {
  }

  // Writes the editor in a state at a scale (1 or 2) to a PNG file; false when
  // an image is missing or the file cannot be written.
  bool Compose(const PreviewState& state, int scale, const std::string& path) const;

private:
  std::string mImageFolder;
  const Typeface& mFont;
  std::string mVersion;
};

} // namespace varnook_assetgen
