#pragma once

#include "IEditorDelegate.h"
#include "RingQueue.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace iplug
{

// A frame of values from the audio thread to one editor control. It is also
// the message the control receives, so its layout is fixed.
template <int MAXNC = 2, int N = 128>
struct ISenderData
{
  int32_t ctrlTag = -1;      // tag of the receiving control
  int32_t nChans = MAXNC;    // channels carried
  int32_t chanOffset = 0;    // first channel carried
  float vals[MAXNC][N] = {}; // values per channel
};

// The frame the effect's meters use: 2 channels of 128 floats, 1036 bytes.
using SenderFrame = ISenderData<2, 128>;
static_assert(sizeof(SenderFrame) == 1036 && offsetof(SenderFrame, nChans) == 4 &&
                offsetof(SenderFrame, chanOffset) == 8 && offsetof(SenderFrame, vals) == 12,
              "controls read SenderFrame as bytes");

// The message tag with which frames reach their control.
inline constexpr int kSenderMessageTag = 0;

// A lock-free queue of frames from the audio thread (one producer) to the
// editor's controls, delivered by control tag on the idle tick (one consumer).
template <int MAXNC = 2, int QUEUE_SIZE = 64, int N = 128>
class ISender
{
public:
  // The frame type carried.
  using Frame = ISenderData<MAXNC, N>;

  virtual ~ISender() = default;

  // Producer side: copies the frame in; a full queue drops it (answers false).
  bool PushFrame(const Frame& frame) { return mQueue.Push(frame); }

  // Consumer side: hands every waiting frame, oldest first, to the control
  // with its tag through the delegate (message tag 0, the frame's size and bytes).
  void DeliverFrames(IEditorDelegate& delegate)
  {
    Frame frame;
    while (mQueue.Pop(frame))
    {
      PrepareFrame(frame);
      delegate.PushControlMsgToEditor(frame.ctrlTag, kSenderMessageTag, static_cast<int>(sizeof(Frame)), &frame);
      frame = Frame{};
    }
  }

  // Called for each frame just before it is delivered; nothing in the base.
  virtual void PrepareFrame(Frame&) {}

private:
  RingQueue<Frame, QUEUE_SIZE> mQueue;
};

// The sender the meters use: the same queue with stored settings (a
// threshold in linear gain and a buffer size).
template <int MAXNC = 2, int QUEUE_SIZE = 64, int N = 128>
class IBufferSender : public ISender<MAXNC, QUEUE_SIZE, N>
{
public:
  // Thresholds at or below this many dB count as none.
  static constexpr double kFloorDb = -100.0;

  // Stores the threshold as linear gain (-1 for none) and the buffer size.
  IBufferSender(double thresholdDb, int32_t bufferSize)
    : mBufferSize(bufferSize)
    , mThreshold(thresholdDb > kFloorDb ? static_cast<float>(std::exp(thresholdDb * 0.1151292546497)) : -1.0f)
  {
  }

  // The threshold in linear gain, -1 for none.
  float GetThreshold() const { return mThreshold; }
  // The buffer size given at construction.
  int32_t GetBufferSize() const { return mBufferSize; }

protected:
  typename ISender<MAXNC, QUEUE_SIZE, N>::Frame mWorkingFrame; // frame being filled
  int32_t mBufferSize;
  float mThreshold;
};

} // namespace iplug
