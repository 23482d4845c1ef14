/*
 * Runs the plug-in's audio in pieces no longer than the block size, over per-channel double
 * buffers, and adapts them to host buffers. The I/O text is parsed into bus layouts, whose largest
 * channel counts size the pointer arrays and per-channel data. ChangeBlockSize must run before any
 * audio, since it allocates each buffer and points each channel at it. Per host block,
 * AttachHostBuffers or AttachHostDoubleBuffers binds the host's channels. A Process or PassThrough
 * call then renders or bypasses, and float outputs are written back to the host. An optional
 * latency delay line lets bypass play input delayed by the reported latency.
 */
#include "IPlugProcessor.h"

#include "Trace.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>

namespace iplug
{

namespace
{

constexpr Direction kDirections[] = {kInput, kOutput};

// A bus text's channel count: "*" is the wildcard, otherwise the leading decimal
// integer (0 for text that is not a number).
int32_t BusTextChannels(const char* begin, const char* end)
{
  // "*" alone gives kWildcardChannels; from_chars reads a leading number, so "2x" gives 2 and "x"
  // gives 0.
  if (end - begin == 1 && *begin == '*')
    return kWildcardChannels;
  int32_t value = 0;
  if (std::from_chars(begin, end, value).ec != std::errc())
    return 0;
  return value;
}

// Adds every "."-separated bus text of [begin, end) to the configuration.
void ParseBusList(const char* begin, const char* end, Direction direction, ChannelIOConfig& config)
{
  while (begin < end)
  {
    const char* dot = std::find(begin, end, '.');
    // Empty pieces such as the middle of "2..2" add no bus.
    if (dot > begin)
      config.AddChannelCount(direction, BusTextChannels(begin, dot));
    // Steps past the dot, or stops at end when no dot was left.
    begin = dot + (dot < end ? 1 : 0);
  }
}

} // namespace

void ConvertFloatToDouble(double* destination, const float* source, int32_t count)
{
  // Widening from float is exact.
  for (int32_t i = 0; i < count; ++i)
    destination[i] = source[i];
}

void ConvertDoubleToFloat(float* destination, const double* source, int32_t count)
{
  // Narrowing to float rounds each sample.
  for (int32_t i = 0; i < count; ++i)
    destination[i] = static_cast<float>(source[i]);
}

IPlugProcessor::IPlugProcessor(const PlugConfig& config)
  : mPluginType(config.pluginType)
  , mMidiIn(config.midiIn)
  , mMidiOut(config.midiOut)
  , mMPE(config.mpe)
  , mLatency(std::max(config.latency, 0))
{
  // Indexed by Direction, which doubles as an index 0 or 1 here.
  int32_t maxChannels[2] = {0, 0};
  int32_t maxBuses[2] = {0, 0};
  ParseChannelLayout(config.channelIO, mIOConfigs, maxChannels[kInput], maxChannels[kOutput], maxBuses[kInput],
                     maxBuses[kOutput]);

  for (Direction direction : kDirections)
  {
    const int64_t bytes = int64_t{maxChannels[direction]} * int64_t{sizeof(double*)};
    // A layout with no channels, or too many for a 32-bit size, gets no pointer array or channel
    // data for that direction.
    if (bytes <= 0 || bytes > std::numeric_limits<int32_t>::max())
      continue;
    mPointers[direction].Resize(static_cast<int32_t>(bytes), false);
    if (mPointers[direction].GetSize() != bytes)
      continue;
    // Pointers stay null until ChangeBlockSize points each channel at its own buffer; an
    // allocation failure stops adding channels for this direction.
    for (int32_t c = 0; c < maxChannels[direction]; ++c)
    {
      ChannelData* data = new (std::nothrow) ChannelData;
      if (!data || !mChannelData[direction].Add(data))
      {
        delete data;
        break;
      }
      Pointers(direction)[c] = nullptr;
    }
  }
}

IPlugProcessor::~IPlugProcessor()
{
  for (Direction direction : kDirections)
    mChannelData[direction].DeleteAll();
  mIOConfigs.DeleteAll();
  delete mLatencyDelay;
}

void IPlugProcessor::RenderBlock(double** inputs, double** outputs, int32_t nFrames)
{
  const int32_t nIn = NChannels(kInput);
  // The default render copies input c to output c and silences outputs that have no input; memmove
  // is skipped for in-place buffers.
  for (int32_t c = 0; c < NChannels(kOutput); ++c)
  {
    if (c < nIn)
    {
      if (outputs[c] != inputs[c])
        std::memmove(outputs[c], inputs[c], sizeof(double) * static_cast<size_t>(nFrames));
    }
    else
      std::memset(outputs[c], 0, sizeof(double) * static_cast<size_t>(nFrames));
  }
}

void IPlugProcessor::RenderBypassed(double**, int32_t) {}

void IPlugProcessor::HandleMidiMsg(const MidiMessage& message)
{
  SendMidiToHost(message);
}

void IPlugProcessor::HandleSysex(const SysexMessage&) {}

void IPlugProcessor::OnProcessingReset() {}

void IPlugProcessor::OnActiveChanged(bool) {}

bool IPlugProcessor::SendMidiListToHost(const MidiMessage* messages, int32_t count)
{
  bool allSent = true;
  // The send comes first in the expression, so every message is attempted even after one fails.
  for (int32_t i = 0; i < count; ++i)
    allSent = SendMidiToHost(messages[i]) && allSent;
  return allSent;
}

bool IPlugProcessor::SendSysexToHost(const SysexMessage&)
{
  return false;
}

void IPlugProcessor::BusName(Direction direction, int32_t busIdx, int32_t nBuses, HeapString& out) const
{
  constexpr int32_t kMaxNameLength = 32;
  if (direction == kOutput)
  {
    if (nBuses == 1)
      out.Set("Output");
    else
      out.SetFormatted(kMaxNameLength, "Output %i", busIdx);
    return;
  }
  if (nBuses == 1)
    out.Set("Input");
  else if (nBuses == 2)
    out.Set(busIdx == 0 ? "Main" : "Aux");
  else
    out.SetFormatted(kMaxNameLength, "Input %i", busIdx);
}

void IPlugProcessor::ChangeLatency(int32_t samples)
{
  // A negative latency is stored as 0.
  samples = std::max(samples, 0);
  mLatency.store(samples, std::memory_order_relaxed);
  if (mLatencyDelay)
  {
    // A length above the delay line's capacity is only traced here; SetLength still receives it.
    if (samples > mLatencyDelay->Capacity())
      TraceLine(__FUNCTION__, __LINE__, "latency %d beyond the reserved %d\n", samples, mLatencyDelay->Capacity());
    mLatencyDelay->SetLength(samples);
  }
}

void IPlugProcessor::SetTailLength(int32_t samples)
{
  mTailSize.store(samples, std::memory_order_relaxed);
}

int32_t IPlugProcessor::ParseChannelLayout(const char* text, PtrList<ChannelIOConfig>& configs, int32_t& maxInputs,
                                           int32_t& maxOutputs, int32_t& maxInputBuses, int32_t& maxOutputBuses)
{
  maxInputs = maxOutputs = maxInputBuses = maxOutputBuses = 0;
  if (!text)
    return 0;

  int32_t nConfigs = 0;
  const char* const textEnd = text + std::strlen(text);
  // Tokens are separated by spaces, so "1-1 2-2" gives two configurations; repeated spaces yield
  // empty tokens that are skipped.
  for (const char* token = text; token < textEnd;)
  {
    const char* tokenEnd = std::find(token, textEnd, ' ');
    if (tokenEnd > token)
    {
      // The count includes tokens whose allocation failed, so it can exceed the number of
      // configurations stored.
      ++nConfigs;
      ChannelIOConfig* config = new (std::nothrow) ChannelIOConfig;
      if (config)
      {
        // "in-out"; text after a second "-" is ignored, no "-" means no outputs.
        const char* dash = std::find(token, tokenEnd, '-');
        ParseBusList(token, dash, kInput, *config);
        if (dash < tokenEnd)
          ParseBusList(dash + 1, std::find(dash + 1, tokenEnd, '-'), kOutput, *config);

        // For "2.2-2" the inputs are two buses of 2 channels, so maxInputs becomes at least 4
        // while maxInputBuses becomes at least 2.
        maxInputs = std::max(maxInputs, config->TotalChannels(kInput));
        maxOutputs = std::max(maxOutputs, config->TotalChannels(kOutput));
        maxInputBuses = std::max(maxInputBuses, config->NBuses(kInput));
        maxOutputBuses = std::max(maxOutputBuses, config->NBuses(kOutput));
        if (!configs.Add(config))
          delete config;
      }
    }
    token = tokenEnd + (tokenEnd < textEnd ? 1 : 0);
  }
  return nConfigs;
}

int32_t IPlugProcessor::MaxBusCount(Direction direction, int32_t& configIdx) const
{
  int32_t maxCount = 0;
  configIdx = -1;
  for (int32_t i = 0; i < NIOConfigs(); ++i)
  {
    const int32_t n = mIOConfigs.Get(i)->NBuses(direction);
    // The >= picks the last configuration among ties; with no configurations configIdx stays -1
    // and the count is 0.
    if (n >= maxCount)
    {
      maxCount = n;
      configIdx = i;
    }
  }
  return maxCount;
}

int32_t IPlugProcessor::MaxBusChannels(Direction direction, int32_t busIdx) const
{
  // Only the first configuration is checked for a wildcard bus; -1 then reports no fixed limit.
  if (NIOConfigs() > 0 && mIOConfigs.Get(0)->HasWildcardBus(direction))
    return -1;
  int32_t maxChannels = 0;
  for (int32_t i = 0; i < NIOConfigs(); ++i)
    maxChannels = std::max(maxChannels, mIOConfigs.Get(i)->NChansOnBus(direction, busIdx));
  return maxChannels;
}

int32_t IPlugProcessor::FindConfigByChannelCounts(const int32_t* inputCounts, int32_t nInputBuses,
                                                  const int32_t* outputCounts, int32_t nOutputBuses) const
{
  const auto busesMatch = [](const ChannelIOConfig& config, Direction direction, const int32_t* counts, int32_t n) {
    if (config.NBuses(direction) != n)
      return false;
    for (int32_t b = 0; b < n; ++b)
    {
      // Counts are compared literally, so a wildcard bus matches only a count equal to
      // kWildcardChannels.
      if (config.NChansOnBus(direction, b) != counts[b])
        return false;
    }
    return true;
  };
  for (int32_t i = 0; i < NIOConfigs(); ++i)
  {
    const ChannelIOConfig& config = *mIOConfigs.Get(i);
    if (busesMatch(config, kInput, inputCounts, nInputBuses) && busesMatch(config, kOutput, outputCounts, nOutputBuses))
      return i;
  }
  return -1;
}

IPlugProcessor::ChannelRange IPlugProcessor::ExistingChannels(Direction direction, int32_t first, int32_t count) const
{
  // The range is clamped to existing channels, with the sum in 64 bits: with 4 channels, first -2
  // and count 5 give [0, 3), and first 6 gives the empty [4, 4).
  const int32_t begin = std::clamp(first, 0, NChannels(direction));
  const int64_t end = std::min<int64_t>(int64_t{first} + count, NChannels(direction));
  return {begin, static_cast<int32_t>(std::max<int64_t>(end, begin))};
}

int32_t IPlugProcessor::ConnectedChannelCount(Direction direction) const
{
  int32_t n = 0;
  for (int32_t c = 0; c < NChannels(direction); ++c)
    n += mChannelData[direction].Get(c)->connected ? 1 : 0;
  return n;
}

bool IPlugProcessor::IsChannelConnected(Direction direction, int32_t channel) const
{
  const ChannelData* data = mChannelData[direction].Get(channel);
  // An index with no channel data reads as not connected.
  return data && data->connected;
}

void IPlugProcessor::PointAtOwnBuffer(Direction direction, int32_t channel)
{
  ChannelData* data = mChannelData[direction].Get(channel);
  // Clearing both host pointers stops PreparePiece and the output copy from touching a host buffer
  // of an earlier block.
  data->hostFloat = nullptr;
  data->hostDouble = nullptr;
  Pointers(direction)[channel] = data->Samples();
}

void IPlugProcessor::SetChannelsConnected(Direction direction, int32_t first, int32_t count, bool connected)
{
  const auto [begin, end] = ExistingChannels(direction, first, count);
  for (int32_t c = begin; c < end; ++c)
  {
    mChannelData[direction].Get(c)->connected = connected;
    // A disconnected channel falls back to its own buffer, so rendering still has memory to read
    // and write.
    if (!connected)
      PointAtOwnBuffer(direction, c);
  }
}

void IPlugProcessor::AttachHostBuffers(Direction direction, int32_t first, int32_t count, float* const* hostBuffers,
                                       int32_t nFrames)
{
  const auto [begin, end] = ExistingChannels(direction, first, count);
  if (!hostBuffers)
    return;
  const int32_t firstPiece = std::clamp(nFrames, 0, mBlockSize);
  int32_t next = 0;
  // hostBuffers is dense over connected channels only: next advances just for them, so with
  // channels 0 and 2 connected, hostBuffers[1] feeds channel 2.
  for (int32_t c = begin; c < end; ++c)
  {
    ChannelData* data = mChannelData[direction].Get(c);
    if (!data->connected)
      continue;
    float* host = hostBuffers[next++];
    PointAtOwnBuffer(direction, c);
    data->hostFloat = host;
    if (direction == kInput)
    {
      if (host)
        ConvertFloatToDouble(data->Samples(), host, firstPiece);
      else if (firstPiece > 0)
        std::memset(data->Samples(), 0, sizeof(double) * static_cast<size_t>(firstPiece));
    }
  }
}

void IPlugProcessor::AttachHostDoubleBuffers(Direction direction, int32_t first, int32_t count,
                                             double* const* hostBuffers)
{
  const auto [begin, end] = ExistingChannels(direction, first, count);
  if (!hostBuffers)
    return;
  int32_t next = 0;
  for (int32_t c = begin; c < end; ++c)
  {
    ChannelData* data = mChannelData[direction].Get(c);
    if (!data->connected)
      continue;
    double* host = hostBuffers[next++];
    PointAtOwnBuffer(direction, c);
    // A double host buffer is used in place, with no copy; a null input falls back to a zeroed own
    // buffer.
    if (host)
    {
      data->hostDouble = host;
      Pointers(direction)[c] = host;
    }
    else if (direction == kInput && mBlockSize > 0)
      std::memset(data->Samples(), 0, sizeof(double) * static_cast<size_t>(mBlockSize));
  }
}

void IPlugProcessor::ProcessHostBlock(int32_t nFrames)
{
  ProcessInPieces(nFrames, PieceWork::kRender, true);
}

void IPlugProcessor::ProcessScratchBlock(int32_t nFrames)
{
  ProcessInPieces(nFrames, PieceWork::kRender, false);
}

void IPlugProcessor::ProcessCrossfadeBlock(int32_t nFrames)
{
  ProcessInPieces(nFrames, PieceWork::kRenderUnfed, false);
}

void IPlugProcessor::PassThroughBlock(int32_t nFrames)
{
  ProcessInPieces(nFrames, PieceWork::kPassThrough, false);
}

void IPlugProcessor::PassThroughHostBlock(int32_t nFrames)
{
  ProcessInPieces(nFrames, PieceWork::kPassThrough, true);
}

void IPlugProcessor::ProcessInPieces(int32_t nFrames, PieceWork work, bool toHost)
{
  // No frames means nothing is touched, not even the host outputs.
  if (nFrames < 1)
    return;
  if (mBlockSize < 1)
  {
    // Without a block size there are no buffers to render into, so host outputs are silenced
    // instead.
    SilenceHostOutputs(nFrames);
    return;
  }

  // For 1000 frames and a block size of 512, pieces are 512 frames at offset 0, then 488 at offset
  // 512.
  for (int32_t offset = 0; offset < nFrames; offset += mBlockSize)
  {
    const int32_t piece = std::min(mBlockSize, nFrames - offset);
    if (offset > 0)
      PreparePiece(offset, piece);

    if (work != PieceWork::kPassThrough)
    {
      // The pass-through delay line hears processed blocks too: a bypass that starts
      // later plays the input of the latency before, never older audio.
      if (work == PieceWork::kRender && mLatencyDelay && GetLatency() != 0)
        mLatencyDelay->Write(Pointers(kInput), piece);
      RenderBlock(Pointers(kInput), Pointers(kOutput), piece);
    }
    else
      PassThroughPiece(piece);

    // Float outputs are copied back at the piece's offset; double outputs were written in place
    // through the pointers.
    if (toHost)
    {
      for (int32_t c = 0; c < NChannels(kOutput); ++c)
      {
        const ChannelData* data = mChannelData[kOutput].Get(c);
        if (data->connected && data->hostFloat)
          ConvertDoubleToFloat(data->hostFloat + offset, data->Samples(), piece);
      }
    }
  }

  // Moves double pointers back to the start of their host buffers; the 0 frame count skips any
  // conversion.
  if (nFrames > mBlockSize)
    PreparePiece(0, 0);
}

void IPlugProcessor::PreparePiece(int32_t offset, int32_t nFrames)
{
  for (Direction direction : kDirections)
  {
    for (int32_t c = 0; c < NChannels(direction); ++c)
    {
      const ChannelData* data = mChannelData[direction].Get(c);
      // Double buffers are reached by moving the pointer; float inputs are copied into the own
      // buffer, and float outputs are handled after rendering.
      if (data->hostDouble)
        Pointers(direction)[c] = data->hostDouble + offset;
      else if (direction == kInput && data->hostFloat && nFrames > 0)
        ConvertFloatToDouble(data->Samples(), data->hostFloat + offset, nFrames);
    }
  }
}

void IPlugProcessor::SilenceHostOutputs(int32_t nFrames)
{
  for (int32_t c = 0; c < NChannels(kOutput); ++c)
  {
    const ChannelData* data = mChannelData[kOutput].Get(c);
    if (!data->connected)
      continue;
    if (data->hostFloat)
      std::memset(data->hostFloat, 0, sizeof(float) * static_cast<size_t>(nFrames));
    if (data->hostDouble)
      std::memset(data->hostDouble, 0, sizeof(double) * static_cast<size_t>(nFrames));
  }
}

void IPlugProcessor::PassThroughPiece(int32_t nFrames)
{
  double** inputs = Pointers(kInput);
  double** outputs = Pointers(kOutput);
  const int32_t nIn = NChannels(kInput);
  const int32_t nOut = NChannels(kOutput);

  int32_t firstUnwritten = 0;
  // When the delay line runs, it has written its own channel count of outputs, the smaller of
  // inputs and outputs when it was built; otherwise inputs are copied straight across.
  if (GetLatency() != 0 && mLatencyDelay && mLatencyDelay->Process(inputs, outputs, nFrames))
    firstUnwritten = mLatencyDelay->NChannels();
  else
  {
    for (; firstUnwritten < std::min(nIn, nOut); ++firstUnwritten)
    {
      if (outputs[firstUnwritten] != inputs[firstUnwritten])
        std::memmove(outputs[firstUnwritten], inputs[firstUnwritten], sizeof(double) * static_cast<size_t>(nFrames));
    }
  }
  // Outputs without an input carry silence rather than whatever they held.
  for (int32_t c = firstUnwritten; c < nOut; ++c)
    std::memset(outputs[c], 0, sizeof(double) * static_cast<size_t>(nFrames));
}

void IPlugProcessor::ZeroChannelBuffers()
{
  for (Direction direction : kDirections)
  {
    for (int32_t c = 0; c < NChannels(direction); ++c)
    {
      double* samples = mChannelData[direction].Get(c)->Samples();
      // Only the own buffers are cleared; host buffers are left as they are.
      if (samples && mBlockSize > 0)
        std::memset(samples, 0, sizeof(double) * static_cast<size_t>(mBlockSize));
    }
  }
}

bool IPlugProcessor::ChangeBlockSize(int32_t nFrames)
{
  // A negative size is treated as 0.
  nFrames = std::max(nFrames, 0);
  if (nFrames == mBlockSize)
    return true;
  const int64_t bytes = int64_t{nFrames} * int64_t{sizeof(double)};
  // Sizes that do not fit a 32-bit byte count are refused and the old block size stays.
  if (bytes > std::numeric_limits<int32_t>::max())
    return false;

  bool grown = true;
  for (Direction direction : kDirections)
  {
    for (int32_t c = 0; c < NChannels(direction); ++c)
    {
      ChannelData* data = mChannelData[direction].Get(c);
      // Never shrink the block: a failure further on must leave every buffer
      // at least as long as the block size that stays in force.
      if (data->buffer.GetSize() < bytes)
      {
        data->buffer.Resize(static_cast<int32_t>(bytes), false);
        grown = grown && data->buffer.GetSize() == bytes;
      }
      // Every channel is repointed, since a resize can move the buffer, and any host pointers of
      // an earlier block are dropped.
      PointAtOwnBuffer(direction, c);
    }
  }
  if (!grown)
    return false;

  mBlockSize = nFrames;
  // Fresh buffers start silent, so a first render never reads leftover memory.
  ZeroChannelBuffers();
  return true;
}

bool IPlugProcessor::CreateLatencyDelay()
{
  // With no inputs there is nothing to delay, so no delay line is built and the call counts as a
  // success.
  if (NChannels(kInput) < 1)
    return true;
  delete mLatencyDelay;
  // Any earlier delay line is replaced; it delays only channels that have both an input and an
  // output.
  mLatencyDelay = new (std::nothrow) LatencyDelayLine(std::min(NChannels(kInput), NChannels(kOutput)));
  if (!mLatencyDelay)
    return false;
  // The reserve covers the larger of the current latency and any earlier ReserveLatency request,
  // while the length is set to the current latency even if the reserve failed.
  const bool reserved = mLatencyDelay->Reserve(std::max(GetLatency(), mReservedLatency));
  mLatencyDelay->SetLength(GetLatency());
  return reserved;
}

void IPlugProcessor::ClearLatencyDelay()
{
  if (mLatencyDelay)
    mLatencyDelay->Clear();
}

bool IPlugProcessor::ReserveLatency(int32_t maxSamples)
{
  // The reservation only grows; without a delay line it is just recorded for CreateLatencyDelay.
  mReservedLatency = std::max(mReservedLatency, maxSamples);
  return !mLatencyDelay || mLatencyDelay->Reserve(mReservedLatency);
}

} // namespace iplug
