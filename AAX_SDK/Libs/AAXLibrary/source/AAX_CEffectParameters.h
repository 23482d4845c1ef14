#pragma once

#include "AAX_CChunkDataParser.h"
#include "AAX_IEffectParameters.h"
#include "AAX_PacketDispatcher.h"
#include "AAX_ParameterManager.h"
#include "CACFUnknown.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>

class AAX_IController;
class AAX_IPageTable;
class AAX_VAutomationDelegate;
class AAX_VController;
class AAX_VTransport;

// The base of the object the host knows as the plug-in's effect parameters: answers
// the host's questions by parameter id, takes its value changes, keeps the AAX
// parameters, offers a default state chunk ('elck') and posts packets.
class AAX_CEffectParameters : public AAX_IEffectParameters, public CACFUnknown
{
public:
  AAX_CEffectParameters();
  // Lets go of the host too when Uninitialize was never called.
  ~AAX_CEffectParameters() override;

  // Forwards to the controlling unknown.
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  // Forwards to the controlling unknown.
  uint32_t AddRef() override;
  // Forwards to the controlling unknown; the last release deletes the object.
  uint32_t Release() override;
  // The four effect-parameters ids give this object's host-facing interface.
  ACFRESULT NondelegatingQueryInterface(const acfIID& iid, void** out) override;

  // Makes the host wrappers (dropping earlier ones), runs InitEffect and leaves the master
  // bypass out of the chunk; a wrapper that cannot be made answers its error.
  AAX_Result Initialize(IACFUnknown* controller) override;
  // Deletes the parameters and the host wrappers.
  AAX_Result Uninitialize() override;
  // 'ASPv' with a 32-bit flag requests it for a "PreviewID" parameter; every type answers 0.
  AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
  // The number of parameters.
  AAX_Result GetParameterCount(int32_t* count) const override;
  // "MasterBypassID" when that parameter exists, else "".
  AAX_Result GetMasterBypassId(AAX_IString* id) const override;
  // The automatable flag; -20001 for an unknown id.
  AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const override;
  // The step count; -20001 for an unknown id, -20033 when it does not fit an int32.
  AAX_Result GetParameterStepCount(AAX_CParamID id, int32_t* steps) const override;
  // The full name, or "" for an unknown id.
  AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) const override;
  // The longest newline-separated variant of the name for the length that fits, else the name cut to it.
  AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) const override;
  // The normalised default; -20001 for an unknown id.
  AAX_Result GetParameterDefault(AAX_CParamID id, double* normalized) const override;
  // Sets the default from a normalised value; -20001 for an unknown id.
  AAX_Result SetParameterDefault(AAX_CParamID id, double normalized) override;
  // The kind; -20001 for an unknown id.
  AAX_Result GetParameterType(AAX_CParamID id, int32_t* type) const override;
  // The orientation word; -20001 for an unknown id.
  AAX_Result GetParameterOrientation(AAX_CParamID id, int32_t* orientation) const override;
  // The parameter object, or null and -20001.
  AAX_Result GetParameter(AAX_CParamID id, AAX_IParameter** parameter) override;
  // The creation index, or -1 and -20001.
  AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) const override;
  // The id at an index, or "" and -20001.
  AAX_Result GetParameterIdFromIndex(int32_t index, AAX_IString* id) const override;
  // Not offered: 0 and -20009.
  AAX_Result GetParameterValueInfo(AAX_CParamID id, int32_t kind, int32_t* value) const override;
  // The normalised value of a text; -20001 for an unknown id, -20002 for a text it cannot read.
  AAX_Result GetParameterValueFromString(AAX_CParamID id, double* normalized, const AAX_IString& text) const override;
  // The text of a normalised value; -20001 for an unknown id, -20002 when there is none.
  AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalized, AAX_IString* text,
                                         int32_t maxLength) const override;
  // The text of the current value; -20001 for an unknown id.
  AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) const override;
  // The current normalised value; -20001 for an unknown id.
  AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* normalized) const override;
  // Requests a normalised value through the host; -20001 for an unknown id.
  AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double normalized) override;
  // Requests the current value plus delta, held in 0 to 1.
  AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) override;
  // Starts a gesture; -20001 for an unknown id.
  AAX_Result TouchParameter(AAX_CParamID id) override;
  // Ends a gesture; -20001 for an unknown id.
  AAX_Result ReleaseParameter(AAX_CParamID id) override;
  // Answers 0.
  AAX_Result UpdateParameterTouch(AAX_CParamID id, bool touched) override;
  // Applies a confirmed value, marks its packets and counts a change; -20001 for an unknown id.
  AAX_Result UpdateParameterFromHost(AAX_CParamID id, double normalized, int32_t source) override;
  // Applies the current value plus delta, held in 0 to 1.
  AAX_Result UpdateParameterRelative(AAX_CParamID id, double delta) override;
  // Posts the marked packets.
  AAX_Result PostStateCounter() override;
  // Zero-fills the field's data; -20044 for null data of a non-zero size.
  AAX_Result SetPrivateData(AAX_CFieldIndex field, void* data, uint32_t size) override;
  // One chunk.
  AAX_Result GetChunkCount(int32_t* count) const override;
  // 'elck' for index 0; 0 and -20006 otherwise.
  AAX_Result GetChunkIdForIndex(int32_t index, AAX_CTypeID* id) const override;
  // The size of the 'elck' chunk of the current values, remembered for GetChunk; -20007 for another id.
  AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) override;
  // Writes the 'elck' chunk; -20008 when its size differs from the one announced.
  AAX_Result GetChunk(AAX_CTypeID id, HostChunk* chunk) override;
  // Requests the values of an 'elck' chunk; -20026 for a damaged one, -20007 for another id.
  AAX_Result SetChunk(AAX_CTypeID id, const HostChunk* chunk) override;
  // Whether an 'elck' chunk holds the current values; other chunks and other sizes differ.
  AAX_Result CompareActiveChunk(const HostChunk* chunk, bool* equal) override;
  // The number of host changes.
  AAX_Result GetChangeCount(int32_t* count) const override;
  // Answers 0.
  AAX_Result FreeConsumedChanges() override;
  // Not offered: -20009.
  AAX_Result RenderHybrid(int64_t* value) override;
  // No custom data: 0 bytes.
  AAX_Result ReadCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) const override;
  // Answers 0.
  AAX_Result WriteCustomData(AAX_CTypeID type, uint32_t size, const void* data) override;
  // Answers 0.
  AAX_Result Idle() override;
  // Not offered: -20009.
  AAX_Result ReadCurve(int64_t* value) const override;
  // Answers 0.
  AAX_Result UpdateControlNodes(int64_t* value) override;
  // Answers 0.
  AAX_Result UpdateNodes(int64_t* value) override;
  // Not offered: -20009.
  AAX_Result ReadCurveMeters(int64_t* value) const override;
  // Not offered: -20009.
  AAX_Result ReadCurveRange(int64_t* value) const override;
  // Hands a wrapper of the host's page table to OnBuildPageTable; 0 when the table lacks version 1.
  AAX_Result BuildPageTable(int32_t tableType, int32_t pageSize, IACFUnknown* reserved,
                            IACFUnknown* pageTable) const override;

  // Fills a page table for the host; the base offers none.
  virtual AAX_Result OnBuildPageTable(int32_t tableType, int32_t pageSize, AAX_IPageTable* pageTable) const;
  // Creates the effect's parameters; run by Initialize.
  virtual AAX_Result InitEffect();

  // Leaves a parameter id out of the base chunk.
  void ExcludeFromChunk(AAX_CParamID id);
  // Fills the chunk data parser from the parameters.
  void BuildChunkData();
  // The host's controller, or null before Initialize.
  AAX_IController* Controller() const;
  // The parameter count less the ids left out of the base chunk.
  int32_t ChunkedParameterCount() const { return mNumChunkedParameters; }

