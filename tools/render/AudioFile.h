// Reading and writing audio files through libsndfile.
#pragma once

#include "AudioBuffer.h"

#include <string>

namespace varnook_render
{

// Reads a whole audio file; false with the reason in error when it cannot be read.
bool ReadAudioFile(const std::string& path, AudioBuffer& audio, std::string& error);

// Writes audio to path in the container its extension names (.wav, .flac,
// .aif/.aiff), 24-bit PCM, or 32-bit float when floatSamples is set; false
// with the reason in error when it cannot be written.
bool WriteAudioFile(const std::string& path, const AudioBuffer& audio, bool floatSamples, std::string& error);

} // namespace varnook_render
