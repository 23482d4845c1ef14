/*
 * Drives the audio side of the VST3 binding: it declares buses from the plug-in's channel I/O
 * configurations, accepts or refuses host bus arrangements, and runs each process call. Process
 * keeps one order: transport context, parameter changes, incoming MIDI, audio, then outgoing MIDI.
 * Host buffers are attached to the framework's channels anew each block, and channels without a
 * buffer are marked disconnected. MIDI the plug-in sends waits in mMidiOutputQueue until its
 * sample offset falls inside a block, while editor and host MIDI pass through the ring queues
 * given to Process.
 */
#include "IPlugVST3ProcessorBase.h"

#include "IPlugVST3Parameters.h"
#include "TextConversion.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace iplug
{

namespace
{

// Host ids whose bus arrangement requests are accepted without change.
constexpr int32_t kHostMixbus = 45;
constexpr int32_t kHostArdour = 28;

// Requested arrangements beyond this many buses per direction are refused.
constexpr int32_t kMaxArrangedBuses = 64;

// A MIDI data byte from a normalised value: truncate(v x 127), v made safe first.
uint8_t DataByte(double normalized)
{
  // Truncates rather than rounds: 0.5 gives 63 (63.5 cut), 1.0 gives 127, and NaN gives 0.
  return static_cast<uint8_t>(SanitizeNormalized(normalized) * 127.0);
}

// The host channel buffers of a bus, as untyped pointers.
void* const* ChannelBuffers(const AudioBusBuffers& bus, bool use64)
{
  // Which of the two arrays is read depends only on use64; callers pass the flag taken from the
  // same block.
  return use64 ? reinterpret_cast<void* const*>(bus.channelBuffers64)
               : reinterpret_cast<void* const*>(bus.channelBuffers32);
}

// True when every one of the n samples is exactly zero. Sound usually shows in
// the first samples, so the scan stops at the first group that is not silent.
template <typename Sample>
bool IsSilent(const Sample* samples, int32_t n)
{
  // In groups of 16 the inner loop has no early exit. For n = 40, two groups cover 32 samples and
  // the tail loop checks the last 8.
  constexpr int32_t kGroup = 16;
  int32_t i = 0;
  for (; i + kGroup <= n; i += kGroup)
  {
    bool silent = true;
    for (int32_t k = 0; k < kGroup; ++k)
      silent &= samples[i + k] == Sample(0);
    if (!silent)
      return false;
  }
  for (; i < n; ++i)
  {
    if (samples[i] != Sample(0))
      return false;
  }
  return true;
}

// The silence flags of a host bus after a block: bit c for each channel c below
// 64 whose buffer holds only zeros (channels without a buffer are not flagged).
uint64 SilenceFlags(const AudioBusBuffers& bus, bool use64, int32_t nFrames)
{
  void* const* buffers = ChannelBuffers(bus, use64);
  uint64 flags = 0;
  // There are only 64 flag bits, so channels from 64 up are never flagged.
  const int32_t nChannels = std::min(bus.numChannels, 64);
  for (int32_t c = 0; buffers && c < nChannels; ++c)
  {
    // A null channel pointer counts as not silent, so its bit stays clear.
    const bool silent = use64 ? buffers[c] && IsSilent(static_cast<const double*>(buffers[c]), nFrames)
                              : buffers[c] && IsSilent(static_cast<const float*>(buffers[c]), nFrames);
    if (silent)
      flags |= uint64{1} << c;
  }
  return flags;
}

// The fields note-on and note-off events share, from a MIDI note message (no note id).
template <typename NoteEvent>
void SetNote(NoteEvent& note, int16 channel, uint8_t pitch, uint8_t velocity)
{
  note.channel = channel;
  note.pitch = pitch;
  // Velocity 127 maps to 1.0 and 64 to about 0.504.
  note.velocity = static_cast<float>(velocity) * (1.0f / 127.0f);
  // -1 marks the note as carrying no note id.
  note.noteId = -1;
}

} // namespace

IPlugVST3ProcessorBase::IPlugVST3ProcessorBase(const PlugConfig& config, IPlugAPIBase* owner)
  : IPlugProcessor(config)
  , mMainInputChannels(std::max(0, MaxBusChannels(kInput, 0)))
  , mOwner(owner)
{
  // All channels start connected. SetBusArrangements and each process block later narrow this to
  // the channels the host actually serves.
  SetChannelsConnected(kInput, 0, NChannels(kInput), true);
  SetChannelsConnected(kOutput, 0, NChannels(kOutput), true);
  CreateLatencyDelay();
  // Latency is reserved here and again in SetupProcessing, once the host's block size is known.
  ReserveLatency(GetLatency());
  // 512 frames is the working block size until SetupProcessing passes in the host's maximum.
  ChangeBlockSize(512);
}

IPlugVST3ProcessorBase::~IPlugVST3ProcessorBase() = default;

bool IPlugVST3ProcessorBase::SendMidiToHost(const MidiMessage& message)
{
  // Messages are queued, not sent. ProcessMidiOut hands them to the host in the block their offset
  // falls into, and this call always reports success.
  mMidiOutputQueue.Add(message);
  return true;
}

SpeakerArrangement IPlugVST3ProcessorBase::SpeakerArrangementFor(int32_t nChannels)
{
  // Channel counts without a case, such as 11 to 15 or anything above 16, get arrangement 0.
  switch (nChannels)
  {
    case 1: return 0x80000;
    case 2: return 0x3;
    case 3: return 0x7;
    case 4: return 0xF00000;
    case 5: return 0x37;
    case 6: return 0x3F;
    case 7: return 0xF7;
    case 8: return 0x63F;
    case 9: return 0x7C000F00000;
    case 10: return 0x300063F;
    case 16: return 0x3FFC000F00000;
    default: return 0;
  }
}

SpeakerArrangement IPlugVST3ProcessorBase::GetSpeakerArrangement(int32_t configIdx, Direction direction,
                                                                 int32_t busIdx) const
{
  const ChannelIOConfig* config = GetIOConfig(configIdx);
  // A configuration index with no configuration gives arrangement 0 rather than failing.
  return config ? SpeakerArrangementFor(config->NChansOnBus(direction, busIdx)) : 0;
}

void IPlugVST3ProcessorBase::DeclareAudioBuses(SingleComponentEffect& effect, int32_t configIdx, Direction direction)
{
  const ChannelIOConfig* config = GetIOConfig(configIdx);
  if (!config)
    return;
  const int32_t nBuses = config->NBuses(direction);
  for (int32_t i = 0; i < nBuses; ++i)
  {
    HeapString name;
    // BusName is told how many buses this direction has, so a name can depend on the count.
    BusName(direction, i, nBuses, name);
    String128 name16;
    Utf8ToUtf16Field(name16, 128, name.Get());
    const SpeakerArrangement arrangement = GetSpeakerArrangement(configIdx, direction, i);
    // Only bus 0 is main and default-active; every later bus is auxiliary and starts inactive.
    const BusType type = i == 0 ? kMain : kAux;
    const int32 flags = i == 0 ? BusInfo::kDefaultActive : 0;
    AudioBus* bus = direction == kInput ? effect.addAudioInput(name16, arrangement, type, flags)
                                        : effect.addAudioOutput(name16, arrangement, type, flags);
    // A main bus starts active, so a host that never activates buses still hears the plug-in.
    if (bus && i == 0)
      bus->setActive(true);
  }
}

void IPlugVST3ProcessorBase::CreateBuses(SingleComponentEffect& effect)
{
  // Each direction's buses come from the configuration index that MaxBusCount writes here, so
  // inputs and outputs may come from different configurations. The input bus count itself is not
  // used.
  int32_t inputConfig = -1;
  int32_t outputConfig = -1;
  MaxBusCount(kInput, inputConfig);
  const int32_t nOutputBuses = MaxBusCount(kOutput, outputConfig);
  DeclareAudioBuses(effect, inputConfig, kInput);
  DeclareAudioBuses(effect, outputConfig, kOutput);
  // A plug-in of type 2 with no output buses still gets one main output bus with arrangement 0.
  if (GetPluginType() == 2 && nOutputBuses == 0)
    effect.addAudioOutput(u"Dummy Output", 0, kMain, 0);
  if (DoesMidiIn())
    effect.addEventInput(u"MIDI Input", 1, kMain, BusInfo::kDefaultActive);
  if (DoesMidiOut())
    effect.addEventOutput(u"MIDI Output", 1, kMain, BusInfo::kDefaultActive);
}

bool IPlugVST3ProcessorBase::SetBusArrangements(SingleComponentEffect& effect, const SpeakerArrangement* inputs,
                                                int32_t numIns, const SpeakerArrangement* outputs, int32_t numOuts)
{
  // For the two host ids above, the request is accepted and the buses stay as declared.
  const int32_t host = mOwner->GetHost();
  if (host == kHostMixbus || host == kHostArdour)
    return true;
  // Channels are marked disconnected before the request is checked. Each process block reconnects
  // the channels the host supplies buffers for.
  SetChannelsConnected(kInput, 0, NChannels(kInput), false);
  SetChannelsConnected(kOutput, 0, NChannels(kOutput), false);
  int32_t ignored = 0;
  // The counts are checked against the largest configuration and against the fixed arrays below,
  // which hold at most 64 entries.
  if (numIns < 0 || numOuts < 0 || numIns > MaxBusCount(kInput, ignored) || numOuts > MaxBusCount(kOutput, ignored) ||
      numIns > kMaxArrangedBuses || numOuts > kMaxArrangedBuses || (numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
    return false;
  int32_t inputCounts[kMaxArrangedBuses];
  int32_t outputCounts[kMaxArrangedBuses];
  for (int32_t i = 0; i < numIns; ++i)
    inputCounts[i] = std::popcount(static_cast<uint64_t>(inputs[i]));
  for (int32_t i = 0; i < numOuts; ++i)
    outputCounts[i] = std::popcount(static_cast<uint64_t>(outputs[i]));
  const int32_t configIdx = FindConfigByChannelCounts(inputCounts, numIns, outputCounts, numOuts);
  // When no configuration matches, the declared buses are left as they were.
  if (configIdx < 0)
    return false;
  // The buses are rebuilt from the matching configuration, so the host then sees the layout it
  // asked for.
  effect.removeAudioBusses();
  DeclareAudioBuses(effect, configIdx, kInput);
  DeclareAudioBuses(effect, configIdx, kOutput);
  return true;
}

bool IPlugVST3ProcessorBase::SetupProcessing(const ProcessSetup& setup, ProcessSetup& storedSetup)
{
  // The sample size, block size and rate are all checked before anything changes. If
  // ChangeBlockSize then fails, storedSetup and the sample rate keep their old values.
  if (setup.symbolicSampleSize != kSample32 && setup.symbolicSampleSize != kSample64)
    return false;
  if (setup.maxSamplesPerBlock < 1 || !std::isfinite(setup.sampleRate) || setup.sampleRate <= 0.0)
    return false;
  if (!ChangeBlockSize(setup.maxSamplesPerBlock))
    return false;
  storedSetup = setup;
  SetSampleRate(setup.sampleRate);
  // The MIDI output queue is sized to the largest block the host will send.
  mMidiOutputQueue.Resize(setup.maxSamplesPerBlock);
  ReserveLatency(GetLatency());
  // OnProcessingReset runs last, once the new rate, block size and latency are in place.
  OnProcessingReset();
  return true;
}

void IPlugVST3ProcessorBase::Process(ProcessData& data, const ProcessSetup& storedSetup, BusList& audioInputs,
                                     BusList& audioOutputs, RingQueue<MidiMessage, 32>& midiFromEditor,
                                     RingQueue<MidiMessage, 32>& midiToEditor, RingQueue<SysexItem, 4>& sysexFromEditor)
{
  // Parameters and incoming MIDI are applied before ProcessAudio so they affect this block.
  // Outgoing MIDI comes last, so messages the plug-in queued while rendering can go out in the
  // same block.
  ProcessContextInfo(data, storedSetup);
  ProcessParameterChanges(data.inputParameterChanges, midiToEditor);
  if (DoesMidiIn())
    ProcessMidiIn(data.inputEvents, midiFromEditor, midiToEditor);
  ProcessAudio(data, audioInputs, audioOutputs);
  if (DoesMidiOut())
    ProcessMidiOut(data.outputEvents, sysexFromEditor, data.numSamples);
}

void IPlugVST3ProcessorBase::ProcessContextInfo(const ProcessData& data, const ProcessSetup& storedSetup)
{
  // When a call brings no context, the previous block's context is used again.
  if (data.processContext)
    mProcessContext = *data.processContext;
  const ProcessContext& context = mProcessContext;
  TimeInfo timeInfo;
  timeInfo.tempo = context.tempo;
  // -1 stands for an unknown sample position.
  timeInfo.samplePos =
    (context.state & ProcessContext::kProjectTimeMusicValid) ? static_cast<double>(context.projectTimeSamples) : -1.0;
  timeInfo.ppqPos = context.projectTimeMusic;
  timeInfo.lastBar = context.barPositionMusic;
  timeInfo.cycleStart = context.cycleStartMusic;
  timeInfo.cycleEnd = context.cycleEndMusic;
  timeInfo.numerator = context.timeSigNumerator;
  timeInfo.denominator = context.timeSigDenominator;
  timeInfo.transportIsRunning = (context.state & ProcessContext::kPlaying) != 0;
  timeInfo.transportLoopEnabled = (context.state & ProcessContext::kCycleActive) != 0;
  SetTimeInfo(timeInfo);
  // Offline rendering comes from the stored setup, not from the block.
  SetRenderingOffline(storedSetup.processMode == kOffline);
}

void IPlugVST3ProcessorBase::ProcessParameterChanges(IParameterChanges* changes,
                                                     RingQueue<MidiMessage, 32>& midiToEditor)
{
  if (!changes)
    return;
  const int32 nQueues = changes->getParameterCount();
  for (int32 i = 0; i < nQueues; ++i)
  {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (!queue)
      continue;
    const int32 nPoints = queue->getPointCount();
    int32 offset = 0;
    ParamValue value = 0.0;
    // Only each queue's last point is used, together with its sample offset; earlier points in the
    // block are dropped.
    if (nPoints <= 0 || queue->getPoint(nPoints - 1, offset, value) != kResultOk)
      continue;
    value = SanitizeNormalized(value);
    // Ids are routed as follows: 65536 to bypass, ids below NParams to the plug-in's own
    // parameters, and ids above 65537 to MIDI controllers. 65537, the preset parameter, matches no
    // branch and is dropped here.
    const ParamID id = queue->getParameterId();
    if (id == kBypassParam)
    {
      // The bypass switch is on above 0.5, and SetBypassed runs only when the state changes.
      const bool bypassed = value > 0.5;
      if (bypassed != GetBypassed())
        SetBypassed(bypassed);
    }
    else if (id < static_cast<ParamID>(mOwner->NParams()))
    {
      IParam* param = mOwner->GetParam(static_cast<int>(id));
      // The value is shaped into the parameter's range and clamped. OnParamChange is then told
      // that the host changed it at this offset.
      param->SetValue(param->ClampValue(param->GetShape().NormalToValue(value, *param)));
      mOwner->OnParamChange(static_cast<int>(id), kHost, offset);
    }
    else if (id > kPresetParam)
      ProcessMidiControllerParam(id, value, offset, midiToEditor);
  }
}

void IPlugVST3ProcessorBase::ProcessMidiControllerParam(ParamID id, double value, int32_t offset,
                                                        RingQueue<MidiMessage, 32>& midiToEditor)
{
  // Only channel 0's controller parameters exist, and only with MIDI input.
  if (!DoesMidiIn() || id >= kMIDICCParamStartIdx + kMIDICCParamsPerChannel)
    return;
  // k is the controller index within channel 0's block of 130: 0 .. 127 are controllers, 128 is
  // pressure and 129 is pitch bend.
  const int32_t k = static_cast<int32_t>(id - kMIDICCParamStartIdx);
  MidiMessage message;
  message.offset = offset;
  if (k == kMIDICCChannelPressure)
  {
    message.status = 0xD0;
    message.data1 = DataByte(value);
  }
  else if (k == kMIDICCPitchBend)
  {
    // Centred at 8192: 0.5 gives 8192 (data1 0, data2 64), 0.0 gives 0, and 1.0 gives 16384, which
    // is held to 16383.
    const int32_t bend = std::clamp(8192 + static_cast<int32_t>((2.0 * value - 1.0) * 8192.0), 0, 16383);
    message.status = 0xE0;
    message.data1 = static_cast<uint8_t>(bend & 0x7F);
    message.data2 = static_cast<uint8_t>(bend >> 7);
  }
  else
  {
    message.status = 0xB0;
    message.data1 = static_cast<uint8_t>(k);
    message.data2 = DataByte(value);
  }
  // The message is echoed to the editor and then handled by the plug-in at the queue point's
  // offset.
  midiToEditor.Push(message);
  HandleMidiMsg(message);
}

void IPlugVST3ProcessorBase::ProcessMidiIn(IEventList* events, RingQueue<MidiMessage, 32>& midiFromEditor,
                                           RingQueue<MidiMessage, 32>& midiToEditor)
{
  const int32 nEvents = events ? events->getEventCount() : 0;
  for (int32 i = 0; i < nEvents; ++i)
  {
    Event event{};
    // Events the list fails to deliver are skipped.
    if (events->getEvent(i, event) != kResultOk)
      continue;
    MidiMessage message;
    message.offset = event.sampleOffset;
    switch (event.type)
    {
      case Event::kNoteOnEvent:
        message.status = static_cast<uint8_t>(0x90 | (event.noteOn.channel & 0x0F));
        message.data1 = static_cast<uint8_t>(event.noteOn.pitch & 0x7F);
        message.data2 = DataByte(event.noteOn.velocity);
        break;
      // The host's note-off velocity is not read.
      case Event::kNoteOffEvent:
        message.status = static_cast<uint8_t>(0x80 | (event.noteOff.channel & 0x0F));
        message.data1 = static_cast<uint8_t>(event.noteOff.pitch & 0x7F);
        break;
      case Event::kPolyPressureEvent:
        message.status = static_cast<uint8_t>(0xA0 | (event.polyPressure.channel & 0x0F));
        message.data1 = static_cast<uint8_t>(event.polyPressure.pitch & 0x7F);
        message.data2 = DataByte(event.polyPressure.pressure);
        break;
      case Event::kDataEvent:
      {
        SysexMessage sysex;
        sysex.offset = event.sampleOffset;
        sysex.data = event.data.bytes;
        // A null byte pointer gives size 0, and sizes beyond INT32_MAX are cut to it.
        sysex.size = event.data.bytes ? static_cast<int32_t>(std::min<uint32>(event.data.size, INT32_MAX)) : 0;
        HandleSysex(sysex);
        // Sysex goes straight to the plug-in and, unlike the other events, is not echoed to the
        // editor.
        continue;
      }
      default:
        // Other event types are ignored.
        continue;
    }
    HandleMidiMsg(message);
    midiToEditor.Push(message);
  }
  MidiMessage fromEditor;
  // Editor MIDI is handled after all of this block's host events, whatever their offsets.
  while (midiFromEditor.Pop(fromEditor))
    HandleMidiMsg(fromEditor);
}

int32_t IPlugVST3ProcessorBase::UsableChannels(Direction direction, int32_t first, const AudioBusBuffers& bus) const
{
  // The count comes from ExistingChannels, so a host bus with more channels than the framework has
  // from first onward is cut down.
  const auto [begin, end] = ExistingChannels(direction, first, bus.numChannels);
  return end - begin;
}

void IPlugVST3ProcessorBase::AttachBus(Direction direction, int32_t first, const AudioBusBuffers& bus,
                                       int32_t nChannels, bool use64, int32_t nFrames)
{
  void* const* buffers = ChannelBuffers(bus, use64);
  for (int32_t c = 0; c < nChannels; ++c)
  {
    // A missing array or channel pointer leaves that channel disconnected instead of attached.
    void* buffer = buffers ? buffers[c] : nullptr;
    SetChannelsConnected(direction, first + c, 1, buffer != nullptr);
    if (!buffer)
      continue;
    if (use64)
    {
      double* samples = static_cast<double*>(buffer);
      // 64-bit buffers are attached without a frame count; 32-bit ones are given nFrames.
      AttachHostDoubleBuffers(direction, first + c, 1, &samples);
    }
    else
    {
      float* samples = static_cast<float*>(buffer);
      AttachHostBuffers(direction, first + c, 1, &samples, nFrames);
    }
  }
}

void IPlugVST3ProcessorBase::SilenceUnservedOutputs(const AudioBusBuffers& bus, int32_t served, bool use64,
                                                    int32_t nFrames)
{
  void* const* buffers = ChannelBuffers(bus, use64);
  // Channels from served upward get no output from the plug-in, so they are zeroed for the whole
  // block. On a 4-channel bus with 2 served, channels 2 and 3 are zeroed.
  for (int32_t c = served; buffers && c < bus.numChannels; ++c)
  {
    if (buffers[c])
      std::memset(buffers[c], 0, static_cast<size_t>(nFrames) * (use64 ? sizeof(double) : sizeof(float)));
  }
}

void IPlugVST3ProcessorBase::ProcessAudio(ProcessData& data, BusList& audioInputs, BusList& audioOutputs)
{
  const int32_t nFrames = data.numSamples;
  // A call without samples only carries parameter changes.
  if (nFrames <= 0)
    return;
  // The block's own sample size says what its buffers hold.
  if (data.symbolicSampleSize != kSample32 && data.symbolicSampleSize != kSample64)
    return;
  const bool use64 = data.symbolicSampleSize == kSample64;
  // Only buses that the host passed and the component declared are used; the smaller count wins.
  const int32_t nInputBuses = data.inputs ? std::min(data.numInputs, static_cast<int32_t>(audioInputs.size())) : 0;
  const int32_t nOutputBuses = data.outputs ? std::min(data.numOutputs, static_cast<int32_t>(audioOutputs.size())) : 0;

  // Inputs start disconnected every block, and AttachBus reconnects each one that has a buffer.
  SetChannelsConnected(kInput, 0, NChannels(kInput), false);
  if (nInputBuses > 0)
  {
    const AudioBusBuffers& main = data.inputs[0];
    // A sidechain is used only when a second input bus is declared, passed and active.
    if (audioInputs.size() >= 2 && nInputBuses >= 2 && audioInputs[1]->isActive())
    {
      mSidechainActive = true;
      const AudioBusBuffers& side = data.inputs[1];
      // The main bus is capped at mMainInputChannels so it never reaches the channels where the
      // sidechain starts.
      AttachBus(kInput, 0, main, std::min(UsableChannels(kInput, 0, main), mMainInputChannels), use64, nFrames);
      AttachBus(kInput, mMainInputChannels, side, UsableChannels(kInput, mMainInputChannels, side), use64, nFrames);
    }
    else
    {
      // When the sidechain turns off, the channel buffers are zeroed once, so its channels stop
      // holding the last sidechain audio.
      if (audioInputs.size() >= 2 && mSidechainActive)
      {
        ZeroChannelBuffers();
        mSidechainActive = false;
      }
      AttachBus(kInput, 0, main, UsableChannels(kInput, 0, main), use64, nFrames);
    }
  }
  else
  {
    // No input this block: the inputs read silence, not a previous block's buffers.
    ZeroChannelBuffers();
  }

  // Output buses fill consecutive framework channels. first advances by each bus's usable count
  // even for an inactive bus, so later buses keep their positions.
  int32_t first = 0;
  for (int32_t i = 0; i < nOutputBuses; ++i)
  {
    const AudioBusBuffers& bus = data.outputs[i];
    const int32_t usable = UsableChannels(kOutput, first, bus);
    if (audioOutputs[static_cast<size_t>(i)]->isActive())
      AttachBus(kOutput, first, bus, usable, use64, nFrames);
    else
      SetChannelsConnected(kOutput, first, usable, false);
    // Host channels beyond what the framework serves are zeroed, whether the bus is active or not.
    SilenceUnservedOutputs(bus, usable, use64, nFrames);
    first += usable;
  }
  // Framework output channels that no host bus reached are disconnected.
  SetChannelsConnected(kOutput, first, NChannels(kOutput) - first, false);

  // 64-bit blocks use the scratch paths and 32-bit blocks the host-buffer paths, both when
  // bypassed and when processing.
  if (GetBypassed())
  {
    if (use64)
      PassThroughBlock(nFrames);
    else
      PassThroughHostBlock(nFrames);
  }
  else
  {
    if (use64)
      ProcessScratchBlock(nFrames);
    else
      ProcessHostBlock(nFrames);
  }

  // Whatever flags the host handed in, they now say which outputs hold only zeros.
  for (int32_t i = 0; i < nOutputBuses; ++i)
    data.outputs[i].silenceFlags = SilenceFlags(data.outputs[i], use64, nFrames);
}

void IPlugVST3ProcessorBase::ProcessMidiOut(IEventList* events, RingQueue<SysexItem, 4>& sysexFromEditor,
                                            int32_t blockSize)
{
  // Only messages whose offset falls inside this block are sent; later ones stay queued.
  while (events && !mMidiOutputQueue.Empty() && mMidiOutputQueue.Peek().offset < blockSize)
  {
    const MidiMessage& message = mMidiOutputQueue.Peek();
    Event event{};
    event.busIndex = 0;
    // Negative offsets are sent at sample 0.
    event.sampleOffset = std::max(message.offset, 0);
    const int16 channel = message.status & 0x0F;
    // Data bytes are masked to 7 bits, and the channel comes from the status byte's low nibble.
    const uint8_t data1 = message.data1 & 0x7F;
    const uint8_t data2 = message.data2 & 0x7F;
    bool send = true;
    switch (message.status & 0xF0)
    {
      case 0x90:
        event.type = Event::kNoteOnEvent;
        SetNote(event.noteOn, channel, data1, data2);
        break;
      case 0x80:
        event.type = Event::kNoteOffEvent;
        SetNote(event.noteOff, channel, data1, data2);
        break;
      case 0xA0:
        event.type = Event::kLegacyMIDICCOutEvent;
        event.midiCCOut = {kCtrlPolyPressure, static_cast<int8>(channel), static_cast<int8>(data1),
                           static_cast<int8>(data2)};
        break;
      case 0xB0:
        event.type = Event::kLegacyMIDICCOutEvent;
        // A controller change sends data1 as the controller number and data2 as its value.
        event.midiCCOut = {data1, static_cast<int8>(channel), static_cast<int8>(data2), 0};
        break;
      case 0xC0:
        event.type = Event::kLegacyMIDICCOutEvent;
        event.midiCCOut = {kCtrlProgramChange, static_cast<int8>(channel), static_cast<int8>(data1), 0};
        break;
      case 0xD0:
        event.type = Event::kLegacyMIDICCOutEvent;
        event.midiCCOut = {kAfterTouch, static_cast<int8>(channel), static_cast<int8>(data1), static_cast<int8>(data2)};
        break;
      case 0xE0:
        event.type = Event::kLegacyMIDICCOutEvent;
        event.midiCCOut = {kPitchBend, static_cast<int8>(channel), static_cast<int8>(data1), static_cast<int8>(data2)};
        break;
      default:
        // Messages with any other status are removed from the queue without being sent.
        send = false;
        break;
    }
    if (send)
      events->addEvent(event);
    mMidiOutputQueue.Remove();
  }
  // Once this block's messages are removed, the queue is flushed with the block size, held at 0 or
  // more.
  mMidiOutputQueue.Flush(std::max(blockSize, 0));

  // At most kSysexPerBlock items go out per block. n is checked before Pop, so no item is taken
  // from the editor's queue without being sent.
  for (int n = 0; events && n < kSysexPerBlock && sysexFromEditor.Pop(mSysexOut[n]); ++n)
  {
    SysexItem& item = mSysexOut[n];
    Event event{};
    event.busIndex = 0;
    event.sampleOffset = std::max(item.offset, 0);
    event.type = Event::kDataEvent;
    // The size is held in 0 .. kMaxSysexBytes.
    event.data.size = static_cast<uint32>(std::clamp(item.size, 0, kMaxSysexBytes));
    event.data.type = DataEvent::kMidiSysEx;
    // The event carries item.data by pointer, not as a copy of the bytes; the item itself is kept
    // in the member mSysexOut, not in a local.
    event.data.bytes = item.data;
    events->addEvent(event);
  }
}

} // namespace iplug
