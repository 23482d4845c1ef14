// Loads the VST3 bundle (argument 1, else the one built with this tree) and
// measures what instances cost: the time to load the library, to create,
// initialise, set up and activate the first instance and to process its first
// block; then the heap and resident-memory growth per instance over further
// instances (16 in all, argument 2 changes the count), each set up for 48 kHz
// stereo, 512-frame blocks, activated and run for one block.
#include "Module.h"
#include "PluginInstance.h"
#include "ProcessBlock.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr double kSampleRate = 48000.0;
constexpr int32 kBlock = 512;

// Bytes held by the C heap, mmap'd blocks included.
long long HeapBytes()
{
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long long>(info.uordblks + info.hblkhd);
}

// Resident set size in bytes.
long long ResidentBytes()
{
  long long size = 0;
  long long resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r"))
  {
    if (std::fscanf(statm, "%lld %lld", &size, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Whether a file is mapped into the process.
bool IsMapped(const std::string& path)
{
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
  {
    if (line.ends_with(path))
      return true;
  }
  return false;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Creates an instance set up for stereo at 48 kHz in 512-frame blocks, activated and processing.
std::unique_ptr<vst3host::PluginInstance> MakeActive(vst3host::Module& module)
{
  std::string error;
  auto plug = vst3host::PluginInstance::CreateAudioModule(module, "instances_measure", error);
  if (!plug)
  {
    std::fprintf(stderr, "%s\n", error.c_str());
    return nullptr;
  }
  if (!plug->SetBusArrangements({SpeakerArr::kStereo}, {SpeakerArr::kStereo}) ||
      !plug->Setup(kSample32, kBlock, kSampleRate) || !plug->SetActive(true) || !plug->SetProcessing(true))
  {
    std::fprintf(stderr, "%s\n", plug->Error().c_str());
    return nullptr;
  }
  return plug;
}

} // namespace

int main(int argc, char** argv)
{
  const std::string bundle = argc > 1 ? argv[1] : VARNOOK_VST3_BUNDLE_PATH;
  const int count = argc > 2 ? std::atoi(argv[2]) : 16;
  if (count < 2)
  {
    std::fprintf(stderr, "usage: instances_measure [bundle] [instances, at least 2]\n");
    return 2;
  }
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  for (int c = 0; c < 2; ++c)
  {
    float* input = block.Input32(0, c);
    for (int32 i = 0; i < kBlock; ++i)
      input[i] = 0.5f * static_cast<float>((i % 64) - 32) / 32.0f;
  }

  const long long heapBefore = HeapBytes();
  const long long residentBefore = ResidentBytes();
  auto start = std::chrono::steady_clock::now();
  std::string error;
  std::unique_ptr<vst3host::Module> module = vst3host::Module::Load(bundle, error);
  if (!module)
  {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const double loadMs = MillisecondsSince(start);

  std::vector<std::unique_ptr<vst3host::PluginInstance>> plugs;
  start = std::chrono::steady_clock::now();
  plugs.push_back(MakeActive(*module));
  if (!plugs.back())
    return 1;
  const double firstInstanceMs = MillisecondsSince(start);
  start = std::chrono::steady_clock::now();
  if (!plugs.back()->Process(block, kBlock))
  {
    std::fprintf(stderr, "%s\n", plugs.back()->Error().c_str());
    return 1;
  }
  const double firstBlockMs = MillisecondsSince(start);
  const long long heapFirst = HeapBytes();
  const long long residentFirst = ResidentBytes();

  for (int i = 1; i < count; ++i)
  {
    plugs.push_back(MakeActive(*module));
    if (!plugs.back() || !plugs.back()->Process(block, kBlock))
      return 1;
  }
  const long long heapAll = HeapBytes();
  const long long residentAll = ResidentBytes();
  const int further = count - 1;

  std::printf("library load                 %8.2f ms\n", loadMs);
  std::printf("first instance (activated)   %8.2f ms\n", firstInstanceMs);
  std::printf("first block                  %8.2f ms\n", firstBlockMs);
  std::printf("load + instance + block      %8.2f ms\n", loadMs + firstInstanceMs + firstBlockMs);
  std::printf("library + first instance     %8lld heap bytes, %8lld resident bytes\n", heapFirst - heapBefore,
              residentFirst - residentBefore);
  std::printf("per further instance (%2d)    %8lld heap bytes, %8lld resident bytes\n", further,
              (heapAll - heapFirst) / further, (residentAll - residentFirst) / further);

  const std::string binary = std::filesystem::canonical(module->BinaryPath()).string();
  plugs.clear();
  module.reset();
  std::printf("after unload                 %8lld heap bytes, %8lld resident bytes\n", HeapBytes() - heapBefore,
              ResidentBytes() - residentBefore);
  std::printf("library unloaded             %s\n", IsMapped(binary) ? "no" : "yes");
  return 0;
}
