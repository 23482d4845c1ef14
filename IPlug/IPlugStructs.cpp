/*
 * Maps a change source to its display name; out-of-range sources get the unknown name.
 */
#include "IPlugStructs.h"

namespace iplug
{

const char* ParamSourceName(ParamSource source)
{
  static const char* const kNames[kNumParamSources] = {"Reset", "Host", "Preset", "UI", "Editor Delegate", "Recompile", "Unknown"};
  return source >= 0 && source < kNumParamSources ? kNames[source] : kNames[kUnknown];
}

} // namespace iplug
