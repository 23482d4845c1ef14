#include "IPlugVST3Factory.h"

#include "PluginEntry.h"

#include "public.sdk/source/main/moduleentry.h"
#include "public.sdk/source/main/pluginfactory.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <atomic>
#include <charconv>
#include <cstring>

using namespace Steinberg;

namespace iplug
{

std::atomic<void*> gModuleHandle{nullptr};

namespace
{

// The first two words of the class id, the same for every plug-in of this
// binding; the maker code and the plug-in code follow.
constexpr uint32 kClassIdWord0 = 0xF2AEE70D;
constexpr uint32 kClassIdWord1 = 0x00DE4F4E;

// Copies text into a fixed field of size bytes: at most size - 1 bytes, terminated, the rest zero.
void CopyField(char8* field, size_t size, const char* text)
{
  std::memset(field, 0, size);
  std::strncpy(field, text ? text : "", size - 1);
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
void BuildClassId(TUID cid, uint32 makerCode, uint32 pluginCode)
{
  auto* bytes = reinterpret_cast<uint8*>(cid);
  PutLittleEndian(bytes, kClassIdWord0, 4);
  PutLittleEndian(bytes + 4, kClassIdWord1 >> 16, 2);
  PutLittleEndian(bytes + 6, kClassIdWord1 & 0xFFFF, 2);
  PutBigEndian(bytes + 8, makerCode);
  PutBigEndian(bytes + 12, pluginCode);
}

// The version text "major.minor.patch" of a packed version (major << 16 | minor << 8 | patch).
void VersionText(int32_t version, char* text, size_t size)
{
  const int parts[] = {(version >> 16) & 0xFFFF, (version >> 8) & 0xFF, version & 0xFF};
  char* end = text;
  char* const last = text + size - 1;
  for (int i = 0; i < 3; ++i)
  {
    if (i > 0 && end < last)
      *end++ = '.';
    end = std::to_chars(end, last, parts[i]).ptr;
  }
  *end = 0;
}

PClassInfo2 MakeClassInfo()
{
  const PluginClassInfo& plugin = GetPluginClassInfo();
  PClassInfo2 info;
  BuildClassId(info.cid, static_cast<uint32>(plugin.config.makerId), static_cast<uint32>(plugin.config.uniqueId));
  info.cardinality = PClassInfo::kManyInstances;
  CopyField(info.category, sizeof info.category, kVstAudioEffectClass);
  CopyField(info.name, sizeof info.name, plugin.config.pluginName);
  info.classFlags = Vst::kSimpleModeSupported;
  CopyField(info.subCategories, sizeof info.subCategories, plugin.subCategories);
  CopyField(info.vendor, sizeof info.vendor, "");
  VersionText(plugin.config.version, info.version, sizeof info.version);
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
  PluginBinding* plugin = nullptr;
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
  const iplug::PluginClassInfo& plugin = iplug::GetPluginClassInfo();
  return PFactoryInfo(plugin.config.makerName, plugin.vendorUrl, plugin.vendorEmail, PFactoryInfo::kUnicode);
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
