/*
 * Reads a meter level out of a raw sender-frame message, and checks whether such a message can be
 * read. Each field is copied with memcpy at the offsets of iplug::SenderFrame, so no pointer into
 * the bytes is cast. Both functions run the same head check and the same bounds test on the
 * channel offset. A frame without channels passes IsUsableMeterMessage but reads as floor in
 * ReadMeterLevel.
 */
#include "MeterMessage.h"

#include "ISender.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace varnook
{
namespace
{

using Frame = iplug::SenderFrame;

// Bytes of a frame's head: tag, channel count, channel offset and the first two values.
constexpr int kHeadBytes = 20;
// Values per channel in a frame.
constexpr int kValues = static_cast<int>(sizeof(Frame::vals[0]) / sizeof(float));

} // namespace

double ReadMeterLevel(int dataSize, const void* data, double floor)
{
  if (dataSize < kHeadBytes || !data)
    return 0.0;
  const auto* bytes = static_cast<const unsigned char*>(data);
  int32_t nChans = 0;
  int32_t offset = 0;
  std::memcpy(&nChans, bytes + offsetof(Frame, nChans), sizeof(nChans));
  std::memcpy(&offset, bytes + offsetof(Frame, chanOffset), sizeof(offset));
  // An offset from 0 to kValues - 1 names a value in the frame's first channel. The byte test that
  // follows also catches a message that ends soon after its head.
  if (nChans < 1 || offset < 0 || offset >= kValues)
    return floor;
  // With offset 3 the value starts 3 floats (12 bytes) past the start of vals.
  const size_t at = offsetof(Frame, vals) + sizeof(float) * static_cast<size_t>(offset);
  if (at + sizeof(float) > static_cast<size_t>(dataSize))
    return floor;
  float value = 0.0f;
  std::memcpy(&value, bytes + at, sizeof(value));
  return value;
}

bool IsUsableMeterMessage(int dataSize, const void* data)
{
  if (dataSize < kHeadBytes || !data)
    return false;
  const auto* bytes = static_cast<const unsigned char*>(data);
  int32_t nChans = 0;
  int32_t offset = 0;
  std::memcpy(&nChans, bytes + offsetof(Frame, nChans), sizeof(nChans));
  std::memcpy(&offset, bytes + offsetof(Frame, chanOffset), sizeof(offset));
  if (nChans < 1)
    return true;
  if (offset < 0 || offset >= kValues)
    return false;
  // offset + 1 makes the whole float, not only its first byte, lie within dataSize.
  return offsetof(Frame, vals) + sizeof(float) * static_cast<size_t>(offset + 1) <= static_cast<size_t>(dataSize);
}

} // namespace varnook
