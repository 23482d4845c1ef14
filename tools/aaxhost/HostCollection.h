/*
 * Declares the host's collection object. It turns each collection call into Call with a fixed
 * operation number (3 to 11) and a short text detail built from the arguments.
 */
#pragma once

#include "AAX_IACFCollection.h"
#include "HostObject.h"

namespace aaxhost
{

// The host's description collection; also answers the plug-in definition id.
class HostCollection final : public HostObject<AAX_IACFCollection>
{
public:
  explicit HostCollection(Host& host) : HostObject(host, "Collection", 0) {}

  void* Interface(const acfIID& iid) override;
  // The getters never write through their out-pointers; the detail only says whether one was
  // given, "out" or "null".
  AAX_Result GetEffectCount(int64_t* count) override { return Call(3, Out(count)); }
  AAX_Result GetPackageNameCount(int64_t* count) override { return Call(4, Out(count)); }
  AAX_Result GetPackageVersion(int64_t* version) override { return Call(5, Out(version)); }
  AAX_Result HasManufacturerName(int64_t* present) override { return Call(6, Out(present)); }
  AAX_Result AddEffect(const char* effectId, IACFUnknown* effectDescriptor) override;
  // A null name becomes empty text, and the version goes as decimal text.
  AAX_Result SetManufacturerName(const char* name) override { return Call(8, name ? name : ""); }
  AAX_Result AddPackageName(const char* name) override { return Call(9, name ? name : ""); }
  AAX_Result SetPackageVersion(uint32_t version) override { return Call(10, std::to_string(version)); }
  AAX_Result SetProperties(IACFUnknown* propertyMap) override { return Call(11, propertyMap ? "map" : "null"); }

private:
  static std::string Out(const int64_t* value) { return value ? "out" : "null"; }
};

} // namespace aaxhost
