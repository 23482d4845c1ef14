#include "IPlugVST3Factory.h"

#include "PlugConfig.h"
#include "Varnook.h"

#include "public.sdk/source/main/moduleentry.h"
#include "public.sdk/source/main/pluginfactory.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <atomic>
#include <cstring>

using namespace Steinberg;

namespace iplug
{

std::atomic<void*> gModuleHandle{nullptr};

namespace
{

// The four words of the class id: two constants, the maker code and the plug-in code.
constexpr uint32 kClassIdWord0 = 0xF2AEE70D;
constexpr uint32 kClassIdWord1 = 0x00DE4F4E;
constexpr uint32 kMakerCode = static_cast<uint32>(FourCC("Mrpt"));
constexpr uint32 kPluginCode = static_cast<uint32>(FourCC("w796"));

// Copies text into a fixed field of size bytes: at most size - 1 bytes, terminated, the rest zero.
void CopyField(char8* field, size_t size, const char* text)
{
  std::memset(field, 0, size);
  std::strncpy(field, text, size - 1);
}

// Writes a 32-bit word little-endian.
void PutLittleEndian(uint8* out, uint32 word, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out[i] = static_cast<uint8>(word >> (8 * i));
}

// Writes a 32-bit word big-endian.
void PutBigEndian(uint8* out, uint32 word)
{
  for (int i = 0; i < 4; ++i)
    out[i] = static_cast<uint8>(word >> (24 - 8 * i));
}

// The class id bytes in the COM-compatible layout of a four-word identifier,
// the same on every platform.
void BuildClassId(TUID cid)
{
  auto* bytes = reinterpret_cast<uint8*>(cid);
  PutLittleEndian(bytes, kClassIdWord0, 4);
  PutLittleEndian(bytes + 4, kClassIdWord1 >> 16, 2);
  PutLittleEndian(bytes + 6, kClassIdWord1 & 0xFFFF, 2);
  PutBigEndian(bytes + 8, kMakerCode);
  PutBigEndian(bytes + 12, kPluginCode);
}

PClassInfo2 MakeClassInfo()
{
  PClassInfo2 info;
  BuildClassId(info.cid);
  info.cardinality = PClassInfo::kManyInstances;
  CopyField(info.category, sizeof info.category, kVstAudioEffectClass);
  CopyField(info.name, sizeof info.name, "Varnook");
  info.classFlags = Vst::kSimpleModeSupported;
  CopyField(info.subCategories, sizeof info.subCategories, "Fx|Dynamics");
  CopyField(info.vendor, sizeof info.vendor, "");
  CopyField(info.version, sizeof info.version, "4.1.0");
  CopyField(info.sdkVersion, sizeof info.sdkVersion, kVstVersionString);
  return info;
}

} // namespace

const PClassInfo2& VST3ClassInfo()
{
  static const PClassInfo2 info = MakeClassInfo();
  return info;
}

FUnknown* CreateVST3PluginInstance(void*)
{
  IPlugVST3* plugin = nullptr;
  try
  {
    // Built under the plug-in's process-wide creation lock, in 64-byte-aligned storage.
    plugin = CreatePluginInstance(InstanceInfo{});
  }
  catch (...)
  {
    // The storage was given back as the construction unwound; the host sees a failed creation.
    plugin = nullptr;
  }
  return plugin ? static_cast<Vst::IAudioProcessor*>(plugin) : nullptr;
}

} // namespace iplug

namespace Steinberg
{

PFactoryInfo getPluginFactoryInfo()
{
  return PFactoryInfo("Marlpit Audio", "https://www.marlpit.audio", "support@marlpit.audio", PFactoryInfo::kUnicode);
}

bool registerPluginClasses(CPluginFactory& factory)
{
  return factory.registerClass(&iplug::VST3ClassInfo(), &iplug::CreateVST3PluginInstance);
}

} // namespace Steinberg

bool InitModule()
{
  iplug::gModuleHandle = Steinberg::getModuleHandle();
  return true;
}

bool DeinitModule()
{
  return true;
}
