#pragma once

#include "BypassDelay.h"
#include "ClipperEngine.h"
#include "DoubleBufferedRecord.h"
#include "EditorGeometry.h"
#include "EditorWindow.h"
#include "EngineSettings.h"
#include "GainCoefficients.h"
#include "LevelMeter.h"
#include "Oversampler.h"
#include "PluginEntry.h"
#include "R8bResampler.h"
#include "VarnookBinding.h"
#include "VarnookIds.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Varnook: a peak clipper and lookahead half-wave limiter with an output
// ceiling, a sine soft clip and optional fourfold oversampling. One object per
// plug-in instance, derived from the deliverable's binding wrapper.
//
// Threads: the host's threads change parameters; the coefficient update runs
// on whichever thread that is and reaches the audio thread through a
// double-buffered record. "Mode" and "Oversample" are taken up by the audio
// thread itself at the start of each block, so it alone writes the engine
// settings, the fade positions and the latency-changed flag; the latency a
// request leads to is known at once from the parameter values.
class alignas(64) Varnook final : public VarnookBinding
{
public:
  // Oversampling factor of the engine.
  static constexpr int kOversampling = 4;
  // Row of the oversampler's quality table.
  static constexpr int kOversamplingQuality = 2;
  // Seconds of a Mode ramp.
  static constexpr double kModeRampSeconds = 0.025;
  // Seconds of an Oversample ramp.
  static constexpr double kOversamplingRampSeconds = 0.02;

  // The editor's size in editor units.
  static constexpr int kEditorWidth = varnook::editor::kEditorWidth;
  static constexpr int kEditorHeight = varnook::editor::kEditorHeight;
  // The key of the display-scale preference file.
  static constexpr const char* kDisplayScaleKey = "varnook";

  // Builds the instance: configuration, parameters, presets and the engine at
  // the processor's sample rate. resamplers builds the oversampler's
  // resamplers, editorGraphics the editor's graphics object.
  explicit Varnook(const iplug::InstanceInfo& info, varnook::ResamplerFactory resamplers = varnook::MakeR8bResampler,
                   varnook::EditorGraphicsFactory editorGraphics = varnook::MakeEditorWindow);
  // Stops the idle timer, waiting for a tick under way, before any member goes.
  ~Varnook() override;

  using VarnookBinding::OnParamChange;
  // Recomputes the gain coefficients from the parameters (any thread).
  void OnParamChange(int paramIdx) override;
  // Reports a changed latency (VST3), on the idle timer's thread.
  void OnIdleTick() override;
  // Feeds the meters of an open editor, on the editor's thread.
  void OnEditorIdleTick() override;
  // The host's bypass reaches the plug-in as the processor's bypassed flag.
  bool ProcessesBypassItself() override { return true; }
  // Clips or limits one block (audio thread).
  void RenderBlock(double** inputs, double** outputs, int32_t nFrames) override;
  // Keeps the engine fed through a bypassed block, writing no output (audio thread).
  void RenderBypassed(double** inputs, int32_t nFrames) override;
  // The host restarts processing (a new set-up, or processing stopped): the delay lines start from silence.
  void OnProcessingReset() override;
  // The host re-activates the processor: the delay lines start from silence.
  void OnActiveChanged(bool active) override;

  // Makes the editor's graphics object at the display scale remembered in the preference file.
  iplug::igraphics::IGraphics* CreateEditorGraphics();
  // Attaches the editor's controls to a new graphics object, then marks the editor ready for meter frames.
  void LayoutEditor(iplug::igraphics::IGraphics* graphics) override;
  // Picks the scale whose editor size comes closest to the host's window size.
  void OnHostWindowResized(int width, int height) override;
  // Remembers the editor's draw scale in the preference file.
  void OnEditorClosing() override;
  // True once an editor has been laid out (stays set).
  bool EditorReady() const { return mEditorReady.load(std::memory_order_acquire); }
  // The version text the editor shows ("4.1.0" once laid out, empty before).
  const std::string& VersionText() const { return mVersionText; }
  // The meters' mapping from dB to filmstrip position.
  const std::vector<std::pair<double, double>>& MeterBreakpoints() const { return mMeterBreakpoints; }

  // Derives the engine from the parameters, builds the oversampler and reports the latency; run by the constructor.
  void InitEngine();
  // Puts the Mode and Oversample requests in force at once, without transition fades
  // (construction and activation only: the audio thread is not running).
  varnook::EngineSettings SettleRequests();
  // Builds the oversampler at the current sample rate and sizes the oversampling buffers.
  void PrepareOversampling();

