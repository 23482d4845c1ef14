#pragma once

#include "AAX_IACFEffectParameters.h"
#include "HostMidiNode.h"
#include "HostTransport.h"

#include <array>
#include <cstdint>
#include <memory>

namespace aaxhost
{

class Host;

// One plug-in instance as the host runs it: created through the effect-parameters
// factory that the description registered, held by one reference, initialised with
// the host's controller, given its private data, and rendered through the native
// process procedure with a render record of its own.
class HostInstance
{
public:
  // The most channels of a block.
  static constexpr int kMaxChannels = 16;

  // Creates the instance through the registered factory and initialises it; Valid() tells
  // whether every step worked. With a side chain the render record has field 26 (naming
  // no side-chain channel until SetSideChainChannel); without one the record ends at field 25.
  explicit HostInstance(Host& host, bool sideChainField = false);
  // Takes over an effect-parameters object created elsewhere (one reference is added) and
  // initialises it as the factory's would be.
  HostInstance(Host& host, IACFUnknown* object);
  // Uninitialises and releases the instance.
  ~HostInstance();
  HostInstance(const HostInstance&) = delete;
  HostInstance& operator=(const HostInstance&) = delete;

  // True when the instance was created and initialised.
  bool Valid() const { return mEffect != nullptr && mInitResult == 0; }
  // The result of Initialize.
  int32_t InitResult() const { return mInitResult; }
  // The instance's host-facing interface.
  AAX_IACFEffectParameters_V4* Effect() const { return mEffect; }

  // Plays one block as a host does: the data-port side first (the instance posts its
  // state counter, and the counter posted on field 25 goes into the render record),
  // then the block (Process), then the instance frees the changes the block consumed.
  void Render(float* const* inputs, int nInputs, float* const* outputs, int nOutputs, int32_t frames);
  // The audio thread's part of a block alone: the process procedure with the render
  // record as it stands (no allocation in the host).
  void Process(float* const* inputs, int nInputs, float* const* outputs, int nOutputs, int32_t frames);
  // The host input channel of the side chain in a record with field 26 (0 for none).
  void SetSideChainChannel(int32_t channel) { mSideChainChannel = channel; }
  // The state counter the render record holds (field 25), as last routed from a posting.
  int64_t PostedCounter() const { return mPostedCounter; }
  // A meter tap: 0 input, 1 output, 2 gain reduction.
  float Meter(int tap) const { return mMeters[tap]; }
  // Clears the meter taps, as the host does after reading them.
  void ClearMeters() { mMeters = {}; }
  // Delivers the value requests posted since the last call as the host's updates; answers their number.
  int ApplyRequests();

  HostTransport& Transport() { return mTransport; }
  HostMidiNode& InputNode() { return mInputNode; }
  HostMidiNode& OutputNode() { return mOutputNode; }

private:
  // Builds the render record.
  void MakeRecord(bool sideChainField);
  // Holds the object, initialises it and gives it its private data.
  void Adopt(IACFUnknown* object);

  Host& mHost;
  AAX_IACFEffectParameters_V4* mEffect = nullptr;
  int32_t mInitResult = -1;
  size_t mAppliedRequests = 0;
  HostTransport mTransport;
  HostMidiNode mInputNode;
  HostMidiNode mOutputNode;
  HostMidiNode mTransportNode{&mTransport};
  std::array<float*, kMaxChannels> mInputs{};
  std::array<float*, kMaxChannels> mOutputs{};
  int32_t mFrames = 0;
  std::array<float, 3> mMeters{};
  std::array<float*, 3> mMeterTaps{};
  int64_t mPostedCounter = 0;
  uint64_t mPrivateData = 0;
  int32_t mSideChainChannel = 0;
  std::unique_ptr<void*[]> mRecord;
};

} // namespace aaxhost
