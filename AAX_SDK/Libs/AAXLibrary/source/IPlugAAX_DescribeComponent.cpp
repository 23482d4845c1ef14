/*
 * Builds one component of the plug-in's description from a PluginSetupInfo and adds it to the
 * effect. It creates a component descriptor and lays out the render record's fields at fixed
 * indices. It then fills a property map with formats, ids and flags, and attaches the native
 * render callback together with that map. Absent MIDI nodes and meters get a 4-byte placeholder,
 * so every later field keeps its index. Each step's result is assigned to the checked result in
 * turn.
 */
#include "AAX_CheckedResult.h"
#include "AAX_Errors.h"
#include "AAX_IComponentDescriptor.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "AAX_Trace.h"
#include "IPlugAAX_Parameters.h"
#include "IPlugAAX_PluginSetupInfo.h"

namespace iplug
{
namespace
{

// MIDI node types of the component descriptor.
constexpr int32_t kNodeLocalInput = 0;
constexpr int32_t kNodeLocalOutput = 1;
constexpr int32_t kNodeGlobal = 2;
constexpr int32_t kNodeTransport = 3;

// Adds a MIDI node when wanted, else a 4-byte private-data field in its place.
AAX_Result AddNodeOrPlaceholder(AAX_IComponentDescriptor& component, AAX_CFieldIndex field, bool wanted,
                                int32_t nodeType, const char* name, uint32_t mask)
{
  // For example, with mNeedsInputMIDI false, field 4 becomes 4 bytes of private data instead of a
  // MIDI node, and fields 5 onwards keep their indices.
  return wanted ? component.AddMidiNode(field, nodeType, name, mask) : component.AddPrivateData(field, 4, 0);
}

} // namespace

AAX_Result AAX_CIPlugParameters::DescribeComponent(AAX_IEffectDescriptor* effect, const PluginSetupInfo& setupInfo)
{
  AAX_CheckedResult err;
  AAX_IComponentDescriptor* component = effect ? effect->CreateComponentDescriptor() : nullptr;
  if (!component)
    err = AAX_ERROR_NULL_OBJECT;

  err = AddNodeOrPlaceholder(*component, 6, setupInfo.mNeedsGlobalMIDI, kNodeGlobal, setupInfo.mGlobalMIDINodeName,
                             setupInfo.mGlobalMIDIEventMask);
  err = AddNodeOrPlaceholder(*component, 4, setupInfo.mNeedsInputMIDI, kNodeLocalInput, setupInfo.mInputMIDINodeName,
                             setupInfo.mInputMIDIChannelMask);
  err = AddNodeOrPlaceholder(*component, 5, setupInfo.mNeedsOutputMIDI, kNodeLocalOutput,
                             setupInfo.mOutputMIDINodeName, setupInfo.mOutputMIDIChannelMask);
  err = AddNodeOrPlaceholder(*component, 7, setupInfo.mNeedsTransport, kNodeTransport,
                             setupInfo.mTransportMIDINodeName, 0xFFFF);

  AAX_ASSERT(setupInfo.mNumAdditionalInputMIDINodes <= kMaxAdditionalMIDINodes);
  // All 15 slots, fields 8 to 22, are always written. With 2 additional nodes, fields 8 and 9 are
  // input MIDI nodes sharing the main input node's name and mask, and fields 10 to 22 are
  // placeholders.
  for (int32_t i = 0; i < kMaxAdditionalMIDINodes; ++i)
    err = AddNodeOrPlaceholder(*component, 8 + i, i < setupInfo.mNumAdditionalInputMIDINodes, kNodeLocalInput,
                               setupInfo.mInputMIDINodeName, setupInfo.mInputMIDIChannelMask);

  err = component->AddAudioInput(0);
  err = component->AddAudioOutput(1);
  err = component->AddBufferLength(2);
  err = component->AddContextField(3);
  // Meters occupy field 24, or a placeholder takes it; the side chain at 26 gets no placeholder
  // when it is not wanted.
  if (setupInfo.mNumMeters >= 1)
    err = component->AddMeters(24, setupInfo.mMeterIDs, static_cast<uint32_t>(setupInfo.mNumMeters));
  else
    err = component->AddPrivateData(24, 4, 0);
  if (setupInfo.mWantsSideChain)
    err = component->AddSideChainInput(26);

  AAX_ASSERT(setupInfo.mNumAuxOutputStems <= kMaxAuxOutputStems);
  // The loop stops at the smaller of the count and the limit, so a count above 32 never reads past
  // the arrays.
  for (int32_t i = 0; i < setupInfo.mNumAuxOutputStems && i < kMaxAuxOutputStems; ++i)
    err = component->AddAuxOutputStem(0, setupInfo.mAuxOutputStemFormats[i], setupInfo.mAuxOutputStemNames[i]);

  // 8 bytes for the render record's private data, which SetPrivateData fills with the parameters
  // object's address; field 25 is the 8-byte port that receives the posted state counter.
  err = component->AddPrivateData(23, 8, 0);
  err = component->AddDataPort(25, 8, 1);

  AAX_IPropertyMap* properties = component->CreatePropertyMap();
  if (!properties)
    err = AAX_ERROR_NULL_OBJECT;
  AAX_ASSERT((AAX_eStemFormat_None != setupInfo.mHybridInputStemFormat) ==
             (AAX_eStemFormat_None != setupInfo.mHybridOutputStemFormat));
  if (setupInfo.mUseHostGeneratedGUI)
    err = properties->AddProperty(151, 1);
  // Hybrid formats are added only as a pair; the assertion above expects both or neither to be
  // set.
  if (setupInfo.mHybridInputStemFormat != AAX_eStemFormat_None &&
      setupInfo.mHybridOutputStemFormat != AAX_eStemFormat_None)
  {
    err = properties->AddProperty(91, setupInfo.mHybridInputStemFormat);
    err = properties->AddProperty(90, setupInfo.mHybridOutputStemFormat);
  }
  if (setupInfo.mWantsSideChain)
    err = properties->AddProperty(116, 1);
  err = properties->AddProperty(56, setupInfo.mLatency);
  err = properties->AddProperty(51, setupInfo.mInputStemFormat);
  err = properties->AddProperty(52, setupInfo.mOutputStemFormat);
  err = properties->AddProperty(60, setupInfo.mCanBypass ? 1 : 0);
  err = properties->AddProperty(300, 1);
  if (setupInfo.mNeedsTransport)
    err = properties->AddProperty(306, 1);
  err = properties->AddProperty(11, static_cast<AAX_CPropertyValue>(setupInfo.mManufacturerID));
  err = properties->AddProperty(12, static_cast<AAX_CPropertyValue>(setupInfo.mProductID));
  err = properties->AddProperty(13, static_cast<AAX_CPropertyValue>(setupInfo.mPluginID));
  // The AudioSuite id and the multi-mono property are written only when they differ from their
  // defaults.
  if (setupInfo.mAudiosuiteID != AAX_FourCC("none"))
    err = properties->AddProperty(14, static_cast<AAX_CPropertyValue>(setupInfo.mAudiosuiteID));
  if (!setupInfo.mMultiMonoSupport)
    err = properties->AddProperty(304, 0);

  err = component->AddNativeProcessProc(reinterpret_cast<void*>(&AAX_CIPlugParameters::RenderCallback), properties,
                                        nullptr, nullptr, nullptr);
  err = effect->AddComponent(component);
  return AAX_SUCCESS;
}

} // namespace iplug
