/*
 * Stands in for a plugin host in tests. Latency reports are recorded in a fixed array, and
 * parameter edits sent to the host are logged as strings in hostEdits. Optional probe callbacks
 * run on idle, editor idle and teardown. ProcessBlock and PassThrough both call Attach first to
 * wire the caller's buffers, then run.
 */
#include "IPlugTestBinding.h"

#include <charconv>

namespace iplug
{

IPlugTestBinding::IPlugTestBinding(const InstanceInfo& info, const PlugConfig& config)
  : IPlugAPIBase(config, info.api)
  , IPlugProcessor(config)
{
  CreateLatencyDelay();
}

IPlugTestBinding::~IPlugTestBinding()
{
  if (mTeardownProbe)
    mTeardownProbe();
}

void IPlugTestBinding::OnBindingIdle()
{
  if (mIdleProbe)
    mIdleProbe();
}

void IPlugTestBinding::OnEditorIdle()
{
  if (mEditorIdleProbe)
    mEditorIdleProbe();
  IPlugAPIBase::OnEditorIdle();
}

void IPlugTestBinding::ChangeLatency(int32_t samples)
{
  // Reports past kMaxLatencyReports are counted but not stored, so mReportCount can exceed the
  // array and readers must cap it.
  if (mReportCount < kMaxLatencyReports)
    mReports[mReportCount] = samples;
  ++mReportCount;
  IPlugProcessor::ChangeLatency(samples);
}

bool IPlugTestBinding::SendMidiToHost(const MidiMessage&)
{
  return false;
}

void IPlugTestBinding::ConnectChannels(int nIn, int nOut)
{
  // Everything is disconnected first, so dropping from 2 inputs to 1 leaves channel 1 unconnected
  // rather than stale.
  SetChannelsConnected(kInput, 0, NChannels(kInput), false);
  SetChannelsConnected(kOutput, 0, NChannels(kOutput), false);
  SetChannelsConnected(kInput, 0, nIn, true);
  SetChannelsConnected(kOutput, 0, nOut, true);
}

void IPlugTestBinding::Attach(double* const* inputs, int nIn, double* const* outputs, int nOut, int nFrames)
{
  // The block size only grows: after a 20000-frame block, a 256-frame block keeps 20000 and
  // triggers no change.
  if (nFrames > GetBlockSize())
    ChangeBlockSize(nFrames);
  // Channels are reconnected only when the counts differ from what is connected.
  if (ConnectedChannelCount(kInput) != nIn || ConnectedChannelCount(kOutput) != nOut)
    ConnectChannels(nIn, nOut);
  AttachHostDoubleBuffers(kInput, 0, nIn, inputs);
  AttachHostDoubleBuffers(kOutput, 0, nOut, outputs);
}

void IPlugTestBinding::ProcessBlock(double* const* inputs, int nIn, double* const* outputs, int nOut, int nFrames)
{
  Attach(inputs, nIn, outputs, nOut, nFrames);
  ProcessScratchBlock(nFrames);
}

void IPlugTestBinding::PassThrough(double* const* inputs, int nIn, double* const* outputs, int nOut, int nFrames)
{
  Attach(inputs, nIn, outputs, nOut, nFrames);
  PassThroughBlock(nFrames);
}

void IPlugTestBinding::BeginHostParamEdit(int paramIdx)
{
  hostEdits.push_back("begin " + std::to_string(paramIdx));
}

void IPlugTestBinding::SendParamValueToHost(int paramIdx, double normalizedValue)
{
  char value[32];
  // to_chars writes the shortest round-trip form, for example 0.5 as "0.5"; 32 chars fit any
  // double.
  const auto end = std::to_chars(value, value + sizeof(value), normalizedValue).ptr;
  hostEdits.push_back("perform " + std::to_string(paramIdx) + " " + std::string(value, end));
}

void IPlugTestBinding::EndHostParamEdit(int paramIdx)
{
  hostEdits.push_back("end " + std::to_string(paramIdx));
}

} // namespace iplug
