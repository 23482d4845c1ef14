// Objects implementing the interfaces that cross between host and plug-in, each
// operation answering its own name and nothing else: a call of a table slot on a
// probe tells which operation sits there. No operation reads its arguments.
#pragma once

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFCollection.h"
#include "AAX_IACFComponentDescriptor.h"
#include "AAX_IACFController.h"
#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IACFEffectGUI.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_IACFFeatureInfo.h"
#include "AAX_IACFHostServices.h"
#include "AAX_IACFPageTable.h"
#include "AAX_IACFPropertyMap.h"
#include "AAX_IACFTransport.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_IParameter.h"
#include "AAX_IString.h"
#include "AAX_ITransport.h"
#include "VtableSlots.h"

namespace vtable_slots
{

// The reference counting every host-facing interface begins with.
template <class I>
class UnknownProbe : public I, public Answering
{
public:
  // The out-pointer is never written, so after this call it still holds whatever the caller put
  // there; a test reaching this slot learns only which operation sits in it and must not treat
  // that pointer as a returned interface.
  ACFRESULT QueryInterface(const acfIID&, void**) override { return Answer("QueryInterface"); }
  // No count is kept: AddRef and Release only answer, and Release never deletes the probe, so each
  // probe lives exactly as long as its owner keeps it no matter how often either slot is called.
  uint32_t AddRef() override { return Answer<uint32_t>("AddRef"); }
  uint32_t Release() override { return Answer<uint32_t>("Release"); }
};

// Every member carries override, so a declaration whose types or const qualifier drift from the
// interface fails to compile rather than becoming an extra method outside the table; final keeps
// any further class from replacing these answers.
class EffectParametersProbe final : public UnknownProbe<AAX_IACFEffectParameters_V4>
{
public:
  // Initialize, Uninitialize and NotificationReceived answer the same three names on
  // EffectGUIProbe, so a test holding both kinds of probe tells them apart by the object it
  // called, not by the answer.
  AAX_Result Initialize(IACFUnknown*) override { return Answer("Initialize"); }
  AAX_Result Uninitialize() override { return Answer("Uninitialize"); }
  AAX_Result NotificationReceived(AAX_CTypeID, const void*, uint32_t) override { return Answer("NotificationReceived"); }
  AAX_Result GetParameterCount(int32_t*) const override { return Answer("GetParameterCount"); }
  AAX_Result GetMasterBypassId(AAX_IString*) const override { return Answer("GetMasterBypassId"); }
  AAX_Result GetParameterIsAutomatable(AAX_CParamID, bool*) const override { return Answer("GetParameterIsAutomatable"); }
  AAX_Result GetParameterStepCount(AAX_CParamID, int32_t*) const override { return Answer("GetParameterStepCount"); }
  AAX_Result GetParameterName(AAX_CParamID, AAX_IString*) const override { return Answer("GetParameterName"); }
  // GetParameterName and this member differ only by the trailing int32_t, and
  // GetParameterStringFromValue and GetParameterValueString below also end in AAX_IString* and
  // int32_t; with neighbours this close in type, the distinct answered names are what show a slot
  // out of place.
  AAX_Result GetParameterNameOfLength(AAX_CParamID, AAX_IString*, int32_t) const override
  {
    return Answer("GetParameterNameOfLength");
  }
  AAX_Result GetParameterDefault(AAX_CParamID, double*) const override { return Answer("GetParameterDefault"); }
  AAX_Result SetParameterDefault(AAX_CParamID, double) override { return Answer("SetParameterDefault"); }
  AAX_Result GetParameterType(AAX_CParamID, int32_t*) const override { return Answer("GetParameterType"); }
  AAX_Result GetParameterOrientation(AAX_CParamID, int32_t*) const override { return Answer("GetParameterOrientation"); }
  AAX_Result GetParameter(AAX_CParamID, AAX_IParameter**) override { return Answer("GetParameter"); }
  AAX_Result GetParameterIndex(AAX_CParamID, int32_t*) const override { return Answer("GetParameterIndex"); }
  AAX_Result GetParameterIdFromIndex(int32_t, AAX_IString*) const override { return Answer("GetParameterIdFromIndex"); }
  AAX_Result GetParameterValueInfo(AAX_CParamID, int32_t, int32_t*) const override
  {
    return Answer("GetParameterValueInfo");
  }
  AAX_Result GetParameterValueFromString(AAX_CParamID, double*, const AAX_IString&) const override
  {
    return Answer("GetParameterValueFromString");
  }
  AAX_Result GetParameterStringFromValue(AAX_CParamID, double, AAX_IString*, int32_t) const override
  {
    return Answer("GetParameterStringFromValue");
  }
  AAX_Result GetParameterValueString(AAX_CParamID, AAX_IString*, int32_t) const override
  {
    return Answer("GetParameterValueString");
  }
  AAX_Result GetParameterNormalizedValue(AAX_CParamID, double*) const override
  {
    return Answer("GetParameterNormalizedValue");
  }
  // This member and SetParameterNormalizedRelative take the same (AAX_CParamID, double) pair, as
  // does UpdateParameterRelative further down; if two of them traded places in the interface every
  // type would still match, and only the answered name would reveal the swap.
  AAX_Result SetParameterNormalizedValue(AAX_CParamID, double) override { return Answer("SetParameterNormalizedValue"); }
  AAX_Result SetParameterNormalizedRelative(AAX_CParamID, double) override
  {
    return Answer("SetParameterNormalizedRelative");
  }
  // TouchParameter and ReleaseParameter both take a lone AAX_CParamID, so they too are told apart
  // only by name; UpdateParameterTouch adds a bool and UpdateParameterFromHost a double and an
  // int32_t.
  AAX_Result TouchParameter(AAX_CParamID) override { return Answer("TouchParameter"); }
  AAX_Result ReleaseParameter(AAX_CParamID) override { return Answer("ReleaseParameter"); }
  AAX_Result UpdateParameterTouch(AAX_CParamID, bool) override { return Answer("UpdateParameterTouch"); }
  AAX_Result UpdateParameterFromHost(AAX_CParamID, double, int32_t) override { return Answer("UpdateParameterFromHost"); }
  AAX_Result UpdateParameterRelative(AAX_CParamID, double) override { return Answer("UpdateParameterRelative"); }
  AAX_Result PostStateCounter() override { return Answer("PostStateCounter"); }
  AAX_Result SetPrivateData(AAX_CFieldIndex, void*, uint32_t) override { return Answer("SetPrivateData"); }
  // GetChunkCount and GetChunkIdForIndex are const while GetChunkSize and GetChunk are not; each
  // qualifier has to match the interface's own, because override rejects a member whose const-ness
  // differs from the base declaration.
  AAX_Result GetChunkCount(int32_t*) const override { return Answer("GetChunkCount"); }
  AAX_Result GetChunkIdForIndex(int32_t, AAX_CTypeID*) const override { return Answer("GetChunkIdForIndex"); }
  AAX_Result GetChunkSize(AAX_CTypeID, uint32_t*) override { return Answer("GetChunkSize"); }
  AAX_Result GetChunk(AAX_CTypeID, HostChunk*) override { return Answer("GetChunk"); }
  AAX_Result SetChunk(AAX_CTypeID, const HostChunk*) override { return Answer("SetChunk"); }
  AAX_Result CompareActiveChunk(const HostChunk*, bool*) override { return Answer("CompareActiveChunk"); }
  AAX_Result GetChangeCount(int32_t*) const override { return Answer("GetChangeCount"); }
  AAX_Result FreeConsumedChanges() override { return Answer("FreeConsumedChanges"); }
  AAX_Result RenderHybrid(int64_t*) override { return Answer("RenderHybrid"); }
  // ReadCustomData's out size pointer is never written, so a caller sizing a buffer from it after
  // the call gets back the value it passed in.
  AAX_Result ReadCustomData(AAX_CTypeID, uint32_t, void*, uint32_t*) const override { return Answer("ReadCustomData"); }
  AAX_Result WriteCustomData(AAX_CTypeID, uint32_t, const void*) override { return Answer("WriteCustomData"); }
  AAX_Result Idle() override { return Answer("Idle"); }
  // ReadCurve through ReadCurveRange, like RenderHybrid above, each take a single int64_t*, and
  // some differ from their neighbours only by const; nothing in the types separates these slots,
  // so the answered name is the only check on their order.
  AAX_Result ReadCurve(int64_t*) const override { return Answer("ReadCurve"); }
  AAX_Result UpdateControlNodes(int64_t*) override { return Answer("UpdateControlNodes"); }
  AAX_Result UpdateNodes(int64_t*) override { return Answer("UpdateNodes"); }
  AAX_Result ReadCurveMeters(int64_t*) const override { return Answer("ReadCurveMeters"); }
  AAX_Result ReadCurveRange(int64_t*) const override { return Answer("ReadCurveRange"); }
  // Neither IACFUnknown* is queried or reference counted here, so any objects passed keep their
  // reference counts unchanged by this call.
  AAX_Result BuildPageTable(int32_t, int32_t, IACFUnknown*, IACFUnknown*) const override
  {
    return Answer("BuildPageTable");
  }
};

// Draw and GetEditorSize take pointers that are never written, so a caller expecting a size or
// area written back keeps its own initial values; the parameter-facing members take the same
// AAX_CParamID type as the parameter probe's.
class EffectGUIProbe final : public UnknownProbe<AAX_IACFEffectGUI>
{
public:
  AAX_Result Initialize(IACFUnknown*) override { return Answer("Initialize"); }
  AAX_Result Uninitialize() override { return Answer("Uninitialize"); }
  AAX_Result NotificationReceived(AAX_CTypeID, const void*, uint32_t) override { return Answer("NotificationReceived"); }
  AAX_Result SetViewContainer(IACFUnknown*) override { return Answer("SetViewContainer"); }
  AAX_Result GetEditorSize(AAX_Point*) override { return Answer("GetEditorSize"); }
  AAX_Result Draw(AAX_Rect*) override { return Answer("Draw"); }
  AAX_Result TimerWakeup() override { return Answer("TimerWakeup"); }
  AAX_Result ParameterUpdated(AAX_CParamID) override { return Answer("ParameterUpdated"); }
  AAX_Result GetCustomLabel(AAX_CParamID, AAX_IString*) const override { return Answer("GetCustomLabel"); }
  AAX_Result HighlightControl(AAX_CParamID, bool, int32_t) override { return Answer("HighlightControl"); }
};

// Most members take a lone int64_t*, from GetEffectID through GetIsAudioSuite with SetCycleCount
// included; the pointee is never written, so a caller reading it afterwards sees the value it
// passed in, and only the answered name separates these slots.
class ControllerProbe final : public UnknownProbe<AAX_IACFController_V3>
{
public:
  AAX_Result GetEffectID(int64_t*) override { return Answer("GetEffectID"); }
  AAX_Result GetSampleRate(float*) override { return Answer("GetSampleRate"); }
  AAX_Result GetInputStemFormat(int32_t*) override { return Answer("GetInputStemFormat"); }
  AAX_Result GetOutputStemFormat(int32_t*) override { return Answer("GetOutputStemFormat"); }
  AAX_Result GetSignalLatency(int64_t*) override { return Answer("GetSignalLatency"); }
  AAX_Result GetCycleCount(int64_t*) override { return Answer("GetCycleCount"); }
  AAX_Result GetTODLocation(int64_t*) override { return Answer("GetTODLocation"); }
  // Unlike SetCycleCount below, SetSignalLatency takes its value directly as int32_t rather than
  // through a pointer.
  AAX_Result SetSignalLatency(int32_t) override { return Answer("SetSignalLatency"); }
  AAX_Result SetCycleCount(int64_t*) override { return Answer("SetCycleCount"); }
  AAX_Result PostPacket(AAX_CFieldIndex, const void*, uint32_t) override { return Answer("PostPacket"); }
  AAX_Result GetCurrentMeterValue(int64_t*) override { return Answer("GetCurrentMeterValue"); }
  AAX_Result GetMeterPeakValue(int64_t*) override { return Answer("GetMeterPeakValue"); }
  AAX_Result ClearMeterPeakValue(int64_t*) override { return Answer("ClearMeterPeakValue"); }
  AAX_Result GetMeterClipped(int64_t*) override { return Answer("GetMeterClipped"); }
  AAX_Result ClearMeterClipped(int64_t*) override { return Answer("ClearMeterClipped"); }
  AAX_Result GetMeterCount(int64_t*) override { return Answer("GetMeterCount"); }
  AAX_Result GetNextBufferLength(int64_t*) override { return Answer("GetNextBufferLength"); }
  // SendNotification has the same (AAX_CTypeID, const void*, uint32_t) shape as
  // NotificationReceived on the parameter and GUI probes but answers its own name, so a test can
  // see which of the two it reached.
  AAX_Result SendNotification(AAX_CTypeID, const void*, uint32_t) override { return Answer("SendNotification"); }
  AAX_Result GetHybridSignalLatency(int64_t*) override { return Answer("GetHybridSignalLatency"); }
  AAX_Result GetCurrentAutomationTimestamp(int64_t*) override { return Answer("GetCurrentAutomationTimestamp"); }
  AAX_Result GetHostName(int64_t*) override { return Answer("GetHostName"); }
  AAX_Result GetPlugInTargetPlatform(int64_t*) override { return Answer("GetPlugInTargetPlatform"); }
  AAX_Result GetIsAudioSuite(int64_t*) override { return Answer("GetIsAudioSuite"); }
};

// All four members share the signature (int32_t, int32_t, IACFUnknown*), so the compiler cannot
// catch two of them sitting in each other's slot; the answered name is the only check, and the
// IACFUnknown* is neither queried nor reference counted.
class PageTableControllerProbe final : public UnknownProbe<AAX_IACFPageTableController_V2>
{
public:
  AAX_Result CopyTableForEffect(int32_t, int32_t, IACFUnknown*) override { return Answer("CopyTableForEffect"); }
  AAX_Result CopyTableOfLayoutForEffect(int32_t, int32_t, IACFUnknown*) override
  {
    return Answer("CopyTableOfLayoutForEffect");
  }
  AAX_Result CopyTableForEffectFromFile(int32_t, int32_t, IACFUnknown*) override
  {
    return Answer("CopyTableForEffectFromFile");
  }
  AAX_Result CopyTableOfLayoutFromFile(int32_t, int32_t, IACFUnknown*) override
  {
    return Answer("CopyTableOfLayoutFromFile");
  }
};

class AutomationDelegateProbe final : public UnknownProbe<AAX_IACFAutomationDelegate>
{
public:
  // RegisterParameter and UnregisterParameter, PostSetValueRequest and PostCurrentValue, and
  // PostTouchRequest and PostReleaseRequest each come as pairs of identical signature, so a swap
  // within any pair would compile and show only in the answered names.
  AAX_Result RegisterParameter(AAX_CParamID) override { return Answer("RegisterParameter"); }
  AAX_Result UnregisterParameter(AAX_CParamID) override { return Answer("UnregisterParameter"); }
  AAX_Result PostSetValueRequest(AAX_CParamID, double) override { return Answer("PostSetValueRequest"); }
  AAX_Result PostCurrentValue(AAX_CParamID, double) override { return Answer("PostCurrentValue"); }
  AAX_Result PostTouchRequest(AAX_CParamID) override { return Answer("PostTouchRequest"); }
  AAX_Result PostReleaseRequest(AAX_CParamID) override { return Answer("PostReleaseRequest"); }
  // GetTouchState's int64_t* is never written, so the caller reads back whatever it passed in
  // rather than a state from this probe.
  AAX_Result GetTouchState(AAX_CParamID, int64_t*) override { return Answer("GetTouchState"); }
};

// Every member of this probe takes one int64_t*, so the types give no check at all on slot order;
// Clear also answers the same name on ComponentDescriptorProbe, where the object called is what
// separates them.
class PageTableProbe final : public UnknownProbe<AAX_IACFPageTable_V2>
{
public:
  AAX_Result Clear(int64_t*) override { return Answer("Clear"); }
  AAX_Result Empty(int64_t*) override { return Answer("Empty"); }
  AAX_Result GetNumPages(int64_t*) override { return Answer("GetNumPages"); }
  AAX_Result InsertPage(int64_t*) override { return Answer("InsertPage"); }
  AAX_Result RemovePage(int64_t*) override { return Answer("RemovePage"); }
  AAX_Result GetNumMappedParameterIDs(int64_t*) override { return Answer("GetNumMappedParameterIDs"); }
  AAX_Result ClearMappedParameter(int64_t*) override { return Answer("ClearMappedParameter"); }
  AAX_Result GetMappedParameterID(int64_t*) override { return Answer("GetMappedParameterID"); }
  AAX_Result MapParameterID(int64_t*) override { return Answer("MapParameterID"); }
  // The name-variation members split into counts, lookups by index, lengths and clears, yet share
  // that one signature, so telling GetParameterNameVariationAtIndex from
  // GetParameterNameVariationLengthAtIndex rests on the answer alone.
  AAX_Result GetNumParametersWithNameVariations(int64_t*) override
  {
    return Answer("GetNumParametersWithNameVariations");
  }
  AAX_Result GetNameVariationParameterIDAtIndex(int64_t*) override
  {
    return Answer("GetNameVariationParameterIDAtIndex");
  }
  AAX_Result GetNumNameVariationsForParameter(int64_t*) override { return Answer("GetNumNameVariationsForParameter"); }
  AAX_Result GetParameterNameVariationAtIndex(int64_t*) override { return Answer("GetParameterNameVariationAtIndex"); }
  AAX_Result GetParameterNameVariationLengthAtIndex(int64_t*) override
  {
    return Answer("GetParameterNameVariationLengthAtIndex");
  }
  AAX_Result ClearParameterNameVariations(int64_t*) override { return Answer("ClearParameterNameVariations"); }
  AAX_Result ClearNameVariationsForParameter(int64_t*) override { return Answer("ClearNameVariationsForParameter"); }
  AAX_Result SetParameterNameVariation(int64_t*) override { return Answer("SetParameterNameVariation"); }
};

// GetType returns int32_t from the plain form of Answer, as do GetValue, GetPropertyWithIDArray
// and GetPointerValue on the property map and Kind and OrientationFlags on the parameter probe, so
// that form's result has to convert to int32_t as well as to AAX_Result.
class ViewContainerProbe final : public UnknownProbe<AAX_IACFViewContainer_V3>
{
public:
  int32_t GetType() override { return Answer("GetType"); }
  // GetPtr uses Answer<void*>, so whatever pointer comes back is produced by Answer and not by any
  // view this probe holds; it holds none.
  void* GetPtr() override { return Answer<void*>("GetPtr"); }
  AAX_Result GetModifiers(uint32_t*) override { return Answer("GetModifiers"); }
  AAX_Result SetViewSize(const AAX_Point&) override { return Answer("SetViewSize"); }
  // The three single-parameter mouse handlers here and HandleParameterMouseEnter and
  // HandleParameterMouseExit below all take (AAX_CParamID, uint32_t), five slots the types cannot
  // tell apart.
  AAX_Result HandleParameterMouseDown(AAX_CParamID, uint32_t) override { return Answer("HandleParameterMouseDown"); }
  AAX_Result HandleParameterMouseDrag(AAX_CParamID, uint32_t) override { return Answer("HandleParameterMouseDrag"); }
  AAX_Result HandleParameterMouseUp(AAX_CParamID, uint32_t) override { return Answer("HandleParameterMouseUp"); }
  // The multi-parameter trio shares (const AAX_CParamID*, uint32_t, uint32_t); the array pointer
  // is never dereferenced, so its count argument is not checked against it.
  AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID*, uint32_t, uint32_t) override
  {
    return Answer("HandleMultipleParametersMouseDown");
  }
  AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID*, uint32_t, uint32_t) override
  {
    return Answer("HandleMultipleParametersMouseDrag");
  }
  AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID*, uint32_t, uint32_t) override
  {
    return Answer("HandleMultipleParametersMouseUp");
  }
  AAX_Result HandleParameterMouseEnter(AAX_CParamID, uint32_t) override { return Answer("HandleParameterMouseEnter"); }
  AAX_Result HandleParameterMouseExit(AAX_CParamID, uint32_t) override { return Answer("HandleParameterMouseExit"); }
};

