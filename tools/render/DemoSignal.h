// The render host's built-in demo signal: a short stereo loop of drums, bass
// and a chord whose peaks rise well above full scale, so that clipping and
// limiting have work to do.
#pragma once

#include "AudioBuffer.h"

namespace varnook_render
{

// The demo signal: `seconds` long at `sampleRate`, stereo, peaks near +6 dBFS.
// The same arguments always give the same samples.
AudioBuffer MakeDemoSignal(double seconds, double sampleRate);

} // namespace varnook_render
