/*
 * Fills a PluginSetupInfo with defaults; the struct has no initialisers of its own, so every field
 * must be set here before DescribeComponent reads it.
 */
#include "IPlugAAX_PluginSetupInfo.h"

namespace iplug
{

void PluginSetupInfo::Init(PluginSetupInfo& info)
{
  info.mNeedsGlobalMIDI = false;
  info.mGlobalMIDINodeName = "GlobalMIDI";
  info.mGlobalMIDIEventMask = 0xFFFF;
  info.mNeedsInputMIDI = false;
  info.mInputMIDINodeName = "InputMIDI";
  info.mInputMIDIChannelMask = 0xFFFF;
  info.mNumAdditionalInputMIDINodes = 0;
  info.mNeedsOutputMIDI = false;
  info.mOutputMIDINodeName = "OutputMIDI";
  info.mOutputMIDIChannelMask = 0xFFFF;
  info.mNeedsTransport = false;
  info.mTransportMIDINodeName = "Transport";
  info.mNumMeters = 0;
  info.mMeterIDs = nullptr;
  info.mNumAuxOutputStems = 0;
  // Names are null but mNumAuxOutputStems is 0, so no stem is read until a caller raises the
  // count.
  for (int32_t i = 0; i < kMaxAuxOutputStems; ++i)
  {
    info.mAuxOutputStemNames[i] = nullptr;
    info.mAuxOutputStemFormats[i] = 1;
  }
  // With both hybrid formats set to none, DescribeComponent adds neither hybrid property; the
  // 'none' AudioSuite id likewise skips property 14.
  info.mHybridInputStemFormat = AAX_eStemFormat_None;
  info.mHybridOutputStemFormat = AAX_eStemFormat_None;
  info.mInputStemFormat = 1;
  info.mOutputStemFormat = 1;
  info.mUseHostGeneratedGUI = false;
  info.mCanBypass = true;
  info.mWantsSideChain = false;
  info.mManufacturerID = AAX_FourCC("none");
  info.mProductID = AAX_FourCC("none");
  info.mPluginID = AAX_FourCC("none");
  info.mAudiosuiteID = AAX_FourCC("none");
  info.mMultiMonoSupport = true;
  info.mLatency = 0;
}

} // namespace iplug
