#pragma once

#include "AAX.h"
#include "AAX_HostChunk.h"
#include "IACFUnknown.h"

class AAX_IParameter;
class AAX_IString;

// The plug-in's effect parameters as the host calls them, first version: parameters by
// id, host updates, private data and state chunks.
class AAX_IACFEffectParameters : public IACFUnknown
{
public:
  // Connects the object to the host's controller; creates the parameters.
  virtual AAX_Result Initialize(IACFUnknown* controller) = 0;
  // Deletes the parameters and lets go of the host.
  virtual AAX_Result Uninitialize() = 0;
  // A notification from the host.
  virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;
  // The number of parameters.
  virtual AAX_Result GetParameterCount(int32_t* count) const = 0;
  // The master-bypass parameter's id, or "".
  virtual AAX_Result GetMasterBypassId(AAX_IString* id) const = 0;
  // Whether a parameter can be automated.
  virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const = 0;
  // A parameter's step count.
  virtual AAX_Result GetParameterStepCount(AAX_CParamID id, int32_t* steps) const = 0;
  // A parameter's full name.
  virtual AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) const = 0;
  // A parameter's name in at most length characters.
  virtual AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) const = 0;
  // A parameter's normalised default.
  virtual AAX_Result GetParameterDefault(AAX_CParamID id, double* normalized) const = 0;
  // Sets a parameter's default from a normalised value.
  virtual AAX_Result SetParameterDefault(AAX_CParamID id, double normalized) = 0;
  // A parameter's kind.
  virtual AAX_Result GetParameterType(AAX_CParamID id, int32_t* type) const = 0;
  // A parameter's orientation word.
  virtual AAX_Result GetParameterOrientation(AAX_CParamID id, int32_t* orientation) const = 0;
  // The parameter object itself.
  virtual AAX_Result GetParameter(AAX_CParamID id, AAX_IParameter** parameter) = 0;
  // A parameter's index in creation order.
  virtual AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) const = 0;
  // The id of the parameter at an index.
  virtual AAX_Result GetParameterIdFromIndex(int32_t index, AAX_IString* id) const = 0;
  // A parameter's value information of a kind (not offered).
  virtual AAX_Result GetParameterValueInfo(AAX_CParamID id, int32_t kind, int32_t* value) const = 0;
  // The normalised value a text stands for.
  virtual AAX_Result GetParameterValueFromString(AAX_CParamID id, double* normalized, const AAX_IString& text) const = 0;
  // The text of a normalised value in at most maxLength characters.
  virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalized, AAX_IString* text,
                                                 int32_t maxLength) const = 0;
  // The text of the current value in at most maxLength characters.
  virtual AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) const = 0;
  // The current normalised value.
  virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* normalized) const = 0;
  // Requests a normalised value (through the host).
  virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double normalized) = 0;
  // Requests the current normalised value plus a delta, held in 0 to 1.
  virtual AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) = 0;
  // Starts a gesture.
  virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
  // Ends a gesture.
  virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
  // The host's touch state of a parameter changed.
  virtual AAX_Result UpdateParameterTouch(AAX_CParamID id, bool touched) = 0;
  // Applies a normalised value the host has confirmed.
  virtual AAX_Result UpdateParameterFromHost(AAX_CParamID id, double normalized, int32_t source) = 0;
  // Applies the current normalised value plus a delta, held in 0 to 1.
  virtual AAX_Result UpdateParameterRelative(AAX_CParamID id, double delta) = 0;
  // Posts the packets of changed parameters.
  virtual AAX_Result PostStateCounter() = 0;
  // Fills a field's initial private data.
  virtual AAX_Result SetPrivateData(AAX_CFieldIndex field, void* data, uint32_t size) = 0;
  // The number of state chunks.
  virtual AAX_Result GetChunkCount(int32_t* count) const = 0;
  // The id of the chunk at an index.
  virtual AAX_Result GetChunkIdForIndex(int32_t index, AAX_CTypeID* id) const = 0;
  // The data size of a chunk.
  virtual AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) = 0;
  // Writes a chunk.
  virtual AAX_Result GetChunk(AAX_CTypeID id, HostChunk* chunk) = 0;
  // Applies a chunk.
  virtual AAX_Result SetChunk(AAX_CTypeID id, const HostChunk* chunk) = 0;
  // Whether a chunk equals the current state.
  virtual AAX_Result CompareActiveChunk(const HostChunk* chunk, bool* equal) = 0;
  // The number of value changes made by the host.
  virtual AAX_Result GetChangeCount(int32_t* count) const = 0;

protected:
  ~AAX_IACFEffectParameters() = default;
};

// Effect parameters, second version: consumed changes and custom data.
class AAX_IACFEffectParameters_V2 : public AAX_IACFEffectParameters
{
public:
  // Frees the change records the render has consumed.
  virtual AAX_Result FreeConsumedChanges() = 0;
  // Renders an auxiliary hybrid block (not offered).
  virtual AAX_Result RenderHybrid(int64_t* value) = 0;
  // Copies custom data of a type into data; the byte count goes to written.
  virtual AAX_Result ReadCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) const = 0;
  // Takes custom data of a type.
  virtual AAX_Result WriteCustomData(AAX_CTypeID type, uint32_t size, const void* data) = 0;
  // Idle time on the host's main thread.
  virtual AAX_Result Idle() = 0;

protected:
  ~AAX_IACFEffectParameters_V2() = default;
};

// Effect parameters, third version: curves and MIDI nodes.
class AAX_IACFEffectParameters_V3 : public AAX_IACFEffectParameters_V2
{
public:
  // Curve data for the host's display (not offered).
  virtual AAX_Result ReadCurve(int64_t* value) const = 0;
  // The host changed the control MIDI nodes.
  virtual AAX_Result UpdateControlNodes(int64_t* value) = 0;
  // The host changed the MIDI nodes.
  virtual AAX_Result UpdateNodes(int64_t* value) = 0;

protected:
  ~AAX_IACFEffectParameters_V3() = default;
};

// Effect parameters, fourth version: curve meters and page tables.
class AAX_IACFEffectParameters_V4 : public AAX_IACFEffectParameters_V3
{
public:
  // The meters of a curve (not offered).
  virtual AAX_Result ReadCurveMeters(int64_t* value) const = 0;
  // The display range of a curve (not offered).
  virtual AAX_Result ReadCurveRange(int64_t* value) const = 0;
  // Fills the host's page table of a type and page size.
  virtual AAX_Result BuildPageTable(int32_t tableType, int32_t pageSize, IACFUnknown* reserved,
                                    IACFUnknown* pageTable) const = 0;

protected:
  ~AAX_IACFEffectParameters_V4() = default;
};
