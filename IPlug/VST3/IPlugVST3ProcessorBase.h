#pragma once

#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "MidiOutputQueue.h"

#include "public.sdk/source/vst/vstsinglecomponenteffect.h"
#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <cstdint>

namespace iplug
{

// The audio-processor half of the VST3 binding: declares the audio and event
// buses from the channel configurations, answers arrangement requests, takes
// the processing setup and runs each process call (transport, parameter
// changes, incoming MIDI, audio with bypass and sidechain, outgoing MIDI).
// Every process call is bounded by what the host declared and what was
// prepared: missing or short buffer lists, extra channels and long blocks
// never reach past the memory they name.
class IPlugVST3ProcessorBase : public IPlugProcessor
{
public:
  // The processor from the configuration, with every channel connected, the
  // latency delay line made and a block size of 512; owner receives parameter
  // changes and gives the host's identity.
  IPlugVST3ProcessorBase(const PlugConfig& config, IPlugAPIBase* owner);
  // Frees the MIDI output queue, then the processor.
  ~IPlugVST3ProcessorBase() override;

  // Queues a message for the host, sorted by its sample offset; always true
  // (a message that finds the queue full is dropped).
  bool SendMidiToHost(const MidiMessage& message) override;

  // The speaker arrangement for a bus of nChannels channels (0 when there is none).
  static Steinberg::Vst::SpeakerArrangement SpeakerArrangementFor(int32_t nChannels);
  // The arrangement of a bus of a configuration (its channel count looked up).
  Steinberg::Vst::SpeakerArrangement GetSpeakerArrangement(int32_t configIdx, Direction direction,
                                                           int32_t busIdx) const;

  // Declares the buses of the configuration with the most buses (once, in initialize).
  void CreateBuses(Steinberg::Vst::SingleComponentEffect& effect);
  // Selects the configuration matching the requested arrangements and
  // redeclares the audio buses for it; false when none matches.
  bool SetBusArrangements(Steinberg::Vst::SingleComponentEffect& effect, const Steinberg::Vst::SpeakerArrangement* inputs,
                          int32_t numIns, const Steinberg::Vst::SpeakerArrangement* outputs, int32_t numOuts);
  // Takes the setup into storedSetup: sample rate, block size, MIDI queue room;
  // false for an unsupported sample size, a block size below 1 or beyond what
  // can be allocated, or a sample rate that is not a positive number.
  bool SetupProcessing(const Steinberg::Vst::ProcessSetup& setup, Steinberg::Vst::ProcessSetup& storedSetup);
  // One process call.
  void Process(Steinberg::Vst::ProcessData& data, const Steinberg::Vst::ProcessSetup& storedSetup,
               Steinberg::Vst::BusList& audioInputs, Steinberg::Vst::BusList& audioOutputs,
               RingQueue<MidiMessage, 32>& midiFromEditor, RingQueue<MidiMessage, 32>& midiToEditor,
               RingQueue<SysexItem, 4>& sysexFromEditor);

  // The MIDI messages waiting for the host.
  const MidiOutputQueue& GetMidiOutputQueue() const { return mMidiOutputQueue; }

private:
  // Fills the transport from the host's process context (or the last one received).
  void ProcessContextInfo(const Steinberg::Vst::ProcessData& data, const Steinberg::Vst::ProcessSetup& storedSetup);
  // Applies the last point of each parameter queue.
  void ProcessParameterChanges(Steinberg::Vst::IParameterChanges* changes, RingQueue<MidiMessage, 32>& midiToEditor);
  // Turns a MIDI controller parameter's value into a MIDI message.
  void ProcessMidiControllerParam(Steinberg::Vst::ParamID id, double value, int32_t offset,
                                  RingQueue<MidiMessage, 32>& midiToEditor);
  // Turns the host's note, pressure and SysEx events into framework messages.
  void ProcessMidiIn(Steinberg::Vst::IEventList* events, RingQueue<MidiMessage, 32>& midiFromEditor,
                     RingQueue<MidiMessage, 32>& midiToEditor);
  // Attaches the host's buffers and renders or passes the block through.
  void ProcessAudio(Steinberg::Vst::ProcessData& data, Steinberg::Vst::BusList& audioInputs,
                    Steinberg::Vst::BusList& audioOutputs);
  // Sends the queued MIDI messages and the editor's SysEx to the host.
  void ProcessMidiOut(Steinberg::Vst::IEventList* events, RingQueue<SysexItem, 4>& sysexFromEditor, int32_t blockSize);
  // Connects and attaches one host bus's channels at the framework channel first.
  void AttachBus(Direction direction, int32_t first, const Steinberg::Vst::AudioBusBuffers& bus, int32_t nChannels,
                 bool use64, int32_t nFrames);
  // The framework channels a host bus can fill: its channels, held to what exists from first on.
  int32_t UsableChannels(Direction direction, int32_t first, const Steinberg::Vst::AudioBusBuffers& bus) const;
  // Writes silence to host output channels that no framework channel serves.
  static void SilenceUnservedOutputs(const Steinberg::Vst::AudioBusBuffers& bus, int32_t served, bool use64,
                                     int32_t nFrames);
  // Redeclares the audio buses of one configuration.
  void DeclareAudioBuses(Steinberg::Vst::SingleComponentEffect& effect, int32_t configIdx, Direction direction);

  // Bytes of one outgoing SysEx record per place of the editor's SysEx queue,
  // so each event of a block keeps its own bytes until the block ends.
  static constexpr int kSysexPerBlock = 4;

  int32_t mMainInputChannels;
  IPlugAPIBase* mOwner;
  Steinberg::Vst::ProcessContext mProcessContext{};
  MidiOutputQueue mMidiOutputQueue;
  bool mSidechainActive = false;
  SysexItem mSysexOut[kSysexPerBlock];
};

} // namespace iplug
