#include "IPlugVST3.h"

#include "IPlugVST3ContextMenu.h"
#include "IPlugVST3View.h"
#include "TextConversion.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "pluginterfaces/vst/ivsthostapplication.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug
{

namespace
{

// Alignment of the storage of every instance.
constexpr std::align_val_t kInstanceAlignment{64};

// Host id whose streams deliver good bytes together with an error status.
constexpr int32_t kHostWavelab = 31;

// The state is read from the host's stream in blocks of this many bytes.
constexpr int32 kStateReadBlock = 128;

// A stream that goes on beyond this many bytes is not read further.
constexpr int32_t kMaxStateBytes = 16 << 20;

// True when a write put all of its bytes into the stream.
bool WriteAll(IBStream* stream, const void* bytes, int32 size)
{
  int32 written = 0;
  return stream->write(const_cast<void*>(bytes), size, &written) == kResultOk && written == size;
}

} // namespace

void* IPlugVST3::operator new(std::size_t size)
{
  return ::operator new(size, kInstanceAlignment);
}

void* IPlugVST3::operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  return ::operator new(size, kInstanceAlignment, std::nothrow);
}

void IPlugVST3::operator delete(void* memory) noexcept
{
  ::operator delete(memory, kInstanceAlignment);
}

void IPlugVST3::operator delete(void* memory, const std::nothrow_t&) noexcept
{
  ::operator delete(memory, kInstanceAlignment);
}

IPlugVST3::IPlugVST3(const InstanceInfo&, const PlugConfig& config)
  : IPlugAPIBase(config, kAPIVST3)
  , IPlugVST3ProcessorBase(config, this)
  , IPlugVST3ControllerBase(parameters)
{
  processContextRequirements.needTempo()
    .needTimeSignature()
    .needTransportState()
    .needProjectTimeMusic()
    .needBarPositionMusic()
    .needCycleMusic()
    .needContinousTimeSamples();
}

IPlugVST3::~IPlugVST3()
{
  StopIdleTimer();
}

//---framework operations that reach the host---

void IPlugVST3::PublishAllParamsFromEditor()
{
  for (int i = 0; i < NParams(); ++i)
  {
    if (Parameter* parameter = getParameterObject(static_cast<ParamID>(i)))
      parameter->setNormalized(GetParam(i)->NormalizeValue(GetParam(i)->Value()));
  }
  startGroupEdit();
  IPlugAPIBase::PublishAllParamsFromEditor();
  finishGroupEdit();
}

void IPlugVST3::SetParamValueFromEditor(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  normalizedValue = SanitizeNormalized(normalizedValue);
  if (Parameter* parameter = getParameterObject(static_cast<ParamID>(paramIdx)))
    parameter->setNormalized(normalizedValue);
  ApplyEditorParamChange(paramIdx, normalizedValue);
  param->SetValue(param->ClampValue(param->GetShape().NormalToValue(normalizedValue, *param)));
  OnEditorParamChange(paramIdx, kUI);
}

void IPlugVST3::NotifyHostParamInfoChanged()
{
  RestartComponent(kParamTitlesChanged);
}

int IPlugVST3::GetHostChannelColour(int& red, int& green, int& blue)
{
  red = static_cast<int>((mChannelColor >> 16) & 0xFF);
  green = static_cast<int>((mChannelColor >> 8) & 0xFF);
  blue = static_cast<int>(mChannelColor & 0xFF);
  return 0;
}

void IPlugVST3::GetHostChannelName(HeapString& out)
{
  out.Set(mChannelName.Get());
}

int IPlugVST3::GetHostChannelIndex()
{
  return mChannelIndex;
}

void IPlugVST3::GetHostChannelNamespace(HeapString& out)
{
  out.Set(mChannelNamespace.Get());
}

int IPlugVST3::GetHostChannelNamespaceOrder()
{
  return mChannelNamespaceIndex;
}

bool IPlugVST3::ResizeHostEditor(int width, int height)
{
  if (!HasUI())
    return true;
  if (width != GetEditorWidth() || height != GetEditorHeight())
  {
    if (mEditorView)
    {
      if (IPlugFrame* frame = mEditorView->GetPlugFrame())
      {
        ViewRect rect(0, 0, width, height);
        frame->resizeView(mEditorView, &rect);
      }
    }
  }
  SetEditorSize(width, height);
  return true;
}

