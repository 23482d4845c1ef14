/*
 * Wraps a host component descriptor, created through the host's factory, together with whichever
 * of versions 2 and 3 the host also supports. Field and data calls forward to version 1, and DMA
 * to version 2. Property maps are made on the host object and owned here, so maps handed to the
 * host stay valid as long as this descriptor does. Adding process procedures uses version 3's
 * single call when it exists. Otherwise the procedures named in the map are added one at a time
 * through version 1, with a copy of the map when a buffer-length property must be dropped.
 */
#include "AAX_VComponentDescriptor.h"

#include "AAX_Errors.h"
#include "AAX_Trace.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"
#include "AAX_VPropertyMap.h"

using namespace AAX::InterfaceRefs;

namespace
{

// Property ids read when the procedures are added one by one.
constexpr AAX_EProperty kPlugInIdNative = 13;
constexpr AAX_EProperty kPlugInIdAudioSuite = 14;
constexpr AAX_EProperty kPlugInIdTI = 15;
constexpr AAX_EProperty kNativeProcessProc = 36;
constexpr AAX_EProperty kNativeInstanceInitProc = 37;
constexpr AAX_EProperty kNativeBackgroundProc = 38;
constexpr AAX_EProperty kTIDLLFileName = 39;
constexpr AAX_EProperty kTIProcessProc = 40;
constexpr AAX_EProperty kTIInstanceInitProc = 41;
constexpr AAX_EProperty kTIBackgroundProc = 42;
constexpr AAX_EProperty kNativeAudioBufferLength = 54;
// The id range a property-map copy walks.
constexpr AAX_EProperty kFirstCopiedProperty = 10;
constexpr AAX_EProperty kLastCopiedProperty = 401;

// A null map is passed to the host as a null interface.
IACFUnknown* NewestOf(AAX_IPropertyMap* map) { return map ? map->GetNewestInterface() : nullptr; }

} // namespace

AAX_VComponentDescriptor::AAX_VComponentDescriptor(IACFUnknown* host)
{
  AAX_IACFComponentFactory* factory = QueryFactory(host);
  mHost = host;
  if (mHost)
    mHost->AddRef();
  // Versions 2 and 3 are queried from the newly created descriptor object, not from the host.
  CreateRef(factory, CLSID_AAXComponentDescriptor, IID_IAAXComponentDescriptorV1, mV1);
  QueryRef(mV1, IID_IAAXComponentDescriptorV2, mV2);
  QueryRef(mV1, IID_IAAXComponentDescriptorV3, mV3);
  ReleaseRef(factory);
}

AAX_VComponentDescriptor::~AAX_VComponentDescriptor()
{
  mPropertyMaps.clear();
  ReleaseRef(mV3);
  ReleaseRef(mV2);
  ReleaseRef(mV1);
  ReleaseRef(mHost);
}

