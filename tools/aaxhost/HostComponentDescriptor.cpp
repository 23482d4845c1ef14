/*
 * Registers the plug-in's process procedures by passing each one to Call with a text detail. On
 * success it hands out ids from the counter that all three methods share.
 */
#include "HostComponentDescriptor.h"

#include "AAX_UIDs.h"

namespace aaxhost
{

void* HostComponentDescriptor::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXComponentDescriptorV1 || iid == IID_IAAXComponentDescriptorV2 ||
      iid == IID_IAAXComponentDescriptorV3)
    return static_cast<AAX_IACFComponentDescriptor_V3*>(this);
  return nullptr;
}

AAX_Result HostComponentDescriptor::AddProcessProc_Native(void* proc, IACFUnknown* propertyMap, void* instanceInit,
                                                          void* background, int32_t* procId)
{
  const AAX_Result result = Call(16, std::string(proc ? "proc" : "null") + (propertyMap ? " map" : " null") +
                                       (instanceInit ? " init" : " null") + (background ? " background" : " null"));
  // An id is taken only when Call succeeds and procId is non-null, so failed calls leave no gaps
  // in the numbering.
  if (result == AAX_SUCCESS && procId)
    *procId = mNextProcId++;
  return result;
}

AAX_Result HostComponentDescriptor::AddProcessProc_TI(const char* dllName, const char* procName,
                                                      IACFUnknown* propertyMap, const char*, const char*,
                                                      int32_t* procId)
{
  // The instance-init and background names are not part of the detail.
  const AAX_Result result = Call(17, std::string(dllName ? dllName : "null") + " " + (procName ? procName : "null") +
                                       (propertyMap ? " map" : " null"));
  if (result == AAX_SUCCESS && procId)
    *procId = mNextProcId++;
  return result;
}

AAX_Result HostComponentDescriptor::AddProcessProcs(IACFUnknown* propertyMap, int32_t* procIds, int32_t capacity)
{
  const AAX_Result result = Call(20, std::string(propertyMap ? "map " : "null ") + std::to_string(capacity));
  // Needs room for two entries, one id plus a terminating 0. With capacity 1 or less nothing is
  // written and the counter stays put; a first success gives {1, 0}.
  if (result == AAX_SUCCESS && procIds && capacity > 1)
  {
    procIds[0] = mNextProcId++;
    procIds[1] = 0;
  }
  return result;
}

} // namespace aaxhost
