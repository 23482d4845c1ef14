/*
 * Keeps the plug-in's preset slots and parameter-group names, and turns parameter values into
 * state bytes and back. WriteState and ReadState pass straight to SerializeParams and
 * UnserializeParams, which write or read one double per parameter in index order. Preset slots
 * hold such bytes: AddDefaultPresets, AddPreset and LoadPresetByIndex fill them, and
 * LoadPresetByIndex restores them. A slot counts as free until its initialized flag is set.
 */
#include "IPluginBase.h"

#include "TextConversion.h"
#include "Trace.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace iplug
{

IPluginBase::IPluginBase(int nParams, int nPresets)
  : IGEditorDelegate(nParams)
{
  for (int i = 0; i < nPresets; i++)
  {
    PresetSlot* slot = new PresetSlot();
    // A failed append ends the loop, so fewer than nPresets slots may exist.
    if (!mPresets.Add(slot))
    {
      delete slot;
      break;
    }
  }
}

IPluginBase::~IPluginBase()
{
  mPresets.DeleteAll();
  mParamGroups.DeleteAll();
}

void IPluginBase::NotifyHostParamInfoChanged() {}

bool IPluginBase::WriteState(ByteChunk& chunk) const
{
  return SerializeParams(chunk);
}

int IPluginBase::ReadState(const ByteChunk& chunk, int start)
{
  return UnserializeParams(chunk, start);
}

void IPluginBase::OnPresetRestored() {}

bool IPluginBase::StateMatches(const double* values, int start) const
{
  if (NParams() == 0)
    return true;
  if (!values || start < 0)
    return false;
  bool matches = true;
  for (int i = 0; i < NParams(); i++)
  {
    // Both sides are rounded to float before comparing; a NaN difference fails the test because
    // the comparison is negated.
    const float difference = static_cast<float>(GetParam(i)->Value()) - static_cast<float>(values[start + i]);
    if (!(std::fabs(difference) < 1e-5))
      matches = false;
  }
  return matches;
}

bool IPluginBase::SerializeParams(ByteChunk& chunk) const
{
  for (int i = 0; i < NParams(); i++)
  {
    const IParam* param = GetParam(i);
    const double value = param->Value();
    TraceLine(__func__, __LINE__, "%d %s %f", i, param->Name(), value);
    const int32_t before = chunk.Size();
    // Stops at the first append that does not grow the chunk by exactly eight bytes; values
    // already appended stay in the chunk.
    if (chunk.PutValue(value) != before + static_cast<int32_t>(sizeof(double)))
      return false;
  }
  return true;
}

int IPluginBase::UnserializeParams(const ByteChunk& chunk, int start)
{
  int pos = start;
  for (int i = 0; i < NParams() && pos >= 0; i++)
  {
    double value = 0.0;
    // A negative position from GetValue means the chunk ran short; parameters read before that
    // keep their new values.
    pos = chunk.GetValue(value, pos);
    if (pos < 0)
      break;
    IParam* param = GetParam(i);
    param->SetValue(value);
    TraceLine(__func__, __LINE__, "%d %s %f", i, param->Name(), value);
  }
  // Runs even after a short read, so the change hooks see partly loaded state.
  OnAllParamsChanged(kPresetRecall);
  return pos;
}

PresetSlot* IPluginBase::TakeFreeSlot(const char* name)
{
  for (int i = 0; i < NPresets(); i++)
  {
    PresetSlot* slot = mPresets.Get(i);
    if (!slot->initialized)
    {
      slot->initialized = true;
      CopyTruncatedUtf8(slot->name, sizeof(slot->name), name);
      return slot;
    }
  }
  return nullptr;
}

void IPluginBase::AddDefaultPresets(const char* name, int count)
{
  for (int i = 0; i < count; i++)
  {
    PresetSlot* slot = TakeFreeSlot(name ? name : "Empty");
    if (!slot)
      return;
    WriteState(slot->state);
  }
}

void IPluginBase::AddPresetValues(const char* name, const double* values, int count)
{
  PresetSlot* slot = TakeFreeSlot(name);
  if (!slot)
    return;
  for (int i = 0; i < NParams(); i++)
  {
    // With three parameters and count 2, the slot holds values[0], values[1] and parameter 2's
    // default.
    const double value = i < count ? values[i] : GetParam(i)->DefaultValue();
    slot->state.PutValue(value);
  }
}

const char* IPluginBase::PresetNameAt(int index) const
{
  const PresetSlot* slot = mPresets.Get(index);
  return slot ? slot->name : "";
}

bool IPluginBase::LoadPresetByIndex(int index)
{
  PresetSlot* slot = mPresets.Get(index);
  if (!slot)
    return false;

  bool restored;
  if (slot->initialized)
    restored = ReadState(slot->state, 0) > 0;
  else
  {
    int userPresets = 0;
    // Counted before this slot is renamed: with two slots already named "user preset ...", this
    // slot becomes "user preset 3".
    for (int i = 0; i < NPresets(); i++)
      if (std::strstr(mPresets.Get(i)->name, "user preset"))
        userPresets++;
    slot->initialized = true;
    std::snprintf(slot->name, sizeof(slot->name), "%s %d", "user preset", userPresets + 1);
    restored = WriteState(slot->state);
    if (!restored)
    {
      // A slot whose state could not be written stays free.
      slot->initialized = false;
      CopyTruncatedUtf8(slot->name, sizeof(slot->name), "empty");
      slot->state.Clear();
    }
  }
  if (restored)
  {
    mCurrentPresetIdx = index;
    OnPresetRestored();
    OnStateRestored();
  }
  return restored;
}

const char* IPluginBase::GetParamGroupName(int index) const
{
  const HeapString* group = mParamGroups.Get(index);
  return group ? group->Get() : "";
}

int IPluginBase::AddParamGroup(const char* name)
{
  if (!name || !name[0])
    return -1;
  // Linear search by exact text, so a repeated name answers its first index.
  for (int i = 0; i < NParamGroups(); i++)
    if (std::strcmp(mParamGroups.Get(i)->Get(), name) == 0)
      return i;
  HeapString* group = new HeapString(name);
  if (!mParamGroups.Add(group))
  {
    delete group;
    return -1;
  }
  return NParamGroups() - 1;
}

} // namespace iplug
