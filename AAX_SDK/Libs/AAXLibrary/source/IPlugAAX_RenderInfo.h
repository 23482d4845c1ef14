#pragma once

#include "AAX.h"

class AAX_IMIDINode;

namespace iplug
{

struct AAX_SIPlugPrivateData;

// The host's render record of one instance: one pointer per field index that the
// description registers. The side-chain field exists only in components that
// describe a side chain, so it lies past the end of the record of every other one.
struct IPlugRenderInfo
{
  float** mAudioInputs;                          // 0: one pointer per host input channel
  float** mAudioOutputs;                         // 1: one pointer per host output channel
  int32_t* mNumSamples;                          // 2: frames in this block
  void* mClock;                                  // 3: registered, never read
  AAX_IMIDINode* mInputNode;                     // 4
  AAX_IMIDINode* mOutputNode;                    // 5
  AAX_IMIDINode* mGlobalNode;                    // 6
  AAX_IMIDINode* mTransportNode;                 // 7
  AAX_IMIDINode* mAdditionalInputMIDINodes[15];  // 8 to 22
  AAX_SIPlugPrivateData* mPrivateData;           // 23: the instance
  float** mMeters;                               // 24: input, output and gain-reduction taps
  int64_t* mCurrentStateNum;                     // 25: the state counter last posted
  int32_t* mSideChainP;                          // 26: host input channel of the side chain, 0 for none
};

// The field count of a component without a side chain.
inline constexpr int32_t kRenderFieldsWithoutSideChain = 26;
// The field index of the side chain.
inline constexpr AAX_CFieldIndex kSideChainField = 26;

} // namespace iplug
