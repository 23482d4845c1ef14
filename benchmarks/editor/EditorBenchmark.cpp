// The effect's editor as a host shows it: the deliverables' window over the
// drawing backend, opened in a host window at display scale 1 and 2.
//   OpenEditor: graphics object, layout (images and font from the module's
//   resources) and the first full paint; the editor is closed again untimed.
//   MeterFrame: both meters take a level message (which sets them dirty), the
//   display tick turns the dirty meters into window invalidations and paints them.
#include "Varnook.h"

#include "backend/IGraphicsSkia.h"
#include "platform/IGraphicsWin.h"

#include <win32_standin.h>
#include <windows.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

using EditorWindow = iplug::igraphics::IGraphicsWin<iplug::igraphics::IGraphicsSkia>;

LRESULT CALLBACK HostProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcW(window, msg, wParam, lParam);
}

// A host window with the editor's display scale remembered in a temporary preference folder. The
// display ticks from the window timer (as on Windows 7), so that a benchmark can tick it itself.
class EditorHost
{
public:
  explicit EditorHost(float scale)
  {
    std::string folder = (std::filesystem::temp_directory_path() / "varnook-editor-bench-XXXXXX").string();
    if (mkdtemp(folder.data()))
      mFolder = folder;
    std::filesystem::create_directories(mFolder + "/Marlpit Audio/Preferences");
    char line[32];
    std::snprintf(line, sizeof line, "%.4f\n", static_cast<double>(scale));
    std::ofstream(mFolder + "/Marlpit Audio/Preferences/varnook-display-scale.txt") << line;
    setenv("APPDATA", mFolder.c_str(), 1);
    win32standin::SetWindowsVersion(6, 1, 7601, 1);

    static const bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &HostProc;
      wc.lpszClassName = u"VarnookBenchHost";
      return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    mWindow = CreateWindowExW(0, u"VarnookBenchHost", u"Host", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 700, nullptr,
                              nullptr, nullptr, nullptr);
  }

  ~EditorHost()
  {
    DestroyWindow(mWindow);
    win32standin::PumpMessages();
    win32standin::SetWindowsVersion(10, 0, 19045, 0);
    unsetenv("APPDATA");
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
  }

  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  // Opens the plug-in's editor in the window and paints all of it; answers the editor window.
  HWND Open(Varnook& plugin) const
  {
    HWND editor = static_cast<HWND>(plugin.OpenEditor(mWindow));
    UpdateWindow(editor);
    return editor;
  }

private:
  std::string mFolder;
  HWND mWindow = nullptr;
};

// Scale from the benchmark's argument, in percent.
float ScaleOf(const benchmark::State& state)
{
  return static_cast<float>(state.range(0)) / 100.0f;
}

void OpenEditor(benchmark::State& state)
{
  EditorHost host(ScaleOf(state));
  auto plugin = std::make_unique<Varnook>(iplug::InstanceInfo{});
  for (auto _ : state)
  {
    HWND editor = host.Open(*plugin);
    if (!editor)
    {
      state.SkipWithError("the editor did not open");
      break;
    }
    state.PauseTiming();
    plugin->CloseEditor();
    state.ResumeTiming();
  }
}

void MeterFrame(benchmark::State& state)
{
  EditorHost host(ScaleOf(state));
  auto plugin = std::make_unique<Varnook>(iplug::InstanceInfo{});
  if (!host.Open(*plugin))
  {
    state.SkipWithError("the editor did not open");
    return;
  }
  auto* window = dynamic_cast<EditorWindow*>(plugin->GetGraphics());
  iplug::SenderFrame frames[2];
  frames[0].ctrlTag = kCtrlTagInputMeter;
  frames[1].ctrlTag = kCtrlTagOutputMeter;
  // Levels that alternate between -6 and -30 dB; the meters hold and fall as they do on screen.
  const float levels[2] = {0.5f, 0.0316f};
  int64_t n = 0;
  for (auto _ : state)
  {
    for (iplug::SenderFrame& frame : frames)
    {
      frame.vals[0][0] = frame.vals[1][0] = levels[n % 2];
      plugin->PushControlMsgToEditor(frame.ctrlTag, 0, sizeof(frame), &frame);
    }
    window->OnDisplayTick(0);
    ++n;
  }
  plugin->CloseEditor();
}

BENCHMARK(OpenEditor)->ArgName("scale%")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(MeterFrame)->ArgName("scale%")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
