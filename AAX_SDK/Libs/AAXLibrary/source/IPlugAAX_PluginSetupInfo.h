#pragma once

#include "AAX.h"

namespace iplug
{

// The most additional input MIDI nodes a component can have.
inline constexpr int32_t kMaxAdditionalMIDINodes = 15;
// The most aux output stems a component can have.
inline constexpr int32_t kMaxAuxOutputStems = 32;
// The stem format of a bus that does not exist.
inline constexpr int32_t AAX_eStemFormat_None = static_cast<int32_t>(0xFF9C0000u);

// What one component of the description is made of; filled per channel configuration.
struct PluginSetupInfo
{
  bool mNeedsGlobalMIDI;                         // field 6 is a MIDI node
  const char* mGlobalMIDINodeName;               // its name
  uint32_t mGlobalMIDIEventMask;                 // its channel mask
  bool mNeedsInputMIDI;                          // field 4 is a MIDI node
  const char* mInputMIDINodeName;                // its name
  uint32_t mInputMIDIChannelMask;                // its channel mask
  int32_t mNumAdditionalInputMIDINodes;          // fields 8 to 22 that are MIDI nodes
  bool mNeedsOutputMIDI;                         // field 5 is a MIDI node
  const char* mOutputMIDINodeName;               // its name
  uint32_t mOutputMIDIChannelMask;               // its channel mask
  bool mNeedsTransport;                          // field 7 is the transport node
  const char* mTransportMIDINodeName;            // its name
  int32_t mNumMeters;                            // meter count
  const AAX_CTypeID* mMeterIDs;                  // meter ids
  int32_t mNumAuxOutputStems;                    // aux output stems
  const char* mAuxOutputStemNames[kMaxAuxOutputStems];  // their names
  int32_t mAuxOutputStemFormats[kMaxAuxOutputStems];    // their stem formats
  int32_t mHybridInputStemFormat;                // hybrid input stem format
  int32_t mHybridOutputStemFormat;               // hybrid output stem format
  int32_t mInputStemFormat;                      // main input stem format
  int32_t mOutputStemFormat;                     // main output stem format
  bool mUseHostGeneratedGUI;                     // property 151
  bool mCanBypass;                               // property 60
  bool mWantsSideChain;                          // field 26 and property 116
  AAX_CTypeID mManufacturerID;                   // property 11
  AAX_CTypeID mProductID;                        // property 12
  AAX_CTypeID mPluginID;                         // property 13
  AAX_CTypeID mAudiosuiteID;                     // property 14 unless 'none'
  bool mMultiMonoSupport;                        // property 304 is added as 0 when cleared
  int32_t mLatency;                              // property 56

  // The defaults of every field.
  static void Init(PluginSetupInfo& info);
};

} // namespace iplug
