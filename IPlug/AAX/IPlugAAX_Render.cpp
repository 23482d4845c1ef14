// The AAX binding's audio block: bypass and its crossfade, block size, channels,
// transport, MIDI in and out, the framework's block processing and the meters.
// Runs on the host's audio thread; takes no lock and allocates only when a block
// is longer than any before.
#include "IPlugAAX.h"

#include "AAX_Errors.h"
#include "AAX_IController.h"
#include "AAX_IMIDINode.h"
#include "AAX_IParameter.h"
#include "AAX_ITransport.h"
#include "IPlugAAX_RenderInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace iplug
{
namespace
{

// Ticks of the host's transport per quarter note.
constexpr double kTicksPerQuarter = 960000.0;

// A float's bits without the sign, and the bits of infinity.
constexpr uint32_t kMagnitudeBits = 0x7FFFFFFFu;
constexpr uint32_t kInfinityBits = 0x7F800000u;
// Independent maxima of a peak scan.
constexpr int32_t kPeakLanes = 8;

// The channel count of a stem format (its low 16 bits).
int32_t StemChannels(int32_t stemFormat)
{
  return stemFormat & 0xFFFF;
}

} // namespace

// Gives both fade lists one buffer per framework output channel, then sizes each buffer to frames
// doubles and zeroes it. A failed Add answers false at once; a short resize marks failure but the
// rest are still sized. Lists only grow, so buffers left from a wider layout are resized too.
bool IPlugAAX::ResizeCrossfadeBuffers(int32_t frames)
{
  bool ok = true;
  for (PtrList<HeapBuffer>* list : {&mProcessedFade, &mDryFade})
  {
    while (list->GetSize() < NChannels(kOutput))
    {
      if (!list->Add(new HeapBuffer))
        return false;
    }
    for (int32_t c = 0; c < list->GetSize(); ++c)
    {
      HeapBuffer* buffer = list->Get(c);
      const int32_t bytes = frames * static_cast<int32_t>(sizeof(double));
      if (buffer->Resize(bytes, false) && buffer->GetSize() == bytes)
        std::memset(buffer->Get(), 0, static_cast<size_t>(bytes));
      else
        ok = false;
    }
  }
  return ok;
}

// Answers the largest absolute sample among the first ConnectedChannelCount host buffers over
// frames samples; 0 when the array or every buffer is null, infinite when a sample is.
double IPlugAAX::HostPeak(Direction direction, const IPlugRenderInfo& renderInfo, int32_t frames) const
{
  float* const* channels = direction == kInput ? renderInfo.mAudioInputs : renderInfo.mAudioOutputs;
  const int32_t count = ConnectedChannelCount(direction);
  // Without its sign bit a float's bit pattern orders as its magnitude does, up to
  // infinity; the patterns above it are NaN, which never becomes the peak (as with fmax).
  // Eight independent integer maxima keep the scan from waiting on one chain.
  uint32_t lanes[kPeakLanes] = {};
  const auto take = [](uint32_t& lane, const float& sample) {
    uint32_t bits;
    std::memcpy(&bits, &sample, sizeof(bits));
    bits &= kMagnitudeBits;
    bits = bits <= kInfinityBits ? bits : 0;
    lane = bits > lane ? bits : lane;
  };
  for (int32_t c = 0; channels && c < count; ++c)
  {
    const float* samples = channels[c];
    if (!samples)
      continue;
    int32_t j = 0;
    // Eight samples per step, one per lane; the at most seven left over all go into lane 0.
    for (; j + kPeakLanes <= frames; j += kPeakLanes)
      for (int32_t k = 0; k < kPeakLanes; ++k)
        take(lanes[k], samples[j + k]);
    for (; j < frames; ++j)
      take(lanes[0], samples[j]);
  }
  // For samples -0.5 and 0.25 the largest pattern is that of 0.5; with no samples every lane stays
  // 0, which reads back as 0.0.
  const uint32_t peak = *std::max_element(lanes, lanes + kPeakLanes);
  float magnitude;
  std::memcpy(&magnitude, &peak, sizeof(magnitude));
  return magnitude;
}

// Copies frames doubles per connected output into its buffer; frames must not exceed the size
// ResizeCrossfadeBuffers gave. Disconnected channels keep old contents.
void IPlugAAX::KeepForFade(PtrList<HeapBuffer>& buffers, int32_t frames)
{
  // The framework's output channels hold the block just rendered.
  for (int32_t c = 0; c < NChannels(kOutput) && c < buffers.GetSize(); ++c)
  {
    if (!IsChannelConnected(kOutput, c))
      continue;
    std::memcpy(buffers.Get(c)->Get(), ChannelPointers(kOutput)[c], static_cast<size_t>(frames) * sizeof(double));
  }
}

// Starts from a default TimeInfo and overwrites a field only when its call succeeds and the value
// passes its check; without a transport the defaults go to SetTimeInfo.
void IPlugAAX::FillTimeInfo()
{
  TimeInfo info;
  if (mTransport)
  {
    double tempo = 0.0;
    if (mTransport->GetCurrentTempo(&tempo) == AAX_SUCCESS && std::isfinite(tempo) && tempo > 0.0)
      info.tempo = tempo;
    int64_t playing = 0;
    if (mTransport->IsTransportPlaying(&playing) == AAX_SUCCESS)
      info.transportIsRunning = playing != 0;
    int64_t meter = 0;
    // The value holds numerator * 256 + denominator: 1544 gives 6 and 8. Both parts must be
    // positive.
    if (mTransport->GetCurrentMeter(&meter) == AAX_SUCCESS && meter / 256 > 0 && meter % 256 > 0)
    {
      info.numerator = static_cast<int32_t>(std::min<int64_t>(meter / 256, 0x7FFFFFFF));
      info.denominator = static_cast<int32_t>(meter % 256);
    }
    int64_t ticks = 0;
    if (mTransport->GetCurrentTickPosition(&ticks) == AAX_SUCCESS)
      info.ppqPos = std::max(0.0, static_cast<double>(ticks) / kTicksPerQuarter);
    int64_t samples = 0;
    if (mTransport->GetCurrentNativeSampleLocation(&samples) == AAX_SUCCESS)
      info.samplePos = static_cast<double>(samples);
    bool looping = false;
    int64_t loopStart = 0;
    int64_t loopEnd = 0;
    if (mTransport->GetCurrentLoopPosition(&looping, &loopStart, &loopEnd) == AAX_SUCCESS)
    {
      info.transportLoopEnabled = looping;
      info.cycleStart = static_cast<double>(loopStart) / kTicksPerQuarter;
      info.cycleEnd = static_cast<double>(loopEnd) / kTicksPerQuarter;
    }
  }
  SetTimeInfo(info);
}

void IPlugAAX::ReceiveMidiIn(AAX_IMIDINode* node)
{
  AAX_CMidiStream* stream = node ? node->GetNodeBuffer() : nullptr;
  if (!stream || !stream->mBuffer)
    return;
  for (uint32_t i = 0; i < stream->mBufferSize; ++i)
  {
    const AAX_CMidiPacket& packet = stream->mBuffer[i];
    MidiMessage message;
    // The framework handles each packet as a three-byte message at once and also pushes it to
    // mMidiMsgsFromProcessor.
    message.offset = static_cast<int32_t>(std::min<uint32_t>(packet.mTimestamp, 0x7FFFFFFF));
    message.status = packet.mData[0];
    message.data1 = packet.mData[1];
    message.data2 = packet.mData[2];
    HandleMidiMsg(message);
    mMidiMsgsFromProcessor.Push(message);
  }
}

void IPlugAAX::SendMidiOut(AAX_IMIDINode* node)
{
  // Each message is posted as an immediate three-byte packet, a negative offset sent as 0, and
  // removed only after posting.
  while (!mMidiOutputQueue.Empty())
  {
    const MidiMessage& message = mMidiOutputQueue.Peek();
    AAX_CMidiPacket packet{};
    packet.mTimestamp = static_cast<uint32_t>(std::max(message.offset, 0));
    packet.mLength = 3;
    packet.mData[0] = message.status;
    packet.mData[1] = message.data1;
    packet.mData[2] = message.data2;
    packet.mIsImmediate = true;
    node->PostMIDIPacket(&packet);
    mMidiOutputQueue.Remove();
  }
  mMidiOutputQueue.Flush(0);
  while (mSysExDataFromEditor.Pop(mSysexScratch))
  {
    // System exclusive data go out in packets of at most four bytes: 10 bytes become 4, 4 and 2; a
    // size of 0 or less sends nothing.
    const int32_t size = std::clamp(mSysexScratch.size, 0, kMaxSysexBytes);
    for (int32_t sent = 0; sent < size; sent += 4)
    {
      AAX_CMidiPacket packet{};
      packet.mTimestamp = static_cast<uint32_t>(std::max(mSysexScratch.offset, 0));
      packet.mLength = static_cast<uint32_t>(std::min(4, size - sent));
      std::memcpy(packet.mData, mSysexScratch.data + sent, packet.mLength);
      packet.mIsImmediate = true;
      node->PostMIDIPacket(&packet);
    }
  }
}

void IPlugAAX::AttachChannels(const IPlugRenderInfo& renderInfo, int32_t frames, int32_t inputStem,
                              int32_t outputStem)
{
  if (GetPluginType() != 1)
  {
    // Only the first k inputs, k being the stem's channel count clamped to the framework's, are
    // connected: a two-channel stem with four inputs connects 0 and 1.
    const int32_t k = std::clamp(StemChannels(inputStem), 0, NChannels(kInput));
    SetChannelsConnected(kInput, 0, k, true);
    SetChannelsConnected(kInput, k, NChannels(kInput) - k, false);
    int32_t configIdx = -1;
    // The side-chain field exists only when a configuration has a second input bus.
    const int32_t sideChain =
      MaxBusCount(kInput, configIdx) > 1 && renderInfo.mSideChainP ? *renderInfo.mSideChainP : 0;
    if (renderInfo.mAudioInputs)
    {
      AttachHostBuffers(kInput, 0, k, renderInfo.mAudioInputs, frames);
      // A positive side-chain index feeds framework input k, the first past the main stem, if one
      // is left.
      if (sideChain > 0 && k < NChannels(kInput))
      {
        SetChannelsConnected(kInput, k, 1, true);
        AttachHostBuffers(kInput, k, 1, renderInfo.mAudioInputs + sideChain, frames);
      }
    }
  }
  int32_t configIdx = -1;
  SetChannelsConnected(kOutput, 0, NChannels(kOutput), true);
  // Outputs past the stem's count are disconnected only when MaxBusCount answers 1; otherwise all
  // stay connected.
  if (MaxBusCount(kOutput, configIdx) == 1)
  {
    const int32_t k = std::clamp(StemChannels(outputStem), 0, NChannels(kOutput));
    SetChannelsConnected(kOutput, k, NChannels(kOutput) - k, false);
  }
  if (renderInfo.mAudioOutputs)
    AttachHostBuffers(kOutput, 0, NChannels(kOutput), renderInfo.mAudioOutputs, frames);
}

void IPlugAAX::RenderBlock(IPlugRenderInfo* renderInfo, const SyncedValue* const*, int32_t)
{
  bool bypass = false;
  if (AAX_IParameter* bypassParameter = mMasterBypass.load(std::memory_order_acquire))
    bypassParameter->ValueAsType(&bypass);

  int32_t inputStem = 0;
  int32_t outputStem = 0;
  if (AAX_IController* controller = Controller())
  {
    controller->GetInputStemFormat(&inputStem);
    controller->GetOutputStemFormat(&outputStem);
  }

  if (DoesMidiIn())
    ReceiveMidiIn(renderInfo->mInputNode);
  mTransport = renderInfo->mTransportNode ? renderInfo->mTransportNode->GetTransport() : nullptr;

  // A null sample-count pointer or a negative count gives 0 frames.
  const int32_t frames = renderInfo->mNumSamples ? std::max(*renderInfo->mNumSamples, 0) : 0;
  // Buffers only grow: 512 frames after 256 resizes and resets, 256 after that reuses the larger
  // buffers.
  if (frames > GetBlockSize())
  {
    ChangeBlockSize(frames);
    ResizeCrossfadeBuffers(frames);
    mMidiOutputQueue.Resize(frames);
    OnProcessingReset();
  }

  AttachChannels(*renderInfo, frames, inputStem, outputStem);

  if (bypass != GetBypassed())
  {
    OnHostBypassChanged(bypass);
    // A plug-in processing bypass itself is told at once and any fade cancelled; otherwise a fade
    // starts, and a toggle mid-fade restarts it at 0 towards the new target.
    if (ProcessesBypassItself())
    {
      SetBypassed(bypass);
      mBypassFade = BypassFade{};
    }
    else
    {
      mBypassFade.active = true;
      mBypassFade.target = bypass;
      mBypassFade.position = 0;
      // Ten milliseconds of samples, limited to what the length holds before it is converted.
      mBypassFade.length = static_cast<int32_t>(
        std::clamp(std::trunc(GetSampleRate() * 0.01), 1.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
    }
  }

  MidiMessage fromEditor;
  if (mBypassFade.active && !ProcessesBypassItself())
  {
    FillTimeInfo();
    while (mMidiMsgsFromEditor.Pop(fromEditor))
      HandleMidiMsg(fromEditor);
    mInputPeak = InputPeak(*renderInfo, frames);
    mGainReduction = 0.0;
    double** inputs = NChannels(kInput) > 0 ? ChannelPointers(kInput) : nullptr;
    // True only on a fade's first block; whichever way it runs, the processed block is rendered
    // while not bypassed and the dry one while bypassed.
    const bool changedNow = mBypassFade.position == 0 && mBypassFade.target != GetBypassed();
    if (changedNow && mBypassFade.target)
    {
      ProcessCrossfadeBlock(frames);
      KeepProcessedForFade(frames);
      SetBypassed(true);
      RenderBypassed(inputs, frames);
      PassThroughBlock(frames);
      KeepDryForFade(frames);
    }
    else if (changedNow)
    {
      PassThroughBlock(frames);
      KeepDryForFade(frames);
      SetBypassed(false);
      ProcessCrossfadeBlock(frames);
      KeepProcessedForFade(frames);
    }
    else
    {
      ProcessCrossfadeBlock(frames);
      KeepProcessedForFade(frames);
      if (bypass)
        RenderBypassed(inputs, frames);
      PassThroughBlock(frames);
      KeepDryForFade(frames);
    }
    for (int32_t c = 0; c < NChannels(kOutput) && c < mDryFade.GetSize(); ++c)
    {
      if (!IsChannelConnected(kOutput, c) || !renderInfo->mAudioOutputs || !renderInfo->mAudioOutputs[c])
        continue;
      const auto* dry = reinterpret_cast<const double*>(mDryFade.Get(c)->Get());
      const auto* processed = reinterpret_cast<const double*>(mProcessedFade.Get(c)->Get());
      for (int32_t j = 0; j < frames; ++j)
      {
        // w is the dry share: with length 480 at position 0, sample 240 mixes half and half and
        // from 480 on it stays 1; leaving bypass reverses it.
        double w = std::min(1.0, static_cast<double>(mBypassFade.position + j) / mBypassFade.length);
        if (!mBypassFade.target)
          w = 1.0 - w;
        // The mix overwrites the host outputs, only on connected channels with a fade buffer and a
        // host pointer.
        renderInfo->mAudioOutputs[c][j] = static_cast<float>(w * dry[j] + (1.0 - w) * processed[j]);
      }
    }
    mBypassFade.position += frames;
    // With 256-frame blocks a 480-sample fade ends after its second block, when the state returns
    // to its defaults.
    if (mBypassFade.position >= mBypassFade.length)
      mBypassFade = BypassFade{};
  }
  else if (bypass && !ProcessesBypassItself())
  {
    // Steady bypass leaves the editor's MIDI queued and fills no time info.
    SetBypassed(true);
    mInputPeak = InputPeak(*renderInfo, frames);
    mGainReduction = 0.0;
    RenderBypassed(NChannels(kInput) > 0 ? ChannelPointers(kInput) : nullptr, frames);
    PassThroughHostBlock(frames);
  }
  else
  {
    // Plug-ins that process bypass themselves always come here and read the state from
    // GetBypassed.
    if (!bypass && !ProcessesBypassItself() && GetBypassed())
      SetBypassed(false);
    FillTimeInfo();
    while (mMidiMsgsFromEditor.Pop(fromEditor))
      HandleMidiMsg(fromEditor);
    mInputPeak = InputPeak(*renderInfo, frames);
    mGainReduction = 0.0;
    ProcessHostBlock(frames);
    // Only this path reports gain reduction; the others leave 0.
    mGainReduction = TakeGainReduction();
  }

  mOutputPeak = OutputPeak(*renderInfo, frames);

  if (float** taps = renderInfo->mMeters)
  {
    // Taps are input peak, output peak and gain reduction; each is only raised here, and fmax
    // drops a NaN operand.
    const double values[3] = {mInputPeak, mOutputPeak, mGainReduction};
    for (int i = 0; i < 3; ++i)
    {
      if (taps[i])
        *taps[i] = static_cast<float>(std::fmax(values[i], static_cast<double>(*taps[i])));
    }
  }

  if (DoesMidiOut() && renderInfo->mOutputNode)
    SendMidiOut(renderInfo->mOutputNode);
}

} // namespace iplug