// SetProperties answers the same name on EffectDescriptorProbe with the same IACFUnknown*
// parameter, so a test checking it must know which of the two objects it called.
class CollectionProbe final : public UnknownProbe<AAX_IACFCollection>
{
public:
  AAX_Result GetEffectCount(int64_t*) override { return Answer("GetEffectCount"); }
  AAX_Result GetPackageNameCount(int64_t*) override { return Answer("GetPackageNameCount"); }
  AAX_Result GetPackageVersion(int64_t*) override { return Answer("GetPackageVersion"); }
  AAX_Result HasManufacturerName(int64_t*) override { return Answer("HasManufacturerName"); }
  // AddEffect, SetManufacturerName and AddPackageName take text pointers that are never read, so
  // the names a test passes leave no trace on the probe; GetEffectCount afterwards still answers
  // only its own name.
  AAX_Result AddEffect(const char*, IACFUnknown*) override { return Answer("AddEffect"); }
  AAX_Result SetManufacturerName(const char*) override { return Answer("SetManufacturerName"); }
  AAX_Result AddPackageName(const char*) override { return Answer("AddPackageName"); }
  AAX_Result SetPackageVersion(uint32_t) override { return Answer("SetPackageVersion"); }
  AAX_Result SetProperties(IACFUnknown*) override { return Answer("SetProperties"); }
};

