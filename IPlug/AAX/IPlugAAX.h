#pragma once

#include "HeapBuffer.h"
#include "HeapString.h"
#include "IPlugAAX_Parameters.h"
#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "VST3/MidiOutputQueue.h"
#include "PtrList.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class AAX_IMIDINode;
class AAX_IParameter;
class AAX_ITransport;

namespace iplug
{

// What the AAX factory hands the plug-in constructor; the factory has nothing to pass.
struct InstanceInfo
{
};

// A bypass crossfade of a plug-in that does not bypass itself.
struct BypassFade
{
  bool active = false;   // a crossfade is under way
  bool target = false;   // the bypass state being faded to
  int32_t position = 0;  // samples of the fade already rendered
  int32_t length = 0;    // fade length in samples
};

// The AAX binding: one object that is the framework plug-in, its audio processor and
// the effect-parameters object the AAX host talks to. The plug-in class derives from
// it; the effect-parameters factory creates it. Framework parameter i is known to the
// host as the decimal text of i + 1; the host's bypass is "MasterBypassID".
class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters
{
public:
  // The identifier of the master bypass parameter.
  static constexpr const char* kMasterBypassId = "MasterBypassID";
  // A chunk whose data size is above this is refused.
  static constexpr int32_t kMaxChunkBytes = 1 << 20;

  // Builds the framework bases (API type AAX), connects every channel, sizes the
  // blocks and makes the pass-through delay line. The idle timer starts with the
  // host's initialisation, once the whole plug-in is built, so that no tick can
  // reach a part still under construction.
  IPlugAAX(const InstanceInfo& info, const PlugConfig& config);
  // Stops the idle timer before any member goes.
  ~IPlugAAX() override;

  //---framework operations that reach the host---
  // The name of the host track from the last track-name notification.
  void GetHostChannelName(HeapString& out) override;
  // Asks the host's view container for a changed size, then stores it; always true.
  bool ResizeHostEditor(int width, int height) override;
  // Touches the parameter's AAX identifier.
  void BeginHostParamEdit(int paramIdx) override;
  // Releases the parameter's AAX identifier.
  void EndHostParamEdit(int paramIdx) override;
  // Requests a normalised value for the parameter's AAX identifier.
  void SendParamValueToHost(int paramIdx, double normalizedValue) override;
  // Queues the message for the output node (audio thread); always true.
  bool SendMidiToHost(const MidiMessage& message) override;
  // The idle timer's binding work: spare room for the MIDI output queue's next growth,
  // allocated here so that the render never allocates for it.
  void OnBindingIdle() override;
  // Tells the host's controller (when there is one) and the processor the new latency.
  void ChangeLatency(int32_t samples) override;
  // The plug-in's gain reduction of the last block, 0 to 1, for the third meter; 0 here.
  virtual double TakeGainReduction() { return 0.0; }

  //---AAX effect parameters---
  // Names the host, creates the master bypass and one AAX parameter per framework
  // parameter, takes the host's sample rate when it answers one, and starts the idle timer.
  AAX_Result InitEffect() override;
  // Stops the idle timer and forgets the master bypass before the parameters go.
  AAX_Result Uninitialize() override;
  // Applies a host value (clamped to 0 .. 1, NaN ignored) to the AAX parameter and to its framework parameter.
  AAX_Result UpdateParameterFromHost(AAX_CParamID id, double normalized, int32_t source) override;
  // Offline rendering and track-name notifications; every one then goes to the base.
  AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
  // The plug-in's unique id for index 0; 0 and -20006 otherwise.
  AAX_Result GetChunkIdForIndex(int32_t index, AAX_CTypeID* id) const override;
  // The size of the state; size 0 and -20007 for a foreign id.
  AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) override;
  // Writes the state's size at byte 0 and the state from byte 56; -20007 for a foreign id.
  AAX_Result GetChunk(AAX_CTypeID id, HostChunk* chunk) override;
  // Restores the state from a chunk and reports every parameter to the host; a negative
  // or absurd size answers -20008 and changes nothing.
  AAX_Result SetChunk(AAX_CTypeID id, const HostChunk* chunk) override;
  // Whether a chunk of the plug-in's id holds the current state; other chunks count as equal.
  AAX_Result CompareActiveChunk(const HostChunk* chunk, bool* equal) override;
  // One audio block (audio thread).
  void RenderBlock(IPlugRenderInfo* renderInfo, const SyncedValue* const* values, int32_t count) override;

  // The AAX identifier of a framework parameter, or null outside the list.
  const char* ParamIdentifier(int paramIdx) const;
  // The framework index an AAX identifier names, or -1.
  int ParamIndexFromIdentifier(AAX_CParamID id) const;
  // The bypass crossfade.
  const BypassFade& Fade() const { return mBypassFade; }

private:
  // Sets both fade-buffer lists to the output channel count and frames zeroed doubles each.
  bool ResizeCrossfadeBuffers(int32_t frames);
  // The largest absolute sample of the connected host channels of a direction, NaN ignored.
  double HostPeak(Direction direction, const IPlugRenderInfo& renderInfo, int32_t frames) const;
  // The input meter value of a block.
  double InputPeak(const IPlugRenderInfo& renderInfo, int32_t frames) const { return HostPeak(kInput, renderInfo, frames); }
  // The output meter value of a block.
  double OutputPeak(const IPlugRenderInfo& renderInfo, int32_t frames) const { return HostPeak(kOutput, renderInfo, frames); }
  // Copies the framework's output buffers into the processed fade buffers.
  void KeepProcessedForFade(int32_t frames) { KeepForFade(mProcessedFade, frames); }
  // Copies the framework's output buffers into the dry fade buffers.
  void KeepDryForFade(int32_t frames) { KeepForFade(mDryFade, frames); }
  // Copies the framework's connected output buffers into a list of fade buffers.
  void KeepForFade(PtrList<HeapBuffer>& buffers, int32_t frames);
  // Fills the processor's transport from the host's transport object.
  void FillTimeInfo();
  // Posts the queued MIDI and the editor's SysEx to the output node.
  void SendMidiOut(AAX_IMIDINode* node);
  // Reads the MIDI packets of the input node.
  void ReceiveMidiIn(AAX_IMIDINode* node);
  // Connects and attaches the host's channels for this block.
  void AttachChannels(const IPlugRenderInfo& renderInfo, int32_t frames, int32_t inputStem, int32_t outputStem);

  double mInputPeak = 0.0;
  double mOutputPeak = 0.0;
  double mGainReduction = 0.0;
  std::atomic<AAX_IParameter*> mMasterBypass{nullptr};
  AAX_ITransport* mTransport = nullptr;
  PtrList<HeapString> mParamIds;
  MidiOutputQueue mMidiOutputQueue;
  HeapString mTrackName;
  // Guards the track name between the host's notification thread and its readers.
  std::mutex mTrackNameLock;
  PtrList<HeapBuffer> mProcessedFade;
  PtrList<HeapBuffer> mDryFade;
  BypassFade mBypassFade;
};

} // namespace iplug
