// The AAX plug-in description, run once by ACFRegisterPlugin, and the two factory
// functions it registers. It reads no instance: only the plug-in's configuration and
// its AAX description values.
#include "IPlugAAX_Describe.h"

#include "AAXDescriptionConfig.h"
#include "AAX_CEffectGUI_IPLUG.h"
#include "AAX_Errors.h"
#include "AAX_ICollection.h"
#include "AAX_IEffectDescriptor.h"
#include "AAX_IPropertyMap.h"
#include "AAX_RegisterPlugin.h"
#include "AAX_Trace.h"
#include "IPlugProcessor.h"
#include "PluginEntry.h"

#include <algorithm>
#include <string>

namespace iplug
{
namespace
{

// Meters in the order of the render record's taps.
constexpr AAX_CTypeID kMeterIds[] = {AAX_FourCC("mtrI"), AAX_FourCC("mtrO"), AAX_FourCC("mtrG")};
// The names line up with kMeterIds by index, and the loop at the end of DescribePlugin pairs them
// meter by meter.
constexpr const char* kMeterNames[] = {"Input", "Output", "GR"};

// Factory ids of the effect descriptor.
constexpr int32_t kEffectParametersFactory = 0;
// These are the ids under which DescribePlugin registers CreateEffectParameters and
// CreateEffectGUI.
constexpr int32_t kEffectGUIFactory = 1;

// Stem formats by channel count.
struct StemFormat
{
  int32_t channels;
  uint32_t format;
};
// Channel counts with no entry here (0, 11 to 15, or above 16) map to no stem format.
constexpr StemFormat kStemFormats[] = {{1, 0x00000001}, {2, 0x00010002}, {3, 0x00020003}, {4, 0x000E0004},
                                       {5, 0x00050005}, {6, 0x00060006}, {7, 0x000B0007}, {8, 0x000C0008},
                                       {9, 0x00120009}, {10, 0x000D000A}, {16, 0x00130010}};

// Deletes a list's items when the description ends, also when a host call threw.
template <class T>
struct DeleteAllOnExit
{
  PtrList<T>& list;
  // The guard's destructor runs however the scope is left, by return or by exception, and frees
  // every item the list owns.
  ~DeleteAllOnExit() { list.DeleteAll(); }
};

} // namespace

int32_t StemFormatForChannels(const ChannelIOConfig& config, int direction, int busIdx)
{
  // Direction 0 is input; any other value is output.
  const auto dir = direction == 0 ? kInput : kOutput;
  // A bus that does not exist yields no stem format, for example bus 1 of an output with a single
  // bus.
  if (busIdx < 0 || busIdx >= config.NBuses(dir))
    return AAX_eStemFormat_None;
  const int32_t channels = config.NChansOnBus(dir, busIdx);
  for (const StemFormat& stem : kStemFormats)
  {
    if (stem.channels == channels)
      return static_cast<int32_t>(stem.format);
  }
  return AAX_eStemFormat_None;
}

void DescribeConfig(int, const ChannelIOConfig& config, AAX_CTypeID nativeId, AAX_CTypeID audioSuiteId,
                    PluginSetupInfo& setupInfo, PtrList<HeapString>& auxNames)
{
  const PlugConfig& plug = GetPluginClassInfo().config;
  setupInfo.mInputStemFormat = StemFormatForChannels(config, 0, 0);
  setupInfo.mOutputStemFormat = StemFormatForChannels(config, 1, 0);
  // Output buses after the first are aux stems, so 3 output buses give 2 aux stems, named "Output
  // 2" and "Output 3".
  setupInfo.mNumAuxOutputStems = std::max(0, config.NBuses(kOutput) - 1);
  for (int32_t i = 0; i < setupInfo.mNumAuxOutputStems && i < kMaxAuxOutputStems; ++i)
  {
    setupInfo.mAuxOutputStemFormats[i] = StemFormatForChannels(config, 1, i + 1);
    auto* name = auxNames.Add(new HeapString);
    if (name)
    {
      name->SetFormatted(32, "Output %i", i + 2);
      // The name pointer is valid only while auxNames holds the string, so setupInfo must be used
      // before the caller's guard frees it.
      setupInfo.mAuxOutputStemNames[i] = name->Get();
    }
  }
  setupInfo.mPluginID = nativeId;
  setupInfo.mAudiosuiteID = audioSuiteId;
  setupInfo.mManufacturerID = static_cast<AAX_CTypeID>(plug.makerId);
  setupInfo.mProductID = static_cast<AAX_CTypeID>(plug.uniqueId);
  setupInfo.mInputMIDINodeName = GetAAXDescriptionConfig().midiNodeName;
  setupInfo.mOutputMIDINodeName = GetAAXDescriptionConfig().midiNodeName;
  setupInfo.mInputMIDIChannelMask = 1;
  setupInfo.mOutputMIDIChannelMask = 1;
  // Both MIDI nodes are named, but neither is marked as needed.
  setupInfo.mNeedsInputMIDI = false;
  setupInfo.mNeedsOutputMIDI = false;
  setupInfo.mNeedsTransport = true;
  setupInfo.mCanBypass = true;
  setupInfo.mLatency = plug.latency;
  setupInfo.mNumMeters = 3;
  // This points at the static id table, which outlives the description.
  setupInfo.mMeterIDs = kMeterIds;
}

} // namespace iplug

