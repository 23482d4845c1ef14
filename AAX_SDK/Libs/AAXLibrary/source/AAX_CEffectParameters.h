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

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  // The four effect-parameters ids give this object's host-facing interface.
  ACFRESULT NondelegatingQueryInterface(const acfIID& iid, void** out) override;

  AAX_Result Initialize(IACFUnknown* controller) override;
  AAX_Result Uninitialize() override;
  AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
  AAX_Result GetParameterCount(int32_t* count) const override;
  AAX_Result GetMasterBypassId(AAX_IString* id) const override;
  AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const override;
  AAX_Result GetParameterStepCount(AAX_CParamID id, int32_t* steps) const override;
  AAX_Result GetParameterName(AAX_CParamID id, AAX_IString* name) const override;
  AAX_Result GetParameterNameOfLength(AAX_CParamID id, AAX_IString* name, int32_t length) const override;
  AAX_Result GetParameterDefault(AAX_CParamID id, double* normalized) const override;
  AAX_Result SetParameterDefault(AAX_CParamID id, double normalized) override;
  AAX_Result GetParameterType(AAX_CParamID id, int32_t* type) const override;
  AAX_Result GetParameterOrientation(AAX_CParamID id, int32_t* orientation) const override;
  AAX_Result GetParameter(AAX_CParamID id, AAX_IParameter** parameter) override;
  AAX_Result GetParameterIndex(AAX_CParamID id, int32_t* index) const override;
  AAX_Result GetParameterIdFromIndex(int32_t index, AAX_IString* id) const override;
  AAX_Result GetParameterValueInfo(AAX_CParamID id, int32_t kind, int32_t* value) const override;
  AAX_Result GetParameterValueFromString(AAX_CParamID id, double* normalized, const AAX_IString& text) const override;
  AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalized, AAX_IString* text,
                                         int32_t maxLength) const override;
  AAX_Result GetParameterValueString(AAX_CParamID id, AAX_IString* text, int32_t maxLength) const override;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* normalized) const override;
  AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double normalized) override;
  AAX_Result SetParameterNormalizedRelative(AAX_CParamID id, double delta) override;
  AAX_Result TouchParameter(AAX_CParamID id) override;
  AAX_Result ReleaseParameter(AAX_CParamID id) override;
  AAX_Result UpdateParameterTouch(AAX_CParamID id, bool touched) override;
  AAX_Result UpdateParameterFromHost(AAX_CParamID id, double normalized, int32_t source) override;
  AAX_Result UpdateParameterRelative(AAX_CParamID id, double delta) override;
  AAX_Result PostStateCounter() override;
  AAX_Result SetPrivateData(AAX_CFieldIndex field, void* data, uint32_t size) override;
  AAX_Result GetChunkCount(int32_t* count) const override;
  AAX_Result GetChunkIdForIndex(int32_t index, AAX_CTypeID* id) const override;
  AAX_Result GetChunkSize(AAX_CTypeID id, uint32_t* size) override;
  AAX_Result GetChunk(AAX_CTypeID id, HostChunk* chunk) override;
  AAX_Result SetChunk(AAX_CTypeID id, const HostChunk* chunk) override;
  AAX_Result CompareActiveChunk(const HostChunk* chunk, bool* equal) override;
  AAX_Result GetChangeCount(int32_t* count) const override;
  AAX_Result FreeConsumedChanges() override;
  AAX_Result RenderHybrid(int64_t* value) override;
  AAX_Result ReadCustomData(AAX_CTypeID type, uint32_t size, void* data, uint32_t* written) const override;
  AAX_Result WriteCustomData(AAX_CTypeID type, uint32_t size, const void* data) override;
  AAX_Result Idle() override;
  AAX_Result ReadCurve(int64_t* value) const override;
  AAX_Result UpdateControlNodes(int64_t* value) override;
  AAX_Result UpdateNodes(int64_t* value) override;
  AAX_Result ReadCurveMeters(int64_t* value) const override;
  AAX_Result ReadCurveRange(int64_t* value) const override;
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
  ParameterManager mParameterManager;
  PacketDispatcher mPacketDispatcher;

private:
  // Deletes the parameters and the host wrappers.
  void ReleaseHost();

  std::atomic<int32_t> mChangeCount{0};
  int32_t mAnnouncedChunkSize = 0;
  AAX_CChunkDataParser mChunkParser;
  int32_t mNumChunkedParameters = 0;
  std::set<std::string> mExcludedChunkIds;
  std::unique_ptr<AAX_VController> mController;
  std::unique_ptr<AAX_VTransport> mTransport;
  std::unique_ptr<AAX_VAutomationDelegate> mAutomation;
};
