#pragma once

#include <cstdint>

namespace iplug
{

// A four-character code, its first character in the most significant byte.
constexpr int32_t FourCC(const char (&code)[5])
{
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

// The record a plug-in constructor fills and hands to its binding's constructor.
struct PlugConfig
{
  int32_t nParams = 0;              // number of parameters
  int32_t nPresets = 0;             // number of preset slots
  const char* channelIO = "";       // channel I/O text, e.g. "1-1 2-2"
  const char* pluginName = "";      // first 128 bytes kept
  const char* productName = "";     // first 128 bytes kept
  const char* makerName = "";       // first 128 bytes kept
  int32_t version = 0;              // major << 16 | minor << 8 | patch
  int32_t uniqueId = 0;             // plug-in four-character code, first character most significant
  int32_t makerId = 0;              // maker four-character code, same packing
  int32_t latency = 0;              // initial latency in samples
  bool midiIn = false;              // accepts MIDI
  bool midiOut = false;             // produces MIDI
  bool mpe = false;                 // MPE
  bool stateChunks = false;         // kept by the plug-in base; nothing reads it
  int32_t pluginType = 0;           // 0: effect
  bool hasUI = false;               // the plug-in has an editor
  int32_t editorWidth = 0;          // editor size in editor units
  int32_t editorHeight = 0;
  int32_t minWidth = 0;             // editor size limits
  int32_t maxWidth = 0;
  int32_t minHeight = 0;
  int32_t maxHeight = 0;
  bool hostResize = false;          // the host may resize the editor
  const char* bundleId = "";
  const char* appGroupId = "";
};

} // namespace iplug