class DescriptionHostProbe final : public UnknownProbe<AAX_IACFDescriptionHost_V2>
{
public:
  // The IACFUnknown** out-parameter is never written, so no object is handed back and the caller
  // has no reference to release afterwards; the same holds for AcquireProperties on
  // FeatureInfoProbe.
  AAX_Result AcquireFeatureProperties(const acfUID&, IACFUnknown**) override
  {
    return Answer("AcquireFeatureProperties");
  }
  // GetAttributeSize and GetAttribute both lead with a const acfUID&; the size pointer is never
  // written, so a caller sizing the buffer for GetAttribute from it sees its own initial value.
  AAX_Result GetAttributeSize(const acfUID&, uint32_t*) override { return Answer("GetAttributeSize"); }
  AAX_Result GetAttribute(const acfUID&, uint32_t, void*) override { return Answer("GetAttribute"); }
};

class FeatureInfoProbe final : public UnknownProbe<AAX_IACFFeatureInfo>
{
public:
  AAX_Result SupportLevel(int32_t*) override { return Answer("SupportLevel"); }
  AAX_Result AcquireProperties(IACFUnknown**) override { return Answer("AcquireProperties"); }
};

// AddName, AddCategory and AddProcPtr store nothing they are given, so repeated calls build up no
// description on the probe.
class EffectDescriptorProbe final : public UnknownProbe<AAX_IACFEffectDescriptor_V2>
{
public:
  AAX_Result AddComponent(IACFUnknown*) override { return Answer("AddComponent"); }
  AAX_Result AddName(const char*) override { return Answer("AddName"); }
  AAX_Result AddCategory(uint32_t) override { return Answer("AddCategory"); }
  AAX_Result AddCategoryBypassParameter(int64_t*) override { return Answer("AddCategoryBypassParameter"); }
  AAX_Result AddProcPtr(void*, int32_t) override { return Answer("AddProcPtr"); }
  AAX_Result SetProperties(IACFUnknown*) override { return Answer("SetProperties"); }
  AAX_Result AddResourceInfo(int64_t*) override { return Answer("AddResourceInfo"); }
  AAX_Result AddMeterDescription(AAX_CTypeID, const char*, IACFUnknown*) override
  {
    return Answer("AddMeterDescription");
  }
  AAX_Result AddControlMIDINode(int64_t*) override { return Answer("AddControlMIDINode"); }
};