  // The latency the current parameter values lead to.
  int32_t RequestedLatency() const;
  // The gain reduction of the last block, 0 to 1 (read by the AAX render callback); zeroes it.
  double TakeGainReduction();

  // The engine settings in force.
  varnook::EngineSettings Settings() const { return mSettings.Read(); }
  // The gain coefficients in force.
  varnook::GainCoefficients Coefficients() const { return mCoefficients.Read(); }
  // The oversampler's latency in base-rate samples (0 without one).
  int32_t OversamplerLatency() const { return mOversamplerLatency; }
  // The most frames one piece of a block processes.
  int32_t WorkLength() const { return mWorkLength; }
  // The oversampler, or null.
  const varnook::Oversampler* GetOversampler() const { return mOversampler.get(); }
  // Samples into the current Mode ramp.
  int32_t ModeFadePosition() const { return mModeFadePosition; }
  // Samples into the current Oversample ramp.
  int32_t OversamplingFadePosition() const { return mOversamplingFadePosition; }
  // The meters' audio side.
  varnook::LevelMeter& Meter() { return mMeter; }

private:
  // The "Mode" value the parameter asks for.
  int32_t ModeRequest() const;
  // The "Oversample" value the parameter asks for.
  bool OversamplingRequest() const;
  // The coefficients of the current "Threshold", "Ceiling" and "Soft Clip" values.
  varnook::GainCoefficients ComputeCoefficients() const;

  // Turns parameter values that differ from the engine's course into transitions (audio thread).
  void TakeRequests();
  // Reports a changed latency from the audio thread (AAX).
  void ReportLatency();
  // Processes up to the work length of frames; answers the smallest gain applied.
  double ProcessPiece(double* const* in, double* const* out, int n, bool stereo);
  // The per-sample work at the oversampled rate, down-sampled into out.
  double ProcessOversampled(double* const* in, double* const* out, int n, bool stereo, int32_t mode, int32_t h,
                            const varnook::GainCoefficients& g);
  // Up-samples the channels of in into up (an unused right channel still runs silent, keeping its
  // filter in step); answers the oversampled frame count both channels have.
  int Upsample(double* const* in, int n, bool stereo, double* (&up)[2]);
  // Advances both transitions over n samples, applying their gains to the nChannels of out.
  void AdvanceTransitions(const varnook::EngineSettings& s, double* const* out, int nChannels, int n);
  // Advances the Mode transition over n bypassed samples, which carry no audio to ramp: a
  // fade-out ends once its position plus n reaches its length, a fade-in once its advanced
  // position does. The Oversample transition waits for processed audio.
  void AdvanceModeWithoutAudio(int n);
  // The end of an Oversample ramp: a fade-out adopts the pending value and fades in, a fade-in goes idle.
  void EndOversamplingRamp(int32_t state);
  // The end of a Mode ramp, likewise; entering Limit clears the lookahead.
  void EndModeRamp(int32_t state);
  // Keeps the engine fed through up to the work length of bypassed frames.
  void BypassPiece(double* const* in, int n, bool stereo);
  // The oversampling factor in force (1 without oversampling or a usable oversampler).
  int RateFactor(bool oversampling) const;
  // Silences every delay line (lookahead rings and limiter state, the dry signal
  // of bypass, the meters' input rings, the resamplers, the pass-through delay),
  // so that no audio from before a restart is played again. Allocates nothing;
  // called while no block is processed.
  void ClearDelayLines();

  varnook::ResamplerFactory mResamplerFactory;
  varnook::DoubleBufferedRecord<varnook::GainCoefficients> mCoefficients;
  varnook::DoubleBufferedRecord<varnook::EngineSettings> mSettings;
  int32_t mModeFadePosition = 0;
  int32_t mOversamplingFadePosition = 0;
  bool mLatencyChanged = false;
  varnook::ClipperEngine mEngine;
  int32_t mWorkLength = 8192;
  std::unique_ptr<varnook::Oversampler> mOversampler;
  int32_t mOversamplerLatency = 0;
  varnook::BypassDelay mBypassDelay;
  varnook::LevelMeter mMeter;
  double mGainReduction = 0.0;
  varnook::EditorGraphicsFactory mEditorGraphicsFactory;
  std::vector<std::pair<double, double>> mMeterBreakpoints{{-60.0, 0.0}, {0.0, 1.0}};
  std::atomic<bool> mEditorReady{false};
  std::string mVersionText;
};

// CreatePluginInstance (PluginEntry.h) creates one Varnook for a binding's
// factory, under a process-wide lock; null when memory is short.
