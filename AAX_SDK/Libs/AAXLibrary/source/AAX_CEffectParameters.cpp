/*
 * Answers the host's questions about an effect's parameters, by id or by index, through
 * mParameterManager, and saves and restores their values as one controls-state chunk. Initialize
 * wraps the host unknown as a controller, an automation delegate and a transport. It gives the
 * delegate to the manager and the controller to the packet dispatcher, runs the subclass's
 * InitEffect to make the parameters, and leaves the master bypass out of chunks. Changes from the
 * host go through UpdateParameterFromHost, which marks the id dirty for PostStateCounter and
 * raises mChangeCount. Each chunk call rebuilds mChunkParser from the current values, and GetChunk
 * needs the size that GetChunkSize announced.
 */
#include "AAX_CEffectParameters.h"

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_IParameter.h"
#include "AAX_Trace.h"
#include "AAX_UIDs.h"
#include "AAX_VAutomationDelegate.h"
#include "AAX_VController.h"
#include "AAX_VPageTable.h"
#include "AAX_VTransport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{

// Written into the name field of every chunk this class saves.
constexpr const char* kChunkName = "Complete Controls State";
// Parameters with these fixed ids are looked up. An effect with no such parameter gets an empty
// bypass id, and its preview notifications are ignored.
constexpr const char* kMasterBypassId = "MasterBypassID";
constexpr const char* kPreviewId = "PreviewID";

} // namespace

// Looks up the id and runs the action on the parameter. An unknown id answers
// AAX_ERROR_INVALID_PARAMETER_ID and runs nothing.
template <typename Action>
AAX_Result AAX_CEffectParameters::WithParameter(AAX_CParamID id, Action&& action)
{
  AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  action(*parameter);
  return AAX_SUCCESS;
}

template <typename Out, typename Read>
AAX_Result AAX_CEffectParameters::ReadParameter(AAX_CParamID id, Out* out, Read&& read) const
{
  // `out` is checked before the id, so a null `out` answers AAX_ERROR_NULL_ARGUMENT even for an
  // unknown id. An unknown id leaves *out as it was.
  if (!out)
    return AAX_ERROR_NULL_ARGUMENT;
  const AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  *out = read(*parameter);
  return AAX_SUCCESS;
}

AAX_CEffectParameters::AAX_CEffectParameters() = default;

AAX_CEffectParameters::~AAX_CEffectParameters() { ReleaseHost(); }

ACFRESULT AAX_CEffectParameters::QueryInterface(const acfIID& iid, void** out)
{
  return ControllingUnknown()->QueryInterface(iid, out);
}

uint32_t AAX_CEffectParameters::AddRef() { return ControllingUnknown()->AddRef(); }

uint32_t AAX_CEffectParameters::Release() { return ControllingUnknown()->Release(); }

ACFRESULT AAX_CEffectParameters::NondelegatingQueryInterface(const acfIID& iid, void** out)
{
  if (!out)
    return ACF_E_POINTER;
  if (iid == IID_IAAXEffectParametersV1 || iid == IID_IAAXEffectParametersV2 || iid == IID_IAAXEffectParametersV3 ||
      iid == IID_IAAXEffectParametersV4)
  {
    // All four effect-parameter ids give the same object through its newest interface, with one
    // reference added through the controlling unknown.
    auto* self = static_cast<AAX_IACFEffectParameters_V4*>(this);
    *out = self;
    self->AddRef();
    return ACF_OK;
  }
  return CACFUnknown::NondelegatingQueryInterface(iid, out);
}

void AAX_CEffectParameters::ReleaseHost()
{
  // The manager drops its parameters and its delegate, and the dispatcher drops its controller,
  // before the wrappers they point to are deleted.
  mParameterManager.RemoveAll();
  mParameterManager.SetAutomationDelegate(nullptr);
  mPacketDispatcher.Initialize(nullptr);
  mController.reset();
  mAutomation.reset();
  mTransport.reset();
}

AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* controller)
{
  // A second Initialize starts from scratch: the parameters made the first time are removed.
  ReleaseHost();
  try
  {
    mController = std::make_unique<AAX_VController>(controller);
    mAutomation = std::make_unique<AAX_VAutomationDelegate>(controller);
    mTransport = std::make_unique<AAX_VTransport>(controller);
  }
  catch (const AAX::Exception::ResultError& error)
  {
    ReleaseHost();
    return error.Result();
  }
  catch (...)
  {
    ReleaseHost();
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
  // The delegate and controller are handed over only after all three wrappers exist.
  mParameterManager.SetAutomationDelegate(mAutomation.get());
  mPacketDispatcher.Initialize(mController.get());

  // Nothing thrown while the effect makes its parameters reaches the host.
  AAX_Result result = AAX_SUCCESS;
  try
  {
    // InitEffect makes the parameters. If it fails, Initialize returns its result and keeps the
    // wrappers and any parameters already made.
    result = InitEffect();
  }
  catch (const AAX::Exception::ResultError& error)
  {
    result = error.Result();
  }
  catch (...)
  {
    result = AAX_ERROR_UNKNOWN_EXCEPTION;
  }
  if (result != AAX_SUCCESS)
    return result;

  AAX_CString bypassId;
  // With no bypass parameter, this id is empty text.
  GetMasterBypassId(&bypassId);
  ExcludeFromChunk(bypassId.Get());

  int32_t count = 0;
  if (GetParameterCount(&count) != AAX_SUCCESS)
    HostTrace(kAAX_Trace_Priority_Critical, "AAX_CEffectParameters::Initialize - error getting the number of parameters");
  else if (count > 0)
  {
    // Example: 10 parameters with the bypass excluded give 9. With no parameters, or when the
    // count fails, mNumChunkedParameters keeps its old value and Initialize still succeeds.
    mNumChunkedParameters = count - static_cast<int32_t>(mExcludedChunkIds.size());
    AAX_ASSERT(mNumChunkedParameters >= 0);
  }
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::Uninitialize()
{
  ReleaseHost();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size)
{
  // Only preview-state notifications with at least 4 bytes do anything. memcpy reads the int32
  // without needing `data` to be aligned, and any nonzero value turns the preview parameter on.
  if (type == kAAX_Notification_PreviewState && data && size >= sizeof(int32_t))
    if (AAX_IParameter* preview = mParameterManager.Find(kPreviewId))
    {
      int32_t on = 0;
      std::memcpy(&on, data, sizeof(on));
      preview->RequestPlain(on != 0);
    }
  // Every notification, handled or not, answers success.
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterCount(int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_ARGUMENT;
  *count = mParameterManager.Count();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassId(AAX_IString* id) const
{
  if (!id)
    return AAX_ERROR_NULL_ARGUMENT;
  // Empty when the effect has no parameter under kMasterBypassId.
  id->Set(mParameterManager.Find(kMasterBypassId) ? kMasterBypassId : "");
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const
{
  // Writes false first, so an unknown id leaves false in *automatable instead of an old value.
  if (automatable)
    *automatable = false;
  return ReadParameter(id, automatable, [](const AAX_IParameter& parameter) { return parameter.CanAutomate(); });
}

AAX_Result AAX_CEffectParameters::GetParameterStepCount(AAX_CParamID id, int32_t* steps) const
{
  if (!steps)
    return AAX_ERROR_NULL_ARGUMENT;
  const AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // A step count that turns negative as an int32_t answers AAX_ERROR_SIGNED_INT_OVERFLOW instead
  // of passing on a negative count.
  const auto count = static_cast<int32_t>(parameter->StepCount());
  if (count < 0)
    return AAX_ERROR_SIGNED_INT_OVERFLOW;
  *steps = count;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, AAX_IString* name) const
{
  if (!name)
    return AAX_ERROR_NULL_ARGUMENT;
  const AAX_IParameter* parameter = mParameterManager.Find(id);
  // An unknown id gives an empty name and still answers success.
  name->Set(parameter ? parameter->FullName().Get() : "");
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) const
{
  // A null name answers AAX_ERROR_INVALID_STRING_CONVERSION here, not AAX_ERROR_NULL_ARGUMENT.
  if (!name)
    return AAX_ERROR_INVALID_STRING_CONVERSION;
  const AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
  {
    name->Set("");
    return AAX_SUCCESS;
  }
  // The parameter's text holds alternative names separated by newlines; only its first 255
  // characters are used.
  const std::string text = std::string(parameter->NameForLength(length).Get()).substr(0, 255);
  std::vector<std::string> pieces;
  for (size_t start = 0; start < text.size();)
  {
    // A missing newline gives npos, which is clamped to the length. A trailing newline adds no
    // empty piece, and empty pieces between newlines are skipped below.
    const size_t end = std::min(text.find('\n', start), text.size());
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  size_t chosen = 0;
  // The longest non-empty piece no longer than `length` wins, and of equal lengths the first one
  // stays. Example: "Frequency\nFreq\nF" with length 5 gives "Freq", and with length 2 gives "F".
  for (const std::string& piece : pieces)
    if (!piece.empty() && static_cast<int64_t>(piece.size()) <= length && piece.size() > chosen)
    {
      chosen = piece.size();
      name->Set(piece.c_str());
    }
  // When no piece fits, the first `length` characters of the whole text are used:
  // "Frequency\nFreq" with length 3 gives "Fre". A length below 1 gives "". Empty text sets
  // nothing.
  if (chosen == 0 && !pieces.empty())
    name->Set(length < 1 ? "" : text.substr(0, static_cast<size_t>(length)).c_str());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterDefault(AAX_CParamID id, double* normalized) const
{
  return ReadParameter(id, normalized, [](const AAX_IParameter& parameter) { return parameter.NormalizedDefault(); });
}

AAX_Result AAX_CEffectParameters::SetParameterDefault(AAX_CParamID id, double normalized)
{
  return WithParameter(id, [normalized](AAX_IParameter& parameter) { parameter.SetDefaultFromNormalized(normalized); });
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID id, int32_t* type) const
{
  return ReadParameter(id, type, [](const AAX_IParameter& parameter) { return parameter.Kind(); });
}

AAX_Result AAX_CEffectParameters::GetParameterOrientation(AAX_CParamID id, int32_t* orientation) const
{
  return ReadParameter(id, orientation, [](const AAX_IParameter& parameter) { return parameter.OrientationFlags(); });
}

AAX_Result AAX_CEffectParameters::GetParameter(AAX_CParamID id, AAX_IParameter** parameter)
{
  if (!parameter)
    return AAX_ERROR_NULL_ARGUMENT;
  *parameter = mParameterManager.Find(id);
  // An unknown id also writes null into *parameter.
  return *parameter ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterIndex(AAX_CParamID id, int32_t* index) const
{
  if (!index)
    return AAX_ERROR_NULL_ARGUMENT;
  *index = mParameterManager.IndexOf(id);
  // For an unknown id, IndexOf's negative index is still written out, and the call answers with an
  // invalid-id error.
  return *index < 0 ? AAX_ERROR_INVALID_PARAMETER_ID : AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIdFromIndex(int32_t index, AAX_IString* id) const
{
  if (!id)
    return AAX_ERROR_NULL_ARGUMENT;
  const AAX_IParameter* parameter = mParameterManager.At(index);
  // An index out of range writes "" and answers with an invalid-id error.
  id->Set(parameter ? parameter->ParamId() : "");
  return parameter ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CEffectParameters::GetParameterValueInfo(AAX_CParamID, int32_t, int32_t* value) const
{
  if (value)
    *value = 0;
  return AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID id, double* normalized,
                                                              const AAX_IString& text) const
{
  const AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // The parameter itself parses the text. If parsing fails, the answer is
  // AAX_ERROR_INVALID_STRING_CONVERSION.
  return parameter->NormalizedFromText(AAX_CString(text), normalized) ? AAX_SUCCESS
                                                                        : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID id, double normalized, AAX_IString* text,
                                                              int32_t maxLength) const
{
  const AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  AAX_CString value;
  // A null `text` counts as a failed conversion and is checked only after the id.
  if (!text || !parameter->TextForNormalized(normalized, maxLength, value))
    return AAX_ERROR_INVALID_STRING_CONVERSION;
  text->Set(value.Get());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) const
{
  const AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!text)
    return AAX_ERROR_NULL_ARGUMENT;
  AAX_CString value;
  // ValueText's result is not checked; whatever it leaves in `value` is passed on.
  parameter->ValueText(maxLength, value);
  text->Set(value.Get());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* normalized) const
{
  return ReadParameter(id, normalized, [](const AAX_IParameter& parameter) { return parameter.NormalizedValue(); });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double normalized)
{
  // Only asks the parameter for the value. UpdateParameterFromHost is the path that applies a
  // value, marks it dirty and counts the change.
  return WithParameter(id, [normalized](AAX_IParameter& parameter) { parameter.RequestNormalized(normalized); });
}

AAX_Result AAX_CEffectParameters::SetParameterNormalizedRelative(AAX_CParamID id, double delta)
{
  double value = 0.0;
  if (const AAX_Result result = GetParameterNormalizedValue(id, &value); result != AAX_SUCCESS)
    return result;
  // Example: 0.9 plus 0.25 is clamped to 1.0. An unknown id returns the lookup error and sets
  // nothing.
  return SetParameterNormalizedValue(id, std::clamp(value + delta, 0.0, 1.0));
}

AAX_Result AAX_CEffectParameters::TouchParameter(AAX_CParamID id)
{
  // Starts a touch; ReleaseParameter ends it through EndTouch.
  return WithParameter(id, [](AAX_IParameter& parameter) { parameter.BeginTouch(); });
}

AAX_Result AAX_CEffectParameters::ReleaseParameter(AAX_CParamID id)
{
  return WithParameter(id, [](AAX_IParameter& parameter) { parameter.EndTouch(); });
}

// Ignores its arguments.
AAX_Result AAX_CEffectParameters::UpdateParameterTouch(AAX_CParamID, bool) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::UpdateParameterFromHost(AAX_CParamID id, double normalized, int32_t)
{
  AAX_IParameter* parameter = mParameterManager.Find(id);
  if (!parameter)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  const double previous = parameter->NormalizedValue();
  // Applies the value directly, then marks the id dirty for the next PostStateCounter whether or
  // not the value changed. The dispatcher's result is the answer.
  parameter->ApplyNormalized(normalized);
  const AAX_Result result = mPacketDispatcher.SetDirty(id, true);
  // A change is counted only when the value differs; a NaN on either side always counts.
  if (normalized != previous || std::isnan(normalized) || std::isnan(previous))
    mChangeCount.fetch_add(1);
  return result;
}

AAX_Result AAX_CEffectParameters::UpdateParameterRelative(AAX_CParamID id, double delta)
{
  double value = 0.0;
  if (const AAX_Result result = GetParameterNormalizedValue(id, &value); result != AAX_SUCCESS)
    return result;
  // Works like SetParameterNormalizedRelative, but goes through the host path, so the change is
  // applied at once and counted.
  return UpdateParameterFromHost(id, std::clamp(value + delta, 0.0, 1.0), 0);
}

// Sends the dirty ids through the dispatcher that Initialize connected to the controller.
AAX_Result AAX_CEffectParameters::PostStateCounter() { return mPacketDispatcher.Dispatch(); }

AAX_Result AAX_CEffectParameters::SetPrivateData(AAX_CFieldIndex, void* data, uint32_t size)
{
  if (!data)
    return size == 0 ? AAX_SUCCESS : AAX_ERROR_NULL_ARGUMENT;
  // Zeroes the field instead of filling it. A null pointer with size 0 answers success.
  std::memset(data, 0, size);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkCount(int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_ARGUMENT;
  *count = 1;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunkIdForIndex(int32_t index, AAX_CTypeID* id) const
{
  if (!id)
    return AAX_ERROR_NULL_ARGUMENT;
  *id = index == 0 ? kAAX_Chunk_ControlsState : 0;
  return index == 0 ? AAX_SUCCESS : AAX_ERROR_INVALID_CHUNK_INDEX;
}

void AAX_CEffectParameters::ExcludeFromChunk(AAX_CParamID id)
{
  // A null id is ignored.
  if (id)
    mExcludedChunkIds.insert(id);
}

void AAX_CEffectParameters::BuildChunkData()
{
  // Clear also drops the records of a loaded chunk and sets the parser's version to -1.
  mChunkParser.Clear();
  int32_t count = 0;
  if (GetParameterCount(&count) != AAX_SUCCESS)
  {
    HostTrace(kAAX_Trace_Priority_Critical,
              "AAX_CEffectParameters::BuildChunkData - error getting the number of parameters");
    return;
  }
  for (int32_t index = 0; index < count; ++index)
  {
    const AAX_IParameter* parameter = mParameterManager.At(index);
    AAX_ASSERT(NULL != parameter);
    if (!parameter || mExcludedChunkIds.count(parameter->ParamId()))
      continue;
    float single = 0.0f;
    int32_t integer = 0;
    bool flag = false;
    double number = 0.0;
    AAX_CString text;
    // Types are tried in a fixed order (float, int32, bool, double, text) and the first match
    // decides. A float is saved as a double record, and a bool as an int32 of 0 or 1. A parameter
    // that matches none is left out. SetChunk and CompareActiveChunk try the same order, so each
    // reads the kind of record written here.
    if (parameter->ValueAsType(&single))
      mChunkParser.AddDouble(parameter->ParamId(), single);
    else if (parameter->ValueAsType(&integer))
      mChunkParser.AddInt32(parameter->ParamId(), integer);
    else if (parameter->ValueAsType(&flag))
      mChunkParser.AddInt32(parameter->ParamId(), flag ? 1 : 0);
    else if (parameter->ValueAsType(&number))
      mChunkParser.AddDouble(parameter->ParamId(), number);
    else if (parameter->ValueAsText(&text))
      mChunkParser.AddString(parameter->ParamId(), text.Get());
  }
}

AAX_Result AAX_CEffectParameters::GetChunkSize(AAX_CTypeID id, uint32_t* size)
{
  if (!size)
    return AAX_ERROR_NULL_ARGUMENT;
  if (id != kAAX_Chunk_ControlsState)
  {
    *size = 0;
    return AAX_ERROR_INVALID_CHUNK_ID;
  }
  BuildChunkData();
  const int32_t dataSize = mChunkParser.GetChunkDataSize();
  // Remembered for GetChunk, even when the size is negative.
  mAnnouncedChunkSize = dataSize;
  if (dataSize < 0)
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  *size = static_cast<uint32_t>(dataSize);
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChunk(AAX_CTypeID id, HostChunk* chunk)
{
  if (id != kAAX_Chunk_ControlsState)
    return AAX_ERROR_INVALID_CHUNK_ID;
  if (!chunk)
    return AAX_ERROR_NULL_ARGUMENT;
  BuildChunkData();
  // GetChunk rebuilds the data and must reach the announced size. A text value whose length
  // changed between the two calls gives AAX_ERROR_INCORRECT_CHUNK_SIZE. An announced size of 0 is
  // refused too.
  if (mChunkParser.GetChunkDataSize() != mAnnouncedChunkSize || mAnnouncedChunkSize == 0)
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  // BuildChunkData has just cleared the parser, so the version written here is -1.
  chunk->fVersion = mChunkParser.ChunkVersion();
  std::memset(chunk->fName, 0, sizeof(chunk->fName));
  // The name field is zeroed first, so zero bytes follow the copied characters.
  std::memcpy(chunk->fName, kChunkName, std::strlen(kChunkName));
  return mChunkParser.GetChunkData(chunk);
}

AAX_Result AAX_CEffectParameters::SetChunk(AAX_CTypeID id, const HostChunk* chunk)
{
  if (id != kAAX_Chunk_ControlsState)
    return AAX_ERROR_INVALID_CHUNK_ID;
  // A malformed chunk returns the parser's error before any parameter changes; after this the
  // parser holds the chunk's records.
  if (const AAX_Result loaded = mChunkParser.LoadChunk(chunk); loaded != AAX_SUCCESS)
    return loaded;
  int32_t count = 0;
  if (const AAX_Result result = GetParameterCount(&count); result != AAX_SUCCESS)
  {
    HostTrace(kAAX_Trace_Priority_Critical, "AAX_CEffectParameters::SetChunk - error getting the number of parameters");
    return result;
  }
  for (int32_t index = 0; index < count; ++index)
  {
    AAX_IParameter* parameter = mParameterManager.At(index);
    if (!parameter || mExcludedChunkIds.count(parameter->ParamId()))
      continue;
    const AAX_CParamID name = parameter->ParamId();
    float single = 0.0f;
    int32_t integer = 0;
    bool flag = false;
    double number = 0.0;
    AAX_CString text;
    if (parameter->ValueAsType(&single))
    {
      // A float parameter reads its double record and narrows it to float.
      if (mChunkParser.FindDouble(name, &number))
        parameter->RequestPlain(static_cast<float>(number));
    }
    else if (parameter->ValueAsType(&integer))
    {
      // A name missing from the chunk, or stored under another type, leaves the parameter
      // unchanged; the same holds for every branch below.
      if (mChunkParser.FindInt32(name, &integer))
        parameter->RequestPlain(integer);
    }
    else if (parameter->ValueAsType(&flag))
    {
      if (mChunkParser.FindInt32(name, &integer))
        parameter->RequestPlain(integer != 0);
    }
    else if (parameter->ValueAsType(&number))
    {
      if (mChunkParser.FindDouble(name, &number))
        parameter->RequestPlain(number);
    }
    else if (parameter->ValueAsText(&text))
    {
      if (mChunkParser.FindString(name, &text))
        parameter->RequestFromString(text);
    }
  }
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::CompareActiveChunk(const HostChunk* chunk, bool* equal)
{
  if (!chunk || !equal)
    return AAX_ERROR_NULL_ARGUMENT;
  *equal = false;
  // A chunk with another id simply counts as unequal.
  if (chunk->fChunkID != kAAX_Chunk_ControlsState)
    return AAX_SUCCESS;
  // A chunk of another size cannot hold the current values.
  BuildChunkData();
  if (chunk->fSize != mChunkParser.GetChunkDataSize())
    return AAX_SUCCESS;
  // LoadChunk replaces the records just built with the chunk's own, so the values are compared
  // against the chunk, and the parser keeps those records afterwards.
  if (mChunkParser.LoadChunk(chunk) != AAX_SUCCESS)
    return AAX_SUCCESS;
  int32_t count = 0;
  if (const AAX_Result result = GetParameterCount(&count); result != AAX_SUCCESS)
  {
    HostTrace(kAAX_Trace_Priority_Critical,
              "AAX_CEffectParameters::CompareActiveChunk - error getting the number of parameters");
    return result;
  }
  // With no parameters, any chunk of the right size counts as equal.
  if (count < 1)
  {
    *equal = true;
    return AAX_SUCCESS;
  }
  for (int32_t index = 0; index < count; ++index)
  {
    const AAX_IParameter* parameter = mParameterManager.At(index);
    AAX_ASSERT(NULL != parameter);
    if (!parameter || mExcludedChunkIds.count(parameter->ParamId()))
      continue;
    const AAX_CParamID name = parameter->ParamId();
    float single = 0.0f;
    int32_t integer = 0;
    int32_t stored = 0;
    bool flag = false;
    double number = 0.0;
    double storedNumber = 0.0;
    AAX_CString text;
    AAX_CString storedText;
    bool same = false;
    // Values are compared the way SetChunk would restore them: a float after narrowing the stored
    // double, and a bool as nonzero.
    if (parameter->ValueAsType(&single))
      same = mChunkParser.FindDouble(name, &storedNumber) && static_cast<float>(storedNumber) == single;
    else if (parameter->ValueAsType(&integer))
      same = mChunkParser.FindInt32(name, &stored) && stored == integer;
    else if (parameter->ValueAsType(&flag))
      same = mChunkParser.FindInt32(name, &stored) && (stored != 0) == flag;
    else if (parameter->ValueAsType(&number))
      same = mChunkParser.FindDouble(name, &storedNumber) && storedNumber == number;
    else if (parameter->ValueAsText(&text))
      same = mChunkParser.FindString(name, &storedText) && storedText == text;
    // The first mismatch ends the loop with *equal false. So do a missing name and a parameter
    // that matches none of the types tried.
    if (!same)
      return AAX_SUCCESS;
  }
  *equal = true;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetChangeCount(int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_ARGUMENT;
  const int32_t changes = mChangeCount.load();
  // A count that has gone negative is not written.
  if (changes >= 0)
    *count = changes;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::FreeConsumedChanges() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::RenderHybrid(int64_t*) { return AAX_ERROR_UNIMPLEMENTED; }

AAX_Result AAX_CEffectParameters::ReadCustomData(AAX_CTypeID, uint32_t, void*, uint32_t* written) const
{
  // Reports zero bytes written.
  if (written)
    *written = 0;
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::WriteCustomData(AAX_CTypeID, uint32_t, const void*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::Idle() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::ReadCurve(int64_t*) const { return AAX_ERROR_UNIMPLEMENTED; }

AAX_Result AAX_CEffectParameters::UpdateControlNodes(int64_t*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::UpdateNodes(int64_t*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectParameters::ReadCurveMeters(int64_t*) const { return AAX_ERROR_UNIMPLEMENTED; }

AAX_Result AAX_CEffectParameters::ReadCurveRange(int64_t*) const { return AAX_ERROR_UNIMPLEMENTED; }

AAX_Result AAX_CEffectParameters::BuildPageTable(int32_t tableType, int32_t pageSize, IACFUnknown*,
                                                 IACFUnknown* pageTable) const
{
  AAX_VPageTable table(pageTable);
  // When the page table is not supported, answers success without building anything.
  if (!table.IsSupported())
    return AAX_SUCCESS;
  // Building is left to the subclass hook.
  return OnBuildPageTable(tableType, pageSize, &table);
}

AAX_Result AAX_CEffectParameters::OnBuildPageTable(int32_t, int32_t, AAX_IPageTable*) const
{
  // By default the hook is not implemented.
  return AAX_ERROR_UNIMPLEMENTED;
}

// By default no parameters are made.
AAX_Result AAX_CEffectParameters::InitEffect() { return AAX_SUCCESS; }

// Null before Initialize and after Uninitialize.
AAX_IController* AAX_CEffectParameters::Controller() const { return mController.get(); }