// AddAudioIn, AddAudioOut, AddAudioBufferLength, AddClock and AddSideChainIn all take a single
// AAX_CFieldIndex, five neighbouring slots whose order only the answered names can confirm.
class ComponentDescriptorProbe final : public UnknownProbe<AAX_IACFComponentDescriptor_V3>
{
public:
  AAX_Result Clear(int64_t*) override { return Answer("Clear"); }
  AAX_Result AddReservedField(int64_t*) override { return Answer("AddReservedField"); }
  AAX_Result AddAudioIn(AAX_CFieldIndex) override { return Answer("AddAudioIn"); }
  AAX_Result AddAudioOut(AAX_CFieldIndex) override { return Answer("AddAudioOut"); }
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex) override { return Answer("AddAudioBufferLength"); }
  AAX_Result AddSampleRate(int64_t*) override { return Answer("AddSampleRate"); }
  AAX_Result AddClock(AAX_CFieldIndex) override { return Answer("AddClock"); }
  AAX_Result AddSideChainIn(AAX_CFieldIndex) override { return Answer("AddSideChainIn"); }
  AAX_Result AddDataInPort(AAX_CFieldIndex, uint32_t, int32_t) override { return Answer("AddDataInPort"); }
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex, int32_t, const char*) override { return Answer("AddAuxOutputStem"); }
  AAX_Result AddPrivateData(AAX_CFieldIndex, int32_t, uint32_t) override { return Answer("AddPrivateData"); }
  AAX_Result AddTemporaryData(int64_t*) override { return Answer("AddTemporaryData"); }
  AAX_Result AddMIDINode(AAX_CFieldIndex, int32_t, const char*, uint32_t) override { return Answer("AddMIDINode"); }
  // The two process-proc members differ entirely in shape, void* callbacks for the native one and
  // C strings for the other; the trailing int32_t* is never written, so any result a caller
  // expects there stays as it was.
  AAX_Result AddProcessProc_Native(void*, IACFUnknown*, void*, void*, int32_t*) override
  {
    return Answer("AddProcessProc_Native");
  }
  AAX_Result AddProcessProc_TI(const char*, const char*, IACFUnknown*, const char*, const char*, int32_t*) override
  {
    return Answer("AddProcessProc_TI");
  }
  AAX_Result AddMeters(AAX_CFieldIndex, const AAX_CTypeID*, uint32_t) override { return Answer("AddMeters"); }
  AAX_Result AddDmaInstance(int64_t*) override { return Answer("AddDmaInstance"); }
  AAX_Result AddProcessProcs(IACFUnknown*, int32_t*, int32_t) override { return Answer("AddProcessProcs"); }
};