protected:
  // Counts one change of the effect's state for the host.
  void CountChange() { mChangeCount.fetch_add(1); }

  ParameterManager mParameterManager;
  PacketDispatcher mPacketDispatcher;

private:
  // Deletes the parameters and the host wrappers.
  void ReleaseHost();
  // Applies the action to the parameter with the id: AAX_ERROR_INVALID_PARAMETER_ID
  // when there is none, else AAX_SUCCESS.
  template <typename Action>
  AAX_Result WithParameter(AAX_CParamID id, Action&& action);
  // Stores what read answers for the parameter with the id in out: AAX_ERROR_NULL_ARGUMENT
  // when out is null, AAX_ERROR_INVALID_PARAMETER_ID when there is no such parameter,
  // else AAX_SUCCESS.
  template <typename Out, typename Read>
  AAX_Result ReadParameter(AAX_CParamID id, Out* out, Read&& read) const;

  std::atomic<int32_t> mChangeCount{0};
  int32_t mAnnouncedChunkSize = 0;
  AAX_CChunkDataParser mChunkParser;
  int32_t mNumChunkedParameters = 0;
  std::set<std::string> mExcludedChunkIds;
  std::unique_ptr<AAX_VController> mController;
  std::unique_ptr<AAX_VTransport> mTransport;
  std::unique_ptr<AAX_VAutomationDelegate> mAutomation;
};
