#pragma once

#include "IPlugAPIBase.h"
#include "IPlugVST3ControllerBase.h"
#include "IPlugVST3ProcessorBase.h"

#include "public.sdk/source/vst/vstsinglecomponenteffect.h"
#include "pluginterfaces/vst/ivstchannelcontextinfo.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

namespace iplug
{

template <class Plug>
class IPlugVST3View;

// What the VST3 factory hands the plug-in constructor; the factory has nothing to pass.
struct InstanceInfo
{
};

// The VST3 binding: one object that is the host's component (audio processor)
// and its edit controller at once. The plug-in class derives from it; the
// module's create function builds it. Every interface shares one reference
// count, and the object deletes itself when the last reference goes.
class IPlugVST3 : public IPlugAPIBase,
                  public IPlugVST3ProcessorBase,
                  public IPlugVST3ControllerBase,
                  public Steinberg::Vst::SingleComponentEffect,
                  public Steinberg::Vst::IMidiMapping,
                  public Steinberg::Vst::ChannelContext::IInfoListener
{
public:
  // Instances live in 64-byte-aligned storage, taken and given back by these.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* memory) noexcept;
  static void operator delete(void* memory, const std::nothrow_t&) noexcept;

  // Builds the framework bases from the plug-in's configuration (API type VST3).
  IPlugVST3(const InstanceInfo& info, const PlugConfig& config);
  // The SDK parts free their parameters, units, lists and buses; then the framework's.
  ~IPlugVST3() override;

  //---framework operations that reach the host---
  // Publishes every parameter's value to the controller and the host as one group edit.
  void PublishAllParamsFromEditor() override;
  // Applies an editor value to the controller parameter, the framework parameter and the host.
  void SetParamValueFromEditor(int paramIdx, double normalizedValue) override;
  // Asks the host to re-read parameter titles.
  void NotifyHostParamInfoChanged() override;
  // The host track's colour as red, green and blue.
  int GetHostChannelColour(int& red, int& green, int& blue) override;
  // The host track's name.
  void GetHostChannelName(HeapString& out) override;
  // The host track's index.
  int GetHostChannelIndex() override;
  // The host's name for the track index namespace.
  void GetHostChannelNamespace(HeapString& out) override;
  // The order of the track index namespace.
  int GetHostChannelNamespaceOrder() override;
  // Asks the host's plug frame to resize the view when the size changed, then stores it; always true.
  bool ResizeHostEditor(int width, int height) override;
  // Begins a host gesture (beginEdit) on the parameter with the index as id.
  void BeginHostParamEdit(int paramIdx) override;
  // Ends a host gesture (endEdit).
  void EndHostParamEdit(int paramIdx) override;
  // Sends a normalised value to the host (performEdit).
  void SendParamValueToHost(int paramIdx, double normalizedValue) override;
  // Sets the latency, then asks the host to restart for it.
  void ChangeLatency(int32_t samples) override;
  // Asks the host's component handler for its context menu of the parameter, adds
  // the control's items with the control as their target, and pops it up.
  void ShowHostContextMenu(igraphics::IControl& control, int paramIdx, igraphics::IPopupMenu& menu, int x,
                           int y) override;

  //---FUnknown / FObject---
  // The MIDI-mapping and channel-context interfaces, then the SDK object's.
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  // Adds a reference to the one count.
  Steinberg::uint32 PLUGIN_API addRef() override;
  // Drops a reference; at zero the idle timer stops and the object deletes itself.
  Steinberg::uint32 PLUGIN_API release() override;
  OBJ_METHODS(IPlugVST3, SingleComponentEffect)

  //---IPluginBase---
  // Buses, controller parameters, host identity, initial notifications; starts the idle timer.
  Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
  // Frees the controller's and the buses' SDK objects.
  Steinberg::tresult PLUGIN_API terminate() override;

  //---IComponent---
  // Tells the processor about (de)activation.
  Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
  // Restores the state stream (parameter doubles, then a 32-bit bypass flag).
  Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
  // Writes the state stream; kResultFalse when any of it could not be written.
  Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;

  //---IAudioProcessor---
  // Accepts the arrangements of one of the channel configurations.
  Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs, Steinberg::int32 numIns,
                                                   Steinberg::Vst::SpeakerArrangement* outputs,
                                                   Steinberg::int32 numOuts) override;
  // 32- and 64-bit samples.
  Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;
  // The current latency in samples.
  Steinberg::uint32 PLUGIN_API getLatencySamples() override;
  // Takes the host's processing setup.
  Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
  // Resets processing when it stops.
  Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
  // One block: transport, parameter changes, MIDI, audio.
  Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
  // The tail in samples (an endless tail as the SDK's infinite value).
  Steinberg::uint32 PLUGIN_API getTailSamples() override;

