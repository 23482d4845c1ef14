#pragma once

#include "AAX_IACFViewContainer.h"
#include "HostObject.h"

namespace aaxhost
{

// The host's container of the plug-in's editor view.
class HostViewContainer final : public HostObject<AAX_IACFViewContainer_V3>
{
public:
  explicit HostViewContainer(Host& host) : HostObject(host, "ViewContainer", 1) {}

  void* Interface(const acfIID& iid) override;
  int32_t GetType() override
  {
    Call(3);
    return 1;
  }
  void* GetPtr() override
  {
    Call(4);
    return &mWindow;
  }
  AAX_Result GetModifiers(uint32_t* modifiers) override;
  AAX_Result SetViewSize(const AAX_Point& size) override;
  AAX_Result HandleParameterMouseDown(AAX_CParamID id, uint32_t) override { return Call(7, id ? id : ""); }
  AAX_Result HandleParameterMouseDrag(AAX_CParamID id, uint32_t) override { return Call(8, id ? id : ""); }
  AAX_Result HandleParameterMouseUp(AAX_CParamID id, uint32_t) override { return Call(9, id ? id : ""); }
  AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID*, uint32_t count, uint32_t) override
  {
    return Call(10, std::to_string(count));
  }
  AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID*, uint32_t count, uint32_t) override
  {
    return Call(11, std::to_string(count));
  }
  AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID*, uint32_t count, uint32_t) override
  {
    return Call(12, std::to_string(count));
  }
  AAX_Result HandleParameterMouseEnter(AAX_CParamID id, uint32_t) override { return Call(13, id ? id : ""); }
  AAX_Result HandleParameterMouseExit(AAX_CParamID id, uint32_t) override { return Call(14, id ? id : ""); }

private:
  int mWindow = 0;
};

} // namespace aaxhost