// Three members here return int32_t rather than AAX_Result, namely GetValue,
// GetPropertyWithIDArray and GetPointerValue, each from the plain form of Answer; their
// out-pointers, the acfUID array pointer included, are never written.
class PropertyMapProbe final : public UnknownProbe<AAX_IACFPropertyMap_V3>
{
public:
  int32_t GetValue(AAX_EProperty, AAX_CPropertyValue*) override { return Answer("GetValue"); }
  AAX_Result AddProperty(AAX_EProperty, AAX_CPropertyValue) override { return Answer("AddProperty"); }
  AAX_Result RemoveProperty(AAX_EProperty) override { return Answer("RemoveProperty"); }
  AAX_Result AddPropertyWithIDArray(AAX_EProperty, const acfUID*, uint32_t) override
  {
    return Answer("AddPropertyWithIDArray");
  }
  int32_t GetPropertyWithIDArray(AAX_EProperty, const acfUID**, uint32_t*) override
  {
    return Answer("GetPropertyWithIDArray");
  }
  int32_t GetPointerValue(AAX_EProperty, AAX_CPointerPropertyValue*) override { return Answer("GetPointerValue"); }
  AAX_Result AddPointerProperty(AAX_EProperty, AAX_CPointerPropertyValue) override
  {
    return Answer("AddPointerProperty");
  }
};

