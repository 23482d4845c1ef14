#pragma once

#include "ByteChunk.h"
#include "HeapString.h"
#include "IGEditorDelegate.h"
#include "IPlugStructs.h"
#include "PtrList.h"

#include <cstdint>

namespace iplug
{

// Preset names hold at most this many bytes.
inline constexpr int kMaxPresetName = 255;

// One preset slot: its name and its state bytes (the plug-in state format).
struct PresetSlot
{
  bool initialized = false;                    // holds a preset
  char name[kMaxPresetName + 1] = "empty";     // at most 255 bytes and a NUL
  ByteChunk state;                             // the preset's state bytes
};

// The plug-in's identity, the host's identity, the presets and the state.
// The state is the list of parameter values: for each parameter in index
// order, its plain value as an 8-byte little-endian double; no header.
class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  // nParams parameters and nPresets empty preset slots; names empty, host id -1.
  IPluginBase(int nParams, int nPresets);
  // Frees the preset slots, last first.
  ~IPluginBase() override;

  // Tells the host that parameter names or texts changed; the base does nothing.
  virtual void NotifyHostParamInfoChanged();
  // Appends the plug-in state; true on success.
  virtual bool WriteState(ByteChunk& chunk) const;
  // Reads the plug-in state at start; answers the end position or -1.
  virtual int ReadState(const ByteChunk& chunk, int start);
  // Called after a preset was loaded by index.
  virtual void OnPresetRestored();
  // True when every parameter's value matches values[start + i] to 1e-5 in
  // single precision; values holds at least start + NParams() doubles.
  virtual bool StateMatches(const double* values, int start) const;

  // Appends every parameter value; false when the chunk is still empty after an append.
  bool SerializeParams(ByteChunk& chunk) const;
  // Reads every parameter value at start; answers start + 8 x NParams(), or -1 when the
  // chunk is short (the values that fit are set). Every change hook runs either way.
  int UnserializeParams(const ByteChunk& chunk, int start);

  // Fills count free slots with the current state under the name (or "Empty").
  void AddDefaultPresets(const char* name, int count);
  // Fills the first free slot with one value per parameter, in index order
  // (parameters without a value keep their default).
  template <class... Values>
  void AddPreset(const char* name, Values... values)
  {
    const double list[sizeof...(values) + 1] = {static_cast<double>(values)...};
    AddPresetValues(name, list, static_cast<int>(sizeof...(values)));
  }
  // The name of the preset at index, or the empty text outside 0 .. NPresets() - 1.
  const char* PresetNameAt(int index) const;
  // Restores the preset at index (or stores the current state into an empty slot); true on success.
  bool LoadPresetByIndex(int index);

  // Identity accessors.
  const char* GetPluginName() const { return mPluginName.Get(); }
  const char* GetProductName() const { return mProductName.Get(); }
  const char* GetMfrName() const { return mMfrName.Get(); }
  int32_t GetUniqueID() const { return mUniqueID; }
  int32_t GetMfrID() const { return mMfrID; }
  int32_t GetPluginVersion() const { return mVersion; }
  const char* GetBundleID() const { return mBundleID.Get(); }
  const char* GetAppGroupID() const { return mAppGroupID.Get(); }
  bool HasUI() const { return mHasUI; }
  bool GetHostResizeEnabled() const { return mHostResize; }
  bool DoesStateChunks() const { return mStateChunks; }
  ApiType GetAPI() const { return mAPI; }
  // Host identity: id -1 and an empty name until the host is named.
  int32_t GetHost() const { return mHost; }
  int32_t GetHostVersion() const { return mHostVersion; }
  const char* GetHostName() const { return mHostName.Get(); }
  // Presets.
  int NPresets() const { return mPresets.GetSize(); }
  int GetCurrentPresetIdx() const { return mCurrentPresetIdx; }

  // Parameter group names, each distinct non-empty group once.
  int NParamGroups() const { return mParamGroups.GetSize(); }
  const char* GetParamGroupName(int index) const;
  // Adds a group name unless present; answers its index, or -1 for an empty name or a failed append.
  int AddParamGroup(const char* name);

protected:
  // Fills a free slot from a list of count values (see AddPreset).
  void AddPresetValues(const char* name, const double* values, int count);

  // Identity, written by the API base's constructor and the bindings.
  HeapString mPluginName;
  HeapString mProductName;
  HeapString mMfrName;
  int32_t mUniqueID = 0;
  int32_t mMfrID = 0;
  int32_t mVersion = 0;
  HeapString mBundleID;
  HeapString mAppGroupID;
  bool mHasUI = false;
  bool mHostResize = false;
  bool mStateChunks = false;
  ApiType mAPI = kAPIVST3;
  // Host identity, written when the host is named.
  int32_t mHostVersion = 0;
  int32_t mHost = -1;
  HeapString mHostName;

private:
  // Takes the first free slot, marks it initialised and names it; null when none is free.
  PresetSlot* TakeFreeSlot(const char* name);

  int mCurrentPresetIdx = 0;
  PtrList<HeapString> mParamGroups;
  PtrList<PresetSlot> mPresets;
};

} // namespace iplug
