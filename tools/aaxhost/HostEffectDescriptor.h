/*
 * Records each call the plug-in makes while describing an effect and returns the host's configured
 * result for that call, storing nothing itself. Each method turns its arguments into a short
 * detail text for the log: pointers become a present-or-null word, and numbers become decimal
 * text.
 */
#pragma once

#include "AAX_IACFEffectDescriptor.h"
#include "HostObject.h"

namespace aaxhost
{

// The host's descriptor of one effect.
class HostEffectDescriptor final : public HostObject<AAX_IACFEffectDescriptor_V2>
{
public:
  // The host holds none of its references (hostHeld 0), so the count starts at 1 and the last
  // Release deletes it.
  explicit HostEffectDescriptor(Host& host) : HostObject(host, "EffectDescriptor", 0) {}

  void* Interface(const acfIID& iid) override;
  AAX_Result AddComponent(IACFUnknown* componentDescriptor) override
  {
    return Call(3, componentDescriptor ? "component" : "null");
  }
  AAX_Result AddName(const char* name) override { return Call(4, name ? name : ""); }
  AAX_Result AddCategory(uint32_t category) override { return Call(5, std::to_string(category)); }
  AAX_Result AddCategoryBypassParameter(int64_t*) override { return Call(6); }
  AAX_Result AddProcPtr(void* procPtr, int32_t procId) override
  {
    // Example: procId 2 with a non-null pointer logs "proc 2".
    return Call(7, std::string(procPtr ? "proc " : "null ") + std::to_string(procId));
  }
  AAX_Result SetProperties(IACFUnknown* propertyMap) override { return Call(8, propertyMap ? "map" : "null"); }
  AAX_Result AddResourceInfo(int64_t*) override { return Call(9); }
  AAX_Result AddMeterDescription(AAX_CTypeID id, const char* name, IACFUnknown* propertyMap) override
  {
    // Example: id 7, name "In" and no map log "7 In null".
    return Call(10, std::to_string(id) + " " + (name ? name : "") + (propertyMap ? " map" : " null"));
  }
  AAX_Result AddControlMIDINode(int64_t*) override { return Call(11); }
};

} // namespace aaxhost