class HostServicesProbe final : public UnknownProbe<AAX_IACFHostServices_V3>
{
public:
  // HandleAssertFailure2 takes the same leading arguments as HandleAssertFailure plus one int32_t,
  // and Trace and StackTrace likewise differ by an int32_t, so these neighbours are separated by
  // name more than by type.
  AAX_Result HandleAssertFailure(const char*, int32_t, const char*) override { return Answer("HandleAssertFailure"); }
  AAX_Result Trace(int32_t, const char*) override { return Answer("Trace"); }
  AAX_Result StackTrace(int32_t, int32_t, const char*) override { return Answer("StackTrace"); }
  AAX_Result HandleAssertFailure2(const char*, int32_t, const char*, int32_t) override
  {
    return Answer("HandleAssertFailure2");
  }
};

// Each getter here also appears under the same name on RenderTransportProbe, so an answer by
// itself does not say which transport object was called; GetCurrentTempo alone takes a double*
// instead of an int64_t*.
class TransportProbe final : public UnknownProbe<AAX_IACFTransport_V5>
{
public:
  AAX_Result GetCurrentTempo(double*) override { return Answer("GetCurrentTempo"); }
  AAX_Result GetCurrentMeter(int64_t*) override { return Answer("GetCurrentMeter"); }
  AAX_Result IsTransportPlaying(int64_t*) override { return Answer("IsTransportPlaying"); }
  AAX_Result GetCurrentTickPosition(int64_t*) override { return Answer("GetCurrentTickPosition"); }
  // GetCurrentLoopPosition is the only member here with three out-pointers; none is written, so
  // the loop flag and both positions keep the caller's initial values.
  AAX_Result GetCurrentLoopPosition(bool*, int64_t*, int64_t*) override { return Answer("GetCurrentLoopPosition"); }
  AAX_Result GetCurrentNativeSampleLocation(int64_t*) override { return Answer("GetCurrentNativeSampleLocation"); }
  AAX_Result GetCustomTickPosition(int64_t*) override { return Answer("GetCustomTickPosition"); }
  AAX_Result GetBarBeatPosition(int64_t*) override { return Answer("GetBarBeatPosition"); }
  AAX_Result GetTicksPerQuarter(int64_t*) override { return Answer("GetTicksPerQuarter"); }
  AAX_Result GetCurrentTicksPerBeat(int64_t*) override { return Answer("GetCurrentTicksPerBeat"); }
  AAX_Result GetTimelineSelectionStartPosition(int64_t*) override { return Answer("GetTimelineSelectionStartPosition"); }
  AAX_Result GetTimeCodeInfo(int64_t*) override { return Answer("GetTimeCodeInfo"); }
  AAX_Result GetFeetFramesInfo(int64_t*) override { return Answer("GetFeetFramesInfo"); }
  AAX_Result IsMetronomeEnabled(int64_t*) override { return Answer("IsMetronomeEnabled"); }
  AAX_Result GetHDTimeCodeInfo(int64_t*) override { return Answer("GetHDTimeCodeInfo"); }
  AAX_Result GetTimelineSelectionEndPosition(int64_t*) override { return Answer("GetTimelineSelectionEndPosition"); }
  AAX_Result GetKeySignature(int64_t*) override { return Answer("GetKeySignature"); }
};

class TransportControlProbe final : public UnknownProbe<AAX_IACFTransportControl>
{
public:
  // The two transport requests share one int64_t* signature, so a swap between start and stop
  // would compile and show only in the answers.
  AAX_Result RequestTransportStart(int64_t*) override { return Answer("RequestTransportStart"); }
  AAX_Result RequestTransportStop(int64_t*) override { return Answer("RequestTransportStop"); }
};