void IPlugVST3::BeginHostParamEdit(int paramIdx)
{
  beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::EndHostParamEdit(int paramIdx)
{
  endEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::SendParamValueToHost(int paramIdx, double normalizedValue)
{
  performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::ChangeLatency(int32_t samples)
{
  IPlugProcessor::ChangeLatency(samples);
  // Inside the host's own setActive the notice waits for the idle timer: a host may
  // hold its locks around that call and answer a restart with another activation.
  if (mActivating.load())
    mDeferredRestartFlags.fetch_or(kLatencyChanged);
  else
    RestartComponent(kLatencyChanged);
}

void IPlugVST3::OnBindingIdle()
{
  if (const int32 flags = mDeferredRestartFlags.exchange(0))
    RestartComponent(flags);
}

void IPlugVST3::RestartComponent(int32 flags)
{
  IComponentHandler* handler = nullptr;
  {
    std::lock_guard<std::mutex> lock(mHostMutex);
    if (componentHandler)
      componentHandler->queryInterface(IComponentHandler::iid, reinterpret_cast<void**>(&handler));
  }
  if (handler)
  {
    handler->restartComponent(flags);
    handler->release();
  }
}

void IPlugVST3::ShowHostContextMenu(igraphics::IControl& control, int paramIdx, igraphics::IPopupMenu& menu, int x,
                                    int y)
{
  if (!mEditorView)
    return;
  IComponentHandler3* handler = nullptr;
  {
    std::lock_guard<std::mutex> lock(mHostMutex);
    if (componentHandler)
      componentHandler->queryInterface(IComponentHandler3::iid, reinterpret_cast<void**>(&handler));
  }
  if (!handler)
    return;
  const ParamID id = static_cast<ParamID>(paramIdx);
  if (IContextMenu* hostMenu = handler->createContextMenu(mEditorView, &id))
  {
    int32 tag = 0;
    BuildHostContextMenu(*hostMenu, menu, control, tag);
    hostMenu->popup(x, y);
    hostMenu->release();
  }
  handler->release();
}

void IPlugVST3::SyncControllerParams()
{
  for (int i = 0; i < NParams(); ++i)
  {
    if (Parameter* parameter = getParameterObject(static_cast<ParamID>(i)))
      parameter->setNormalized(GetParam(i)->NormalizeValue(GetParam(i)->Value()));
  }
}

//---FUnknown / FObject---

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID iid, void** obj)
{
  QUERY_INTERFACE(iid, obj, IMidiMapping::iid, IMidiMapping)
  QUERY_INTERFACE(iid, obj, ChannelContext::IInfoListener::iid, ChannelContext::IInfoListener)
  return SingleComponentEffect::queryInterface(iid, obj);
}

uint32 PLUGIN_API IPlugVST3::addRef()
{
  return SingleComponentEffect::addRef();
}

uint32 PLUGIN_API IPlugVST3::release()
{
  // The count this decrement left, never a second read: another thread may be
  // releasing its last reference at the same time.
  const int32 remaining = FUnknownPrivate::atomicAdd(refCount, -1);
  if (remaining == 0)
  {
    // The timer calls into the most derived part, which is destroyed first.
    StopIdleTimer();
    refCount = -1000;
    delete this;
    return 0;
  }
  return static_cast<uint32>(remaining);
}

//---IPluginBase---

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  // A host without a context could otherwise initialise twice and declare everything twice.
  if (mInitialized || SingleComponentEffect::initialize(context) != kResultOk)
    return kResultFalse;
  mInitialized = true;
  CreateBuses(*this);
  IPlugVST3ControllerBase::Initialize(*this, *this, GetPluginType() == 1 && DoesMidiIn(), DoesMidiIn());
  // After a terminate the plug-in keeps its values: the new controller parameters show them.
  SyncControllerParams();
  if (mBypassParameter)
    mBypassParameter->setNormalized(GetBypassed() ? 1.0 : 0.0);
  if (context)
  {
    FUnknownPtr<IHostApplication> app(context);
    if (app && GetHost() == -1)
    {
      String128 name{};
      app->getName(name);
      name[127] = 0;
      HeapString name8;
      Utf16FieldToUtf8(name8, name, 128, 128);
      SetHost(name8.Get(), 0);
    }
  }
  InitForHost();
  OnAllParamsChanged(kReset);
  // Started here rather than in the constructor: a tick while the plug-in's
  // own constructor still runs would call into a half-built object.
  StartIdleTimer();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::terminate()
{
  mBypassParameter = nullptr;
  mInitialized = false;
  std::lock_guard<std::mutex> lock(mHostMutex);
  return SingleComponentEffect::terminate();
}

//---IComponent---

tresult PLUGIN_API IPlugVST3::setActive(TBool state)
{
  mActivating.store(true);
  OnActiveChanged(state != 0);
  mActivating.store(false);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getState(IBStream* state)
{
  if (!state)
    return kResultFalse;
  ByteChunk chunk;
  if (!WriteState(chunk))
    return kResultFalse;
  const int32 bypassed = GetBypassed() ? 1 : 0;
  if (chunk.Size() > 0 && !WriteAll(state, chunk.GetData(), chunk.Size()))
    return kResultFalse;
  return WriteAll(state, &bypassed, sizeof bypassed) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3::setState(IBStream* state)
{
  return ReadStateStream(state) ? kResultOk : kResultFalse;
}

bool IPlugVST3::ReadStateStream(IBStream* stream)
{
  if (!stream)
    return false;
  // The host's data may come before ours: positions count from where ours starts.
  int64 start = 0;
  if (stream->tell(&start) != kResultOk || start < 0)
    start = 0;

  ByteChunk chunk;
  uint8_t block[kStateReadBlock];
  for (;;)
  {
    int32 got = 0;
    const tresult result = stream->read(block, kStateReadBlock, &got);
    got = std::min(got, kStateReadBlock);
    if (got <= 0)
      break;
    if (result != kResultOk && GetHost() != kHostWavelab)
      break;
    const int32_t before = chunk.Size();
    if (before + got > kMaxStateBytes || chunk.Put(block, got) != before + got)
      break;
  }

  // Too short for the parameters (position -1): the values that fitted are set, the flag is not read.
  const int position = ReadState(chunk, 0);
  int32 bypass = 0;
  const bool complete = position >= 0 && ReadBypassFlag(stream, start + position, bypass);

  // Whatever was applied is what the controller, the editor and the host see, even for a refused state.
  SyncControllerParams();
  if (complete)
  {
    if (mBypassParameter)
      mBypassParameter->setNormalized(bypass > 0 ? 1.0 : 0.0);
    // The processor is restored too, so a state saved before the host's next block keeps its bypass.
    SetBypassed(bypass > 0);
  }
  else if (chunk.Size() > 0)
  {
    // The host takes a refused state as no change: it learns the values that were applied.
    mDeferredRestartFlags.fetch_or(kParamValuesChanged);
  }
  OnStateRestored();
  return complete;
}

bool IPlugVST3::ReadBypassFlag(IBStream* stream, int64 position, int32& bypass)
{
  bypass = 0;
  if (stream->seek(position, IBStream::kIBSeekSet, nullptr) != kResultOk)
    return false;
  // A stream may deliver fewer bytes than asked: read on until the flag is in or the stream ends.
  uint8_t bytes[sizeof bypass] = {};
  int32 total = 0;
  while (total < static_cast<int32>(sizeof bytes))
  {
    int32 got = 0;
    const tresult result = stream->read(bytes + total, static_cast<int32>(sizeof bytes) - total, &got);
    if (result != kResultOk)
    {
      if (total == 0)
        return false;
      break;
    }
    if (got <= 0)
      break;
    total += std::min(got, static_cast<int32>(sizeof bytes) - total);
  }
  // A flag the stream ended inside of counts as not bypassed.
  if (total == static_cast<int32>(sizeof bytes))
    std::memcpy(&bypass, bytes, sizeof bypass);
  return true;
}

//---IAudioProcessor---

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
  return SetBusArrangements(*this, inputs, numIns, outputs, numOuts) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultOk : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  return static_cast<uint32>(GetLatency());
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  return SetupProcessing(setup, processSetup) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3::setProcessing(TBool state)
{
  if (!state)
    OnProcessingReset();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  Process(data, processSetup, audioInputs, audioOutputs, mMidiMsgsFromEditor, mMidiMsgsFromProcessor,
          mSysExDataFromEditor);
  return kResultOk;
}

uint32 PLUGIN_API IPlugVST3::getTailSamples()
{
  const int32_t tail = GetTailSize();
  return tail == 0x7FFFFFFF ? kInfiniteTail : static_cast<uint32>(tail);
}

//---IEditController---

tresult PLUGIN_API IPlugVST3::setComponentState(IBStream*)
{
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::setComponentHandler(IComponentHandler* handler)
{
  std::lock_guard<std::mutex> lock(mHostMutex);
  return SingleComponentEffect::setComponentHandler(handler);
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  Parameter* parameter = getParameterObject(id);
  if (!parameter)
    return kResultFalse;
  value = SanitizeNormalized(value);
  parameter->setNormalized(value);
  if (id < kBypassParam && id < static_cast<ParamID>(NParams()))
  {
    const int paramIdx = static_cast<int>(id);
    IParam* param = GetParam(paramIdx);
    param->SetValue(param->ClampValue(param->GetShape().NormalToValue(value, *param)));
    OnEditorParamChange(paramIdx, kHost);
    PushParamValueToEditor(paramIdx, value, true);
  }
  else if (id == kPresetParam)
  {
    const int index = static_cast<int>(std::round((NPresets() - 1) * value));
    if (LoadPresetByIndex(index))
    {
      // The controller's parameters and the host learn the preset's values.
      SyncControllerParams();
      mDeferredRestartFlags.fetch_or(kParamValuesChanged);
    }
  }
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  if (paramIndex < 0 || paramIndex >= parameters.getParameterCount())
    return kResultFalse;
  return SingleComponentEffect::getParameterInfo(paramIndex, info);
}

tresult PLUGIN_API IPlugVST3::getParamStringByValue(ParamID id, ParamValue value, String128 string)
{
  if (!string)
    return kInvalidArgument;
  return SingleComponentEffect::getParamStringByValue(id, SanitizeNormalized(value), string);
}

tresult PLUGIN_API IPlugVST3::getParamValueByString(ParamID id, TChar* string, ParamValue& value)
{
  if (!string)
    return kInvalidArgument;
  return SingleComponentEffect::getParamValueByString(id, string, value);
}

ParamValue PLUGIN_API IPlugVST3::normalizedParamToPlain(ParamID id, ParamValue value)
{
  return SingleComponentEffect::normalizedParamToPlain(id, SanitizeNormalized(value));
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  if (!HasUI() || !name || std::strcmp(name, ViewType::kEditor) != 0)
    return nullptr;
  return new (std::nothrow) IPlugVST3View<IPlugVST3>(*this);
}

//---IUnitInfo---

tresult PLUGIN_API IPlugVST3::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  if (unitIndex < 0 || unitIndex >= getUnitCount())
    return kResultFalse;
  return SingleComponentEffect::getUnitInfo(unitIndex, info);
}

int32 PLUGIN_API IPlugVST3::getProgramListCount()
{
  return NPresets() > 0 ? 1 : 0;
}

tresult PLUGIN_API IPlugVST3::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
  if (listIndex != 0 || NPresets() < 1)
    return kResultFalse;
  info.id = kPresetParam;
  Utf8ToUtf16Field(info.name, 128, "Factory Presets");
  info.programCount = NPresets();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  if (NPresets() < 1 || listId != kPresetParam || !name)
    return kResultFalse;
  Utf8ToUtf16Field(name, 128, PresetNameAt(programIndex));
  return kResultOk;
}

//---IMidiMapping---

tresult PLUGIN_API IPlugVST3::getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                          ParamID& id)
{
  if (!DoesMidiIn() || busIndex != 0 || channel != 0 || midiControllerNumber < 0 ||
      midiControllerNumber >= kMIDICCParamsPerChannel)
    return kResultFalse;
  id = kMIDICCParamStartIdx + static_cast<ParamID>(channel) * kMIDICCParamsPerChannel +
       static_cast<ParamID>(midiControllerNumber);
  return kResultOk;
}

//---ChannelContext::IInfoListener---

tresult PLUGIN_API IPlugVST3::setChannelContextInfos(IAttributeList* list)
{
  return SetChannelContextInfos(list) ? kResultOk : kResultFalse;
}

} // namespace iplug