using namespace iplug;

AAX_IEffectParameters* CreateEffectParameters()
{
  // A null instance yields null; otherwise the pointer is converted to the effect-parameters base.
  PluginBinding* plugin = CreatePluginInstance(InstanceInfo{});
  return plugin ? static_cast<AAX_CIPlugParameters*>(plugin) : nullptr;
}

IACFUnknown* CreateEffectGUI()
{
  // The nothrow form of new returns null on allocation failure instead of throwing out of the
  // factory.
  auto* gui = new (std::nothrow) AAX_CEffectGUI_IPLUG;
  return gui ? static_cast<AAX_IEffectGUI*>(gui) : nullptr;
}

AAX_Result DescribePlugin(AAX_ICollection* collection)
{
  AAX_IEffectDescriptor* effect = collection ? collection->CreateEffectDescriptor() : nullptr;
  if (!effect)
    return AAX_ERROR_NULL_OBJECT;
  const PlugConfig& plug = GetPluginClassInfo().config;
  const AAXDescriptionConfig& aax = GetAAXDescriptionConfig();
  AAX_Result err = AAX_SUCCESS;
  // The first failing host answer is the one reported (OR-ing codes would make up new ones).
  auto keep = [&err](AAX_Result result) {
    if (err == AAX_SUCCESS)
      err = result;
  };

  // Names are split at newlines, and an empty segment ends the list: in "A\n\nB", "B" is never
  // added.
  const std::string names = aax.names ? aax.names : "";
  for (size_t start = 0; start < names.size();)
  {
    // find returns npos after the last name, and min turns that into the string's end.
    const size_t end = std::min(names.find('\n', start), names.size());
    if (end == start)
      break;
    const std::string name = names.substr(start, end - start);
    keep(effect->AddName(name.c_str()));
    // Each name is also added as a package name, but the result of that call is not kept.
    collection->AddPackageName(name.c_str());
    start = end + 1;
  }
  keep(effect->AddCategory(aax.category));

  PtrList<ChannelIOConfig> configs;
  const DeleteAllOnExit<ChannelIOConfig> configsGuard{configs};
  int32_t maxInputs = 0, maxOutputs = 0, maxInputBuses = 0, maxOutputBuses = 0;
  const int32_t nConfigs =
    IPlugProcessor::ParseChannelLayout(plug.channelIO, configs, maxInputs, maxOutputs, maxInputBuses, maxOutputBuses);
  // If any configuration has more than one input bus, there is a side chain, and then only
  // configurations with a single input bus are described.
  const bool sideChain = maxInputBuses > 1;
  int32_t described = 0;
  for (int32_t i = 0; i < nConfigs; ++i)
  {
    const ChannelIOConfig* config = configs.Get(i);
    if (sideChain && config->NBuses(kInput) != 1)
      continue;
    // A configuration without its own pair of type ids cannot be told apart by the host.
    if (described >= aax.typeIdCount)
      break;
    PluginSetupInfo setupInfo;
    PluginSetupInfo::Init(setupInfo);
    PtrList<HeapString> auxNames;
    const DeleteAllOnExit<HeapString> auxNamesGuard{auxNames};
    // The id tables are indexed by described, not by i, so skipped configurations use no ids.
    // DescribeConfig ignores i.
    DescribeConfig(i, *config, aax.nativeIds[described], aax.audioSuiteIds[described], setupInfo, auxNames);
    // DescribeConfig leaves this flag unset, so it is set here, the same for every described
    // configuration.
    setupInfo.mWantsSideChain = sideChain;
    keep(AAX_CIPlugParameters::DescribeComponent(effect, setupInfo));
    ++described;
    // This asserts at the first failing component, but the loop still goes on.
    AAX_ASSERT(err == AAX_SUCCESS);
  }

  keep(effect->AddFactoryProc(reinterpret_cast<void*>(&CreateEffectParameters), kEffectParametersFactory));
  keep(effect->AddFactoryProc(reinterpret_cast<void*>(&CreateEffectGUI), kEffectGUIFactory));

  // The three meters are registered in tap order. A missing property map records an error, but the
  // other meters are still added.
  for (int m = 0; m < 3; ++m)
  {
    AAX_IPropertyMap* properties = effect->CreatePropertyMap();
    if (!properties)
    {
      keep(AAX_ERROR_NULL_OBJECT);
      continue;
    }
    properties->AddProperty(200, m);
    properties->AddProperty(201, 0);
    effect->AddMeter(kMeterIds[m], kMeterNames[m], properties);
  }

  // Any earlier failure skips AddEffect, so the host never receives an effect that was only partly
  // described.
  if (err != AAX_SUCCESS)
    AAX_ASSERT(err == AAX_SUCCESS);
  else
  {
    err = collection->AddEffect(aax.effectId, effect);
    AAX_ASSERT(err == AAX_SUCCESS);
  }
  // The maker name and version are set whatever err holds, and their results are not checked.
  collection->SetMakerName(plug.makerName);
  collection->SetPackageVersion(static_cast<uint32_t>(plug.version));
  return err;
}