// The transport object the host hands the render through the transport node.
class RenderTransportProbe final : public AAX_ITransport, public Answering
{
public:
  // Unlike the probes above, this one derives from AAX_ITransport directly rather than from
  // UnknownProbe, so it defines no QueryInterface, AddRef or Release; its getters are const while
  // the two requests are not, which override forces to match the interface.
  AAX_Result GetCurrentTempo(double*) const override { return Answer("GetCurrentTempo"); }
  AAX_Result GetCurrentMeter(int64_t*) const override { return Answer("GetCurrentMeter"); }
  AAX_Result IsTransportPlaying(int64_t*) const override { return Answer("IsTransportPlaying"); }
  AAX_Result GetCurrentTickPosition(int64_t*) const override { return Answer("GetCurrentTickPosition"); }
  AAX_Result GetCurrentLoopPosition(bool*, int64_t*, int64_t*) const override
  {
    return Answer("GetCurrentLoopPosition");
  }
  AAX_Result GetCurrentNativeSampleLocation(int64_t*) const override
  {
    return Answer("GetCurrentNativeSampleLocation");
  }
  AAX_Result GetCustomTickPosition(int64_t*) const override { return Answer("GetCustomTickPosition"); }
  AAX_Result GetBarBeatPosition(int64_t*) const override { return Answer("GetBarBeatPosition"); }
  AAX_Result GetTicksPerQuarter(int64_t*) const override { return Answer("GetTicksPerQuarter"); }
  AAX_Result GetCurrentTicksPerBeat(int64_t*) const override { return Answer("GetCurrentTicksPerBeat"); }
  AAX_Result GetTimelineSelectionStartPosition(int64_t*) const override
  {
    return Answer("GetTimelineSelectionStartPosition");
  }
  AAX_Result GetTimeCodeInfo(int64_t*) const override { return Answer("GetTimeCodeInfo"); }
  AAX_Result GetFeetFramesInfo(int64_t*) const override { return Answer("GetFeetFramesInfo"); }
  AAX_Result IsMetronomeEnabled(int64_t*) const override { return Answer("IsMetronomeEnabled"); }
  AAX_Result GetHDTimeCodeInfo(int64_t*) const override { return Answer("GetHDTimeCodeInfo"); }
  // These two requests sit between getters here, but an override takes the slot its base
  // declaration fixes, so declaration order inside this class changes nothing about which slot
  // each answer fills.
  AAX_Result RequestTransportStart(int64_t*) override { return Answer("RequestTransportStart"); }
  AAX_Result RequestTransportStop(int64_t*) override { return Answer("RequestTransportStop"); }
  AAX_Result GetTimelineSelectionEndPosition(int64_t*) const override
  {
    return Answer("GetTimelineSelectionEndPosition");
  }
  AAX_Result GetKeySignature(int64_t*) const override { return Answer("GetKeySignature"); }
};

