#pragma once

namespace varnook
{

// The level a meter control takes from a sender-frame message: the value of
// the frame's first channel at the frame's channel offset. A message shorter
// than the 20-byte head reads as two channels at offset 0 with level 0. A
// frame without channels, or whose channel offset lies outside its 128 values
// or beyond the bytes the message holds, reads as floor.
double ReadMeterLevel(int dataSize, const void* data, double floor);

// True when a message holds a whole frame head and, for a frame with channels,
// a channel offset that names a value inside both the frame and the message.
bool IsUsableMeterMessage(int dataSize, const void* data);

} // namespace varnook