AAX_Result AAX_VComponentDescriptor::Clear(int64_t* reserved)
{
  return mV1 ? mV1->Clear(reserved) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioInput(AAX_CFieldIndex field)
{
  return mV1 ? mV1->AddAudioIn(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioOutput(AAX_CFieldIndex field)
{
  return mV1 ? mV1->AddAudioOut(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddBufferLength(AAX_CFieldIndex field)
{
  return mV1 ? mV1->AddAudioBufferLength(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSampleRate(int64_t* value)
{
  return mV1 ? mV1->AddSampleRate(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddContextField(AAX_CFieldIndex field)
{
  return mV1 ? mV1->AddClock(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSideChainInput(AAX_CFieldIndex field)
{
  return mV1 ? mV1->AddSideChainIn(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddDataPort(AAX_CFieldIndex field, uint32_t size, int32_t buffered)
{
  return mV1 ? mV1->AddDataInPort(field, size, buffered) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem(AAX_CFieldIndex field, int32_t stemFormat, const char* name)
{
  return mV1 ? mV1->AddAuxOutputStem(field, stemFormat, name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, int32_t size, uint32_t options)
{
  return mV1 ? mV1->AddPrivateData(field, size, options) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddDmaInstance(int64_t* value)
{
  // DMA is absent from version 1, so a host without version 2 gets unimplemented rather than
  // missing object.
  return mV2 ? mV2->AddDmaInstance(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VComponentDescriptor::AddTemporaryData(int64_t* value)
{
  return mV1 ? mV1->AddTemporaryData(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddMeters(AAX_CFieldIndex field, const AAX_CTypeID* meterIds, uint32_t count)
{
  return mV1 ? mV1->AddMeters(field, meterIds, count) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddMidiNode(AAX_CFieldIndex field, int32_t nodeType, const char* name,
                                                 uint32_t channelMask)
{
  return mV1 ? mV1->AddMIDINode(field, nodeType, name, channelMask) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddReservedField(int64_t* value)
{
  return mV1 ? mV1->AddReservedField(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VComponentDescriptor::CreatePropertyMap()
{
  auto map = AAX_VPropertyMap::Create(mHost);
  if (!map)
    return nullptr;
  mPropertyMaps.push_back(std::move(map));
  return mPropertyMaps.back().get();
}

AAX_IPropertyMap* AAX_VComponentDescriptor::DuplicatePropertyMap(AAX_IPropertyMap* source)
{
  AAX_IPropertyMap* copy = CreatePropertyMap();
  // Without a source, the new map is returned empty; a null copy means there was no component
  // factory.
  if (!copy || !source)
    return copy;
  // Walks all 392 ids from 10 to 401. A numeric value is checked first, so it is taken over a
  // pointer stored under the same id, and ids with neither are skipped.
  for (AAX_EProperty id = kFirstCopiedProperty; id <= kLastCopiedProperty; ++id)
  {
    AAX_CPropertyValue value = 0;
    const void* pointer = nullptr;
    if (source->GetProperty(id, &value))
      copy->AddProperty(id, value);
    else if (source->GetPointer(id, &pointer))
      copy->AddPointer(id, pointer);
  }
  return copy;
}

AAX_Result AAX_VComponentDescriptor::AddNativeProcessProc(void* proc, AAX_IPropertyMap* properties,
                                                          void* instanceInit, void* background, int32_t* procId)
{
  return mV1 ? mV1->AddProcessProc_Native(proc, NewestOf(properties), instanceInit, background, procId)
             : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddTIProcessProc(const char* dllName, const char* procName,
                                                      AAX_IPropertyMap* properties, const char* instanceInit,
                                                      const char* background, int32_t* procId)
{
  return mV1 ? mV1->AddProcessProc_TI(dllName, procName, NewestOf(properties), instanceInit, background, procId)
             : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddProcessProcs(AAX_IPropertyMap* properties, int32_t* procIds, int32_t capacity)
{
  // Version 3 takes the whole map, even a null one, in a single call.
  if (mV3)
    return mV3->AddProcessProcs(NewestOf(properties), procIds, capacity);
  // The one-by-one path reads entries from the map, so it needs one.
  if (mV1 && properties)
    return ManuallyAddProcessProcs(properties, procIds, capacity);
  return AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::ManuallyAddProcessProcs(AAX_IPropertyMap* properties, int32_t* procIds,
                                                             int32_t capacity)
{
  AAX_Result result = AAX_SUCCESS;
  std::vector<int32_t> ids;
  AAX_CPropertyValue value = 0;
  // Only whether each plug-in id is present matters; the shared value is overwritten and never
  // used.
  const bool native = properties->GetProperty(kPlugInIdNative, &value);
  const bool audioSuite = properties->GetProperty(kPlugInIdAudioSuite, &value);
  const bool ti = properties->GetProperty(kPlugInIdTI, &value);

  // Native and AudioSuite ids share one native procedure set, so either one adds it once.
  if (native || audioSuite)
  {
    const void* processProc = nullptr;
    const void* initProc = nullptr;
    const void* backgroundProc = nullptr;
    // A missing process procedure is only traced, and the host is still called with a null
    // pointer.
    if (!properties->GetPointer(kNativeProcessProc, &processProc))
      HostTrace(kAAX_Trace_Priority_High, "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for "
                                          "AAX_eProperty_NativeProcessProc");
    properties->GetPointer(kNativeInstanceInitProc, &initProc);
    properties->GetPointer(kNativeBackgroundProc, &backgroundProc);

    AAX_IPropertyMap* used = properties;
    AAX_CPropertyValue bufferLength = 0;
    // When the map carries a buffer length, a copy without that property is sent instead and the
    // caller's map stays unchanged. The copy belongs to this descriptor, so it outlives the call.
    if (properties->GetProperty(kNativeAudioBufferLength, &bufferLength))
    {
      AAX_IPropertyMap* copy = DuplicatePropertyMap(properties);
      // A copy without a host interface is of no use to the host, so the original map is kept.
      if (copy && copy->GetNewestInterface())
      {
        // A failed read-back or removal is reported as an assertion. Only a successful read
        // switches to the copy, even if the removal then fails.
        if (!copy->GetProperty(kNativeAudioBufferLength, &bufferLength))
          HostAssert(__FILE__, 86, "0 != gotPropertySuccess", 1);
        else
        {
          if (copy->RemoveProperty(kNativeAudioBufferLength) != AAX_SUCCESS)
            HostAssert(__FILE__, 90, "AAX_SUCCESS == removeNativeAudioBufferLengthResult", 1);
          used = copy;
        }
      }
    }
    int32_t id = 0;
    result = AddNativeProcessProc(const_cast<void*>(processProc), used, const_cast<void*>(initProc),
                                  const_cast<void*>(backgroundProc), &id);
    // A failure returns at once, leaving procIds untouched and skipping any TI procedures.
    if (result != AAX_SUCCESS)
      return result;
    ids.push_back(id);
  }

  // TI procedures get the original map, buffer length included.
  if (ti)
  {
    const void* dllName = nullptr;
    const void* processProc = nullptr;
    const void* initProc = nullptr;
    const void* backgroundProc = nullptr;
    // A missing DLL name or process procedure is traced and passed on as null.
    if (!properties->GetPointer(kTIDLLFileName, &dllName))
      HostTrace(kAAX_Trace_Priority_High,
                "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIDLLFileName");
    if (!properties->GetPointer(kTIProcessProc, &processProc))
      HostTrace(kAAX_Trace_Priority_High,
                "AAX_VComponentDescriptor: ManuallyAddProcessProcs() - no value found for AAX_eProperty_TIProcessProc");
    properties->GetPointer(kTIInstanceInitProc, &initProc);
    properties->GetPointer(kTIBackgroundProc, &backgroundProc);
    int32_t id = 0;
    // The TI entries are stored as untyped pointers and are read here as C strings.
    result = AddTIProcessProc(static_cast<const char*>(dllName), static_cast<const char*>(processProc), properties,
                              static_cast<const char*>(initProc), static_cast<const char*>(backgroundProc), &id);
    if (result != AAX_SUCCESS)
      return result;
    ids.push_back(id);
  }

  // A null array skips the copy and keeps the success result.
  if (procIds)
  {
    // The ids are followed by a terminating 0, so capacity must be larger than the count. With a
    // native id and a TI id, capacity 3 receives id, id, 0, while capacity 2 gets an overflow
    // error and nothing is written.
    if (static_cast<int64_t>(ids.size()) < capacity)
    {
      for (size_t i = 0; i < ids.size(); ++i)
        procIds[i] = ids[i];
      procIds[ids.size()] = 0;
    }
    else
      result = AAX_ERROR_ARGUMENT_BUFFER_OVERFLOW;
  }
  return result;
}