// A parameter; the overloads answer with the type or form that tells them apart.
class ParameterProbe final : public AAX_IParameter, public Answering
{
public:
  // SnapshotValue hands back whatever Answer<AAX_IParameterValue*> produces; the probe keeps no
  // value object of its own to point at.
  AAX_IParameterValue* SnapshotValue() const override { return Answer<AAX_IParameterValue*>("SnapshotValue"); }
  AAX_CParamID ParamId() const override { return Answer<AAX_CParamID>("ParamId"); }
  // Void members call Answer and discard anything it returns.
  void Rename(const AAX_IString&) override { Answer("Rename"); }
  // The interface returns a reference, so FullName answers first and then returns mName, a member
  // that lives as long as the probe, rather than a temporary that would dangle.
  const AAX_CString& FullName() const override
  {
    Answer("FullName");
    return mName;
  }
  void AddShortName(const AAX_IString&) override { Answer("AddShortName"); }
  AAX_CString NameForLength(int32_t) const override { return Answer<AAX_CString>("NameForLength"); }
  void DropShortNames() override { Answer("DropShortNames"); }
  bool CanAutomate() const override { return Answer<bool>("CanAutomate"); }
  void BindAutomation(AAX_IAutomationDelegate*) override { Answer("BindAutomation"); }
  void BeginTouch() override { Answer("BeginTouch"); }
  void EndTouch() override { Answer("EndTouch"); }
  void RequestNormalized(double) override { Answer("RequestNormalized"); }
  double NormalizedValue() const override { return Answer<double>("NormalizedValue"); }
  void SetDefaultFromNormalized(double) override { Answer("SetDefaultFromNormalized"); }
  double NormalizedDefault() const override { return Answer<double>("NormalizedDefault"); }
  void RequestDefault() override { Answer("RequestDefault"); }
  void SetStepCount(uint32_t) override { Answer("SetStepCount"); }
  uint32_t StepCount() const override { return Answer<uint32_t>("StepCount"); }
  uint32_t CurrentStep() const override { return Answer<uint32_t>("CurrentStep"); }
  double NormalizedForStep(uint32_t) const override { return Answer<double>("NormalizedForStep"); }
  uint32_t StepForNormalized(double) const override { return Answer<uint32_t>("StepForNormalized"); }
  void RequestStep(uint32_t) override { Answer("RequestStep"); }
  // ValueText(32, s) reaches the "ValueText limited" label and ValueText(s) plain "ValueText", so
  // a test sees which overload a caller bound to even though both return bool.
  bool ValueText(int32_t, AAX_CString&) const override { return Answer<bool>("ValueText limited"); }
  bool ValueText(AAX_CString&) const override { return Answer<bool>("ValueText"); }
  // The plain value picks the overload: NormalizedFromPlain(true, &d) answers the bool label, 0.5f
  // the float label and 0.5 the double label, each by exact match on the first argument.
  bool NormalizedFromPlain(bool, double*) const override { return Answer<bool>("NormalizedFromPlain bool"); }
  bool NormalizedFromPlain(int32_t, double*) const override { return Answer<bool>("NormalizedFromPlain int"); }
  bool NormalizedFromPlain(float, double*) const override { return Answer<bool>("NormalizedFromPlain float"); }
  bool NormalizedFromPlain(double, double*) const override { return Answer<bool>("NormalizedFromPlain double"); }
  bool NormalizedFromText(const AAX_CString&, double*) const override { return Answer<bool>("NormalizedFromText"); }
  // Here the output pointer decides: passing a float* answers "PlainFromNormalized float" and a
  // bool* the bool label; nothing is written through it.
  bool PlainFromNormalized(double, bool*) const override { return Answer<bool>("PlainFromNormalized bool"); }
  bool PlainFromNormalized(double, int32_t*) const override { return Answer<bool>("PlainFromNormalized int"); }
  bool PlainFromNormalized(double, float*) const override { return Answer<bool>("PlainFromNormalized float"); }
  bool PlainFromNormalized(double, double*) const override { return Answer<bool>("PlainFromNormalized double"); }
  bool TextForNormalized(double, int32_t, AAX_CString&) const override
  {
    return Answer<bool>("TextForNormalized limited");
  }
  // TextForNormalized follows the ValueText pattern, the overload with an int32_t length answering
  // with "limited" appended.
  bool TextForNormalized(double, AAX_CString&) const override { return Answer<bool>("TextForNormalized"); }
  bool RequestFromText(const AAX_CString&) override { return Answer<bool>("RequestFromText"); }
  // ValueAsType is chosen by the pointer type alone, so a caller handing an int32_t* reaches
  // "ValueAsType int" and finds that int unchanged afterwards.
  bool ValueAsType(bool*) const override { return Answer<bool>("ValueAsType bool"); }
  bool ValueAsType(int32_t*) const override { return Answer<bool>("ValueAsType int"); }
  bool ValueAsType(float*) const override { return Answer<bool>("ValueAsType float"); }
  bool ValueAsType(double*) const override { return Answer<bool>("ValueAsType double"); }
  bool ValueAsText(AAX_IString*) const override { return Answer<bool>("ValueAsText"); }
  // RequestPlain(2.0) answers "RequestPlain double" and RequestPlain(false) the bool label;
  // RequestFromString and RequestFromText are separated by taking AAX_IString or AAX_CString.
  bool RequestPlain(bool) override { return Answer<bool>("RequestPlain bool"); }
  bool RequestPlain(int32_t) override { return Answer<bool>("RequestPlain int"); }
  bool RequestPlain(float) override { return Answer<bool>("RequestPlain float"); }
  bool RequestPlain(double) override { return Answer<bool>("RequestPlain double"); }
  bool RequestFromString(const AAX_IString&) override { return Answer<bool>("RequestFromString"); }
  void SetKind(int32_t) override { Answer("SetKind"); }
  int32_t Kind() const override { return Answer("Kind"); }
  void SetOrientationFlags(int32_t) override { Answer("SetOrientationFlags"); }
  int32_t OrientationFlags() const override { return Answer("OrientationFlags"); }
  // ReplaceTaper and ReplaceDisplay receive delegates by reference and keep neither a copy nor a
  // pointer to them.
  void ReplaceTaper(const AAX_ITaperDelegateBase&, bool) override { Answer("ReplaceTaper"); }
  void ReplaceDisplay(const AAX_IDisplayDelegateBase&) override { Answer("ReplaceDisplay"); }
  void ApplyNormalized(double) override { Answer("ApplyNormalized"); }

private:
  // Default-constructed and never assigned, so every FullName call returns this same string;
  // Rename and AddShortName leave it untouched.
  AAX_CString mName;
};

// A text crossing the boundary; the two assignments answer with what they take.
class StringProbe final : public AAX_IString, public Answering
{
public:
  // Length and MaxLength come from Answer, not from stored text, since the probe holds none; a
  // caller sizing a copy from them gets Answer's value.
  uint32_t Length() const override { return Answer<uint32_t>("Length"); }
  uint32_t MaxLength() const override { return Answer<uint32_t>("MaxLength"); }
  // Set stores nothing the probe could later hand back from Get, which returns Answer<const char*>
  // rather than a buffer of the probe's own.
  const char* Get() const override { return Answer<const char*>("Get"); }
  void Set(const char*) override { Answer("Set"); }
  // Returning *this lets assignments chain; s = "x" answers "assign text" and yields s for the
  // next use.
  AAX_IString& operator=(const char*) override
  {
    Answer("assign text");
    return *this;
  }
  // Assigning another AAX_IString through an AAX_IString& lands here and answers "assign string";
  // the source is not read, so assigning a probe to itself takes the same path as any other
  // source.
  AAX_IString& operator=(const AAX_IString&) override
  {
    Answer("assign string");
    return *this;
  }
};

} // namespace vtable_slots