  //---IEditController---
  // The controller's state travels in the component state: nothing to do.
  Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;
  // Takes the host's component handler (guarded: the idle timer's thread reads it).
  Steinberg::tresult PLUGIN_API setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
  // Sets a controller parameter; plug-in parameters also reach the framework, the preset parameter loads a preset.
  Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
  // Information of the parameter at index; kResultFalse outside the list.
  Steinberg::tresult PLUGIN_API getParameterInfo(Steinberg::int32 paramIndex,
                                                 Steinberg::Vst::ParameterInfo& info) override;
  // The display text of a normalised value (made safe first).
  Steinberg::tresult PLUGIN_API getParamStringByValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
                                                      Steinberg::Vst::String128 string) override;
  // The normalised value of a display text.
  Steinberg::tresult PLUGIN_API getParamValueByString(Steinberg::Vst::ParamID id, Steinberg::Vst::TChar* string,
                                                      Steinberg::Vst::ParamValue& value) override;
  // The plain value of a normalised one (made safe first).
  Steinberg::Vst::ParamValue PLUGIN_API normalizedParamToPlain(Steinberg::Vst::ParamID id,
                                                               Steinberg::Vst::ParamValue value) override;
  // A new view of the editor for "editor" when the plug-in has one; null otherwise.
  Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

  //---IUnitInfo---
  // Information of the unit at index; kResultFalse outside the list.
  Steinberg::tresult PLUGIN_API getUnitInfo(Steinberg::int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
  // 1 with presets, else 0.
  Steinberg::int32 PLUGIN_API getProgramListCount() override;
  // The "Factory Presets" list (id 65537) for index 0.
  Steinberg::tresult PLUGIN_API getProgramListInfo(Steinberg::int32 listIndex,
                                                   Steinberg::Vst::ProgramListInfo& info) override;
  // A preset's name (empty outside the presets).
  Steinberg::tresult PLUGIN_API getProgramName(Steinberg::Vst::ProgramListID listId, Steinberg::int32 programIndex,
                                               Steinberg::Vst::String128 name) override;

  //---IMidiMapping---
  // The controller parameter of a MIDI controller (0 to 129) on bus 0, channel 0, with MIDI input.
  Steinberg::tresult PLUGIN_API getMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                                                            Steinberg::Vst::CtrlNumber midiControllerNumber,
                                                            Steinberg::Vst::ParamID& id) override;

  //---ChannelContext::IInfoListener---
  // Keeps the host track's name, id, index, colour and namespace.
  Steinberg::tresult PLUGIN_API setChannelContextInfos(Steinberg::Vst::IAttributeList* list) override;

  // Restores the state stream; false when it is too short or cannot be read.
  // Whatever parameter values it applied reach the controller and the host either way.
  bool ReadStateStream(Steinberg::IBStream* stream);

private:
  template <class Plug>
  friend class IPlugVST3View;

  // Asks the host's component handler to restart with flags; nothing without a handler.
  void RestartComponent(Steinberg::int32 flags);
  // Sends the restart flags deferred from host calls.
  void OnBindingIdle() override;
  // Reads the 32-bit bypass flag at position; false when the stream cannot seek
  // there or refuses the read. A flag cut short by the stream's end reads as 0.
  bool ReadBypassFlag(Steinberg::IBStream* stream, Steinberg::int64 position, Steinberg::int32& bypass);
  // Sets every controller parameter from its framework parameter's value.
  void SyncControllerParams();

  // Guards the component handler, which the idle timer's thread uses too.
  std::mutex mHostMutex;
  // Restart flags raised inside host calls, sent from the idle timer.
  std::atomic<Steinberg::int32> mDeferredRestartFlags{0};
  std::atomic<bool> mActivating{false}; // inside setActive: latency notices wait for the idle timer
  // Between initialize and terminate.
  bool mInitialized = false;
  // The view whose attached opened the editor that is open now, or null: resize
  // requests and host context menus name it. The host owns it; it clears this
  // pointer when it closes the editor or goes.
  IPlugVST3View<IPlugVST3>* mEditorView = nullptr;
};

} // namespace iplug
