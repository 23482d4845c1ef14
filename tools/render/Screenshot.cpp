/*
 * Takes a picture of a VST3 effect's editor with no user involved. A ScopedPreferences points
 * APPDATA at a temporary folder holding the requested display scale, one instance is set up for
 * stereo 32-bit processing with the request's settings as its state, and its editor view is
 * attached to a popup HostWindow. ShowAndSave plays blocks of the demo signal through the
 * processor while pumping window messages so the editor updates, then reads the editor child
 * window's pixels and writes them as PNG. Teardown runs in reverse: the view is removed, the
 * window destroyed, and last APPDATA is restored and the folder deleted.
 */
#include "Screenshot.h"

#include "DemoSignal.h"
#include "PluginInstance.h"
#include "ProcessBlock.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <win32_standin.h>
#include <win32_standin_png.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace varnook_render
{

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr const char* kHostName = "Varnook Render";
constexpr double kSampleRate = 48000.0;
// 512 frames at 48 kHz last about 10.7 ms, close to the 10 ms sleep between blocks, so playback
// runs near real time.
constexpr int32 kBlockFrames = 512;
// Blocks played with the editor open, about one every 10 ms: the meters rise and the display follows.
constexpr int kPlayedBlocks = 48;

// The roaming application-data folder pointed at a temporary folder holding the
// editor's display-scale file, for the object's lifetime.
class ScopedPreferences
{
public:
  explicit ScopedPreferences(float scale)
  {
    // mkdtemp fills in the trailing XXXXXX in place, so the string's own buffer is handed to it;
    // on failure mFolder stays empty, Ready reports false and the destructor does nothing.
    std::string folder = (std::filesystem::temp_directory_path() / "varnook-render-XXXXXX").string();
    if (!mkdtemp(folder.data()))
      return;
    mFolder = folder;
    const std::filesystem::path preferences = std::filesystem::path(mFolder) / "Marlpit Audio" / "Preferences";
    std::error_code made;
    std::filesystem::create_directories(preferences, made);
    char line[32];
    // The scale is written with four decimals, e.g. 1.5 becomes "1.5000"; errors in making the
    // folders or writing the file are not reported.
    std::snprintf(line, sizeof line, "%.4f\n", static_cast<double>(scale));
    std::ofstream(preferences / "varnook-display-scale.txt") << line;
    // Both the old value and whether one existed are kept, so the destructor can restore it or
    // unset it.
    if (const char* previous = std::getenv("APPDATA"))
    {
      mPrevious = previous;
      mHadPrevious = true;
    }
    setenv("APPDATA", mFolder.c_str(), 1);
  }

  ~ScopedPreferences()
  {
    if (mFolder.empty())
      return;
    if (mHadPrevious)
      setenv("APPDATA", mPrevious.c_str(), 1);
    else
      unsetenv("APPDATA");
    // Errors while deleting the folder are ignored.
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
  }

  ScopedPreferences(const ScopedPreferences&) = delete;
  ScopedPreferences& operator=(const ScopedPreferences&) = delete;

  // False when the temporary folder could not be made.
  bool Ready() const { return !mFolder.empty(); }

private:
  std::string mFolder;
  std::string mPrevious;
  bool mHadPrevious = false;
};

LRESULT CALLBACK HostWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcW(window, msg, wParam, lParam);
}

// The host's window the editor view is attached to, as large as the editor at scale 4.
class HostWindow
{
public:
  HostWindow()
  {
    // The window class is registered once per process, on first construction; if that fails, every
    // HostWindow has a null handle.
    static const bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &HostWindowProc;
      wc.lpszClassName = u"VarnookRenderHost";
      return RegisterClassW(&wc) != 0;
    }();
    if (registered)
      mWindow = CreateWindowExW(0, u"VarnookRenderHost", u"Varnook", WS_POPUP | WS_VISIBLE, 0, 0, 2400, 1400,
                                nullptr, nullptr, nullptr, nullptr);
  }

  ~HostWindow()
  {
    if (mWindow)
      DestroyWindow(mWindow);
    // Messages that the destruction posts are pumped away right after.
    win32standin::PumpMessages();
  }

  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // The window; null when it could not be made.
  HWND Handle() const { return mWindow; }

private:
  HWND mWindow = nullptr;
};

// The host's parameter edits: the preset through the program-change parameter, then the values.
void ApplySettings(IEditController& controller, const RenderSettings& settings)
{
  // Preset i maps to i/stepCount of the first program-change parameter: with stepCount 4, preset 2
  // becomes 0.5. Without such a parameter, or with stepCount 0, the preset is ignored.
  if (settings.presetIndex >= 0)
  {
    for (int32 i = 0; i < controller.getParameterCount(); ++i)
    {
      ParameterInfo info{};
      if (controller.getParameterInfo(i, info) == kResultOk && (info.flags & ParameterInfo::kIsProgramChange) &&
          info.stepCount > 0)
      {
        controller.setParamNormalized(info.id, static_cast<double>(settings.presetIndex) / info.stepCount);
        break;
      }
    }
  }
  // Values come after the preset and override what it set.
  for (const ParameterValue& value : settings.values)
    controller.setParamNormalized(value.id, value.normalized);
}

