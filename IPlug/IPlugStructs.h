#pragma once

#include <cstdint>

namespace iplug
{

// The deliverable an instance belongs to, given by the binding's constructor.
enum ApiType : int32_t
{
  kAPIVST3 = 1,
  kAPIAAX = 4
};

// Where a parameter change came from; passed with every change notification.
enum ParamSource : int32_t
{
  kReset = 0,
  kHost = 1,
  kPresetRecall = 2,
  kUI = 3,
  kDelegate = 4,
  kRecompile = 5,
  kUnknown = 6,
  kNumParamSources = 7
};

// The display name of a source: "Reset", "Host", "Preset", "UI", "Editor Delegate", "Recompile" or "Unknown".
const char* ParamSourceName(ParamSource source);

// A queued parameter change: index and plain (not normalised) value.
struct ParamChange
{
  int32_t paramIdx = 0; // parameter index
  double value = 0.0;   // plain value
};

// A queued MIDI message.
struct MidiMessage
{
  int32_t offset = 0;  // sample offset within the block
  uint8_t status = 0;  // status byte
  uint8_t data1 = 0;   // first data byte
  uint8_t data2 = 0;   // second data byte
};

// The most bytes a system-exclusive message carries through the queues.
inline constexpr int32_t kMaxSysexBytes = 512;

// A system-exclusive message as handed on: its data points at a copy that
// lives as long as the call it is passed to.
struct SysexMessage
{
  int32_t offset = 0;            // sample offset within the block
  int32_t size = 0;              // bytes at data
  const uint8_t* data = nullptr; // the message bytes
};

// A system-exclusive message inside a queue, its bytes carried in the item.
struct SysexItem
{
  int32_t offset = 0;                  // sample offset within the block
  int32_t size = 0;                    // bytes used in data, 0 .. kMaxSysexBytes
  uint8_t data[kMaxSysexBytes] = {};   // the message bytes
};

static_assert(sizeof(ParamChange) == 16 && sizeof(MidiMessage) == 8 && sizeof(SysexItem) == 520,
              "queue items keep their sizes");

} // namespace iplug
