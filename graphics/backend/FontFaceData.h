#pragma once

#include "FontFaceInfo.h"
#include "HeapBuffer.h"

#include <cstdint>

namespace iplug::igraphics
{

// Font bytes handed from a platform font to the backend: the whole font file
// or collection, the face chosen within it and what was read of that face.
// The face info points into the bytes, so the object is neither copied nor moved.
struct FontFaceData
{
  // No bytes, no face.
  FontFaceData() = default;
  FontFaceData(const FontFaceData&) = delete;
  FontFaceData& operator=(const FontFaceData&) = delete;

  // Searches the bytes from face 0 upwards for a valid face with a style name
  // equal to wantedStyle (any non-empty style when wantedStyle is empty); the
  // first invalid face ends the search. Sets the face index (-1: none) and info.
  void FindFace(const char* wantedStyle);
  // True when bytes, a face index of 0 or more and a valid face are present.
  bool IsUsable() const { return bytes.GetSize() > 0 && faceIndex >= 0 && info.IsValid(); }

  FontFaceInfo info;        // the chosen face
  HeapBuffer bytes{4096};   // the font file or collection, owned
  int32_t faceIndex = -1;   // the face within the bytes, -1 for none
};

} // namespace iplug::igraphics