// Sets the instance up for stereo 32-bit processing with the settings in its state.
bool StartInstance(vst3host::PluginInstance& plug, const RenderSettings& settings, std::string& error)
{
  if (!plug.SetBusArrangements({SpeakerArr::kStereo}, {SpeakerArr::kStereo}) ||
      !plug.ActivateBus(kAudio, kInput, 0, true) || !plug.ActivateBus(kAudio, kOutput, 0, true))
  {
    error = plug.Error();
    return false;
  }
  // The settings go to the controller, then the component state is read and written back before
  // setup, so the processor starts with them.
  ApplySettings(*plug.Controller(), settings);
  std::vector<std::uint8_t> state;
  if (!plug.GetState(state) || !plug.SetState(state) || !plug.Setup(kSample32, kBlockFrames, kSampleRate) ||
      !plug.SetActive(true) || !plug.SetProcessing(true))
  {
    error = plug.Error();
    return false;
  }
  return true;
}

// Plays the next block of the signal through the processor.
bool PlayBlock(vst3host::PluginInstance& plug, vst3host::ProcessBlock& block, DemoSignal& signal,
               std::vector<float>& interleaved, std::string& error)
{
  // Once the 10-second signal runs out, Read returns fewer frames and the rest of the block is
  // zeroed; 48 blocks of 512 frames use about 0.51 s of it.
  const long long frames = signal.Read(interleaved.data(), kBlockFrames);
  float* channels[2] = {block.Input32(0, 0), block.Input32(0, 1)};
  for (long long n = 0; n < kBlockFrames; ++n)
  {
    channels[0][n] = n < frames ? interleaved[static_cast<size_t>(2 * n)] : 0.0f;
    channels[1][n] = n < frames ? interleaved[static_cast<size_t>(2 * n + 1)] : 0.0f;
  }
  if (!plug.Process(block, kBlockFrames))
  {
    error = plug.Error();
    return false;
  }
  return true;
}

// Attaches the view to the host window, plays the signal while the editor's
// window ticks and paints, and saves what the editor window shows.
bool ShowAndSave(IPlugView& view, vst3host::PluginInstance& plug, const std::string& path, std::string& error)
{
  HostWindow host;
  if (!host.Handle())
  {
    error = "cannot make a host window";
    return false;
  }
  if (view.isPlatformTypeSupported(kPlatformTypeHWND) != kResultTrue)
  {
    error = "the editor view does not take a Windows host window";
    return false;
  }
  if (view.attached(host.Handle(), kPlatformTypeHWND) != kResultOk)
  {
    error = "the editor did not open in the host window";
    return false;
  }

  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlockFrames);
  DemoSignal signal(10.0, kSampleRate);
  std::vector<float> interleaved(2 * kBlockFrames);
  bool played = true;
  // A failed block ends the loop with its reason in error, which gets a prefix below.
  for (int i = 0; i < kPlayedBlocks && played; ++i)
  {
    played = PlayBlock(plug, block, signal, interleaved, error);
    win32standin::PumpMessages();
    Sleep(10);
  }
  win32standin::PumpMessages();

  // The editor's window is taken to be the host window's first child.
  HWND editor = GetWindow(host.Handle(), GW_CHILD);
  win32standin::PixelImage image;
  bool saved = false;
  if (!played)
    error = "processing failed: " + error;
  else if (!editor || !win32standin::ReadWindowPixels(editor, image) || image.width == 0 || image.height == 0)
    error = "the editor window showed nothing";
  else if (!win32standin::SavePixelsAsPng(image, path.c_str()))
    error = "cannot write \"" + path + "\"";
  else
    saved = true;
  // removed is called on every path after a successful attach, whether or not the picture was
  // saved.
  view.removed();
  return saved;
}

} // namespace

bool SaveEditorScreenshot(const std::string& bundle, const ScreenshotRequest& request, std::string& error)
{
  // Declared first, the preferences are in place before the module loads and outlive the module,
  // the instance and the view.
  ScopedPreferences preferences(request.scale);
  if (!preferences.Ready())
  {
    error = "cannot make a temporary preference folder";
    return false;
  }
  std::unique_ptr<vst3host::Module> module = vst3host::Module::Load(bundle, error);
  if (!module)
    return false;
  std::unique_ptr<vst3host::PluginInstance> plug =
    vst3host::PluginInstance::CreateAudioModule(*module, kHostName, error);
  if (!plug || !StartInstance(*plug, request.settings, error))
    return false;
  // owned takes over the reference that createView returns.
  IPtr<IPlugView> view = owned(plug->Controller()->createView(ViewType::kEditor));
  if (!view)
  {
    error = "the plug-in offers no editor view";
    return false;
  }
  return ShowAndSave(*view, *plug, request.path, error);
}

} // namespace varnook_render
