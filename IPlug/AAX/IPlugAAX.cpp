/*
 * Binds the framework plug-in to the AAX effect-parameters interface. The constructor prepares
 * channels and buffers. InitEffect then registers the master bypass and one AAX parameter per
 * framework parameter under the identifiers "1", "2" and so on, and starts the idle timer that
 * Uninitialize and the destructor stop. Host edits arrive through UpdateParameterFromHost, which
 * updates both the AAX parameter and the framework parameter, while the framework's own edits go
 * back out by identifier. State travels as a single chunk keyed by the plug-in's unique id.
 */
#include "IPlugAAX.h"

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CIPlugTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CString.h"
#include "AAX_CStringDisplayDelegate.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"
#include "AAX_Errors.h"
#include "AAX_IController.h"
#include "AAX_IParameter.h"
#include "ByteChunk.h"
#include "IGraphics.h"
#include "Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace iplug
{
namespace
{

// Parameter kinds of the AAX host.
constexpr int32_t kKindDiscrete = 0;
constexpr int32_t kKindContinuous = 1;

// Step count of continuous parameters.
constexpr uint32_t kContinuousSteps = 128;

// The block size before the host's first block.
constexpr int32_t kInitialBlockSize = 512;

// A host value held in 0 .. 1; NaN becomes fallback.
double SafeNormalized(double value, double fallback)
{
  // NaN is tested first because std::clamp passes NaN straight through, since every comparison
  // with it is false.
  if (std::isnan(value))
    return fallback;
  return std::clamp(value, 0.0, 1.0);
}

// The AAX parameter of a framework parameter, or null for a kind without one.
AAX_IParameter* MakeParameter(const char* id, const IParam& param)
{
  const bool automatable = !(param.Flags() & kFlagCannotAutomate);
  const AAX_CString name(param.Name());
  switch (param.Type())
  {
  case kTypeBool:
  case kTypeEnum: {
    // Texts are keyed by the display value cast to int, so two texts whose values truncate to the
    // same integer keep only the first; emplace does not overwrite.
    std::map<int32_t, AAX_CString> texts;
    for (int i = 0; i < param.DisplayTextCount(); ++i)
    {
      double value = 0.0;
      const char* text = param.DisplayTextAt(i, &value);
      texts.emplace(static_cast<int32_t>(value), AAX_CString(text));
    }
    // Bool and enum values step by 1 between Min and Max, and the step count equals the number of
    // display texts.
    auto* parameter = new AAX_CParameter<int32_t>(
      id, name, static_cast<int32_t>(param.DefaultValue()),
      AAX_CLinearTaperDelegate<int32_t, 1>(static_cast<int32_t>(param.Min()), static_cast<int32_t>(param.Max())),
      AAX_CStringDisplayDelegate<int32_t>(texts), automatable);
    parameter->SetStepCount(static_cast<uint32_t>(param.DisplayTextCount()));
    parameter->SetKind(kKindDiscrete);
    return parameter;
  }
  case kTypeInt: {
    // Integers use the same linear taper but show a plain number with the unit label instead of
    // texts.
    auto* parameter = new AAX_CParameter<int32_t>(
      id, name, static_cast<int32_t>(param.DefaultValue()),
      AAX_CLinearTaperDelegate<int32_t, 1>(static_cast<int32_t>(param.Min()), static_cast<int32_t>(param.Max())),
      AAX_CUnitDisplayDelegateDecorator<int32_t>(AAX_CNumberDisplayDelegate<int32_t, 0, 0>(), param.UnitLabel()),
      automatable);
    parameter->SetStepCount(kContinuousSteps);
    parameter->SetKind(kKindContinuous);
    return parameter;
  }
  case kTypeDouble: {
    // Only doubles take a taper built from the framework parameter itself.
    auto* parameter = new AAX_CParameter<double>(
      id, name, param.DefaultValue(), AAX_CIPlugTaperDelegate<double>(param),
      AAX_CUnitDisplayDelegateDecorator<double>(AAX_CNumberDisplayDelegate<double, 2, 0>(), param.UnitLabel()),
      automatable);
    parameter->SetStepCount(kContinuousSteps);
    parameter->SetKind(kKindContinuous);
    return parameter;
  }
  // Other kinds get no AAX parameter, and InitEffect skips them, though each still has an
  // identifier.
  default:
    return nullptr;
  }
}

} // namespace

IPlugAAX::IPlugAAX(const InstanceInfo&, const PlugConfig& config)
  : IPlugAPIBase(config, kAPIAAX)
  , IPlugProcessor(config)
{
  TraceLine("iplug::IPlugAAX::IPlugAAX", __LINE__, "\n");
  SetChannelsConnected(kInput, 0, NChannels(kInput), true);
  SetChannelsConnected(kOutput, 0, NChannels(kOutput), true);
  // Block-dependent state is sized for 512 frames until the host's first block. The latency delay
  // is created before room is reserved for the current latency.
  ChangeBlockSize(kInitialBlockSize);
  CreateLatencyDelay();
  ReserveLatency(GetLatency());
  ResizeCrossfadeBuffers(kInitialBlockSize);
  mMidiOutputQueue.Resize(kInitialBlockSize);
}

IPlugAAX::~IPlugAAX()
{
  // The timer stops first, so no tick can run while the lists below are freed.
  StopIdleTimer();
  // The lists own their heap items, so DeleteAll frees the identifier strings and the fade
  // buffers.
  mParamIds.DeleteAll();
  mProcessedFade.DeleteAll();
  mDryFade.DeleteAll();
}

//---framework operations that reach the host---

void IPlugAAX::GetHostChannelName(HeapString& out)
{
  // The copy is made under the lock, so a concurrent notification cannot change the string partway
  // through.
  std::lock_guard lock(mTrackNameLock);
  out.Set(mTrackName.Get());
}

bool IPlugAAX::ResizeHostEditor(int width, int height)
{
  if (!HasUI())
    return true;
  // The host is asked only when the size really changes, but the size is stored either way.
  if (width != GetEditorWidth() || height != GetEditorHeight())
  {
    igraphics::IGraphics* graphics = GetGraphics();
    if (IPlugAAXViewContainer* container = graphics ? graphics->GetViewContainer() : nullptr)
      container->RequestViewSize(static_cast<float>(height), static_cast<float>(width));
  }
  SetEditorSize(width, height);
  return true;
}

void IPlugAAX::BeginHostParamEdit(int paramIdx)
{
  // An index with no identifier is ignored silently; the two calls below behave the same way.
  if (const char* id = ParamIdentifier(paramIdx))
    TouchParameter(id);
}

void IPlugAAX::EndHostParamEdit(int paramIdx)
{
  if (const char* id = ParamIdentifier(paramIdx))
    ReleaseParameter(id);
}

void IPlugAAX::SendParamValueToHost(int paramIdx, double normalizedValue)
{
  if (const char* id = ParamIdentifier(paramIdx))
    SetParameterNormalizedValue(id, normalizedValue);
}

bool IPlugAAX::SendMidiToHost(const MidiMessage& message)
{
  // Nothing reaches the host here; the queue is drained during the render.
  mMidiOutputQueue.Add(message);
  return true;
}

void IPlugAAX::OnBindingIdle() { mMidiOutputQueue.ReserveGrowth(); }

void IPlugAAX::ChangeLatency(int32_t samples)
{
  if (AAX_IController* controller = Controller())
    controller->SetSignalLatency(samples);
  IPlugProcessor::ChangeLatency(samples);
}

//---AAX effect parameters---

const char* IPlugAAX::ParamIdentifier(int paramIdx) const
{
  const HeapString* id = mParamIds.Get(paramIdx);
  return id ? id->Get() : nullptr;
}

int IPlugAAX::ParamIndexFromIdentifier(AAX_CParamID id) const
{
  if (!id)
    return -1;
  // strtol reads the leading decimal digits, so "12" gives 11. "MasterBypassID" reads as 0 and
  // gives -1, as does any number past NParams().
  const long index = std::strtol(id, nullptr, 10) - 1;
  return index >= 0 && index < NParams() ? static_cast<int>(index) : -1;
}

AAX_Result IPlugAAX::InitEffect()
{
  // When no host has been set yet (-1), the host is named with version 0.
  if (GetHost() == -1)
    SetHost("ProTools", 0);

  auto* bypass = new AAX_CParameter<bool>(kMasterBypassId, AAX_CString("Master Bypass"), false,
                                          AAX_CBinaryTaperDelegate<bool>(),
                                          AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
  bypass->SetStepCount(2);
  bypass->SetKind(kKindDiscrete);
  // Null is stored when the manager refuses the bypass, so a refused parameter is never published.
  mMasterBypass.store(mParameterManager.Add(bypass) ? bypass : nullptr);

  // A repeated initialisation keeps the identifiers it made the first time.
  for (int i = mParamIds.GetSize(); i < NParams(); ++i)
  {
    // SetFormatted overwrites the initial text; 32 bytes hold the decimal text of any int.
    auto* id = new HeapString("_");
    id->SetFormatted(32, "%i", i + 1);
    mParamIds.Add(id);
  }
  // The loop above has filled identifiers up to NParams(), so ParamIdentifier returns one for each
  // index here.
  for (int i = 0; i < NParams(); ++i)
  {
    if (AAX_IParameter* parameter = MakeParameter(ParamIdentifier(i), *GetParam(i)))
      mParameterManager.Add(parameter);
  }

  float sampleRate = 0.0f;
  // Only a positive, finite rate from a successful query replaces the current rate; otherwise the
  // rate is left unchanged.
  if (AAX_IController* controller = Controller();
      controller && controller->GetSampleRate(&sampleRate) == AAX_SUCCESS && std::isfinite(sampleRate) &&
      sampleRate > 0.0f)
    SetSampleRate(sampleRate);
  OnProcessingReset();
  StartIdleTimer();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::Uninitialize()
{
  StopIdleTimer();
  mMasterBypass.store(nullptr);
  return AAX_CIPlugParameters::Uninitialize();
}

AAX_Result IPlugAAX::UpdateParameterFromHost(AAX_CParamID id, double normalized, int32_t)
{
  AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // NaN keeps the parameter's current normalised value; 1.3 becomes 1.0 and -0.2 becomes 0.0.
  normalized = SafeNormalized(normalized, parameter->NormalizedValue());
  parameter->ApplyNormalized(normalized);
  // The master bypass has no framework index (-1), so only its AAX side is updated.
  const int paramIdx = ParamIndexFromIdentifier(id);
  if (paramIdx >= 0)
  {
    IParam* param = GetParam(paramIdx);
    param->SetValue(param->ClampValue(param->ClampValue(param->GetShape().NormalToValue(normalized, *param))));
    QueueParamValueForEditor(paramIdx, normalized, true);
    OnParamChange(paramIdx, kHost, -1);
  }
  // The identifier is marked dirty and a change is counted whether or not a framework parameter
  // exists.
  mPacketDispatcher.SetDirty(id, true);
  CountChange();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size)
{
  if (type == kAAX_Notification_OfflineOn)
    SetRenderingOffline(true);
  else if (type == kAAX_Notification_OfflineOff)
    SetRenderingOffline(false);
  else if (type == kAAX_Notification_TrackName && data)
  {
    // The host string is copied before the lock is taken, which keeps the locked section short.
    const AAX_CString name(*static_cast<const AAX_IString*>(data));
    std::lock_guard lock(mTrackNameLock);
    mTrackName.Set(name.Get());
  }
  return AAX_CEffectParameters::NotificationReceived(type, data, size);
}

AAX_Result IPlugAAX::GetChunkIdForIndex(int32_t index, AAX_CTypeID* id) const
{
  if (!id)
    return AAX_ERROR_NULL_ARGUMENT;
  *id = index == 0 ? static_cast<AAX_CTypeID>(GetUniqueID()) : 0;
  return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID id, uint32_t* size)
{
  if (!size)
    return AAX_ERROR_NULL_ARGUMENT;
  *size = 0;
  if (id != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  // The whole state is serialised just to learn its size; a failed write reports size 0 with
  // success.
  ByteChunk state;
  if (WriteState(state))
    *size = static_cast<uint32_t>(state.Size());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID id, HostChunk* chunk)
{
  if (!chunk)
    return AAX_ERROR_NULL_ARGUMENT;
  if (id != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  ByteChunk state;
  if (!WriteState(state))
    return AAX_ERROR_INVALID_CHUNK_ID;
  // This relies on the chunk's data area holding state.Size() bytes, as sized from GetChunkSize.
  chunk->fSize = state.Size();
  if (state.Size() > 0)
    std::memcpy(chunk->Data(), state.GetData(), static_cast<size_t>(state.Size()));
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID id, const HostChunk* chunk)
{
  if (!chunk)
    return AAX_ERROR_NULL_ARGUMENT;
  if (id != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  // The size is limited to 0 .. kMaxChunkBytes (1 << 20) before any copy.
  if (chunk->fSize < 0 || chunk->fSize > kMaxChunkBytes)
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  ByteChunk state;
  if (state.Put(chunk->Data(), chunk->fSize) != chunk->fSize)
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  ReadState(state, 0);
  // Each restored value is pushed to the host as a normalised value under its identifier.
  for (int i = 0; i < NParams(); ++i)
  {
    if (const char* paramId = ParamIdentifier(i))
      SetParameterNormalizedValue(paramId, GetParam(i)->NormalizeValue(GetParam(i)->Value()));
  }
  OnStateRestored();
  CountChange();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::CompareActiveChunk(const HostChunk* chunk, bool* equal)
{
  if (!equal)
    return AAX_ERROR_NULL_ARGUMENT;
  *equal = true;
  // A null chunk or a chunk with another id is reported equal, so only this plug-in's chunks are
  // compared.
  if (!chunk || chunk->fChunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_SUCCESS;
  // A chunk too short for every parameter's value cannot hold the current state.
  const int64_t needed = static_cast<int64_t>(NParams()) * static_cast<int64_t>(sizeof(double));
  // For example, 10 parameters need 80 bytes, so a 64-byte chunk is unequal without being read.
  if (chunk->fSize < needed)
  {
    *equal = false;
    return AAX_SUCCESS;
  }
  // The bytes are copied into an aligned array rather than read as doubles in place; only the
  // first NParams() doubles are compared.
  std::vector<double> values(static_cast<size_t>(NParams()));
  if (!values.empty())
    std::memcpy(values.data(), chunk->Data(), values.size() * sizeof(double));
  const bool matches = StateMatches(values.data(), 0);
  *equal = matches;
  return AAX_SUCCESS;
}

} // namespace iplug
