/*
 * Chooses which face of the stored font bytes to use by matching its style name.
 */
#include "FontFaceData.h"

#include <cstring>

namespace iplug::igraphics
{

void FontFaceData::FindFace(const char* wantedStyle)
{
  const char* wanted = wantedStyle ? wantedStyle : "";
  faceIndex = -1;
  info = FontFaceInfo();
  // A negative buffer size is treated as no bytes, which makes face 0 invalid and ends the search
  // at once.
  const size_t size = static_cast<size_t>(bytes.GetSize() > 0 ? bytes.GetSize() : 0);
  for (int index = 0;; index++)
  {
    FontFaceInfo face(bytes.Get(), size, index);
    if (!face.IsValid())
      return;
    const char* style = face.GetStyle();
    // Faces with an empty style name are skipped, even when any style would do.
    if (style[0] != '\0' && (wanted[0] == '\0' || std::strcmp(style, wanted) == 0))
    {
      faceIndex = index;
      info = face;
      return;
    }
  }
}

} // namespace iplug::igraphics
