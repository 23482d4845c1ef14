#pragma once

#include "AAX_IACFViewContainer.h"
#include "HostObject.h"
#include "HostWindow.h"

namespace aaxhost
{

// The host's container of the plug-in's editor view: the native window is the
// host's window when it has one (a size request then resizes it), else a placeholder.
// The host owns the container and ends it itself. Its queries hand out interfaces
// without a reference, and the plug-in is not to release them: a release it makes
// anyway is counted (ExtraReferences drops below 0) and never ends the container.
class HostViewContainer final : public HostObject<AAX_IACFViewContainer_V3>
{
public:
  // A container over window (not owned; null for the placeholder).
  explicit HostViewContainer(Host& host, HostWindow* window = nullptr)
    : HostObject(host, "ViewContainer", 1), mWindow(window)
  {
  }

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override { return Find(iid, out); }
  uint32_t Release() override { return Drop(); }
  void* Interface(const acfIID& iid) override;
  int32_t GetType() override
  {
    Call(3);
    return 1;
  }
  void* GetPtr() override
  {
    Call(4);
    return mWindow ? static_cast<void*>(mWindow->Handle()) : &mPlaceholder;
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
  HostWindow* mWindow;
  int mPlaceholder = 0;
};

} // namespace aaxhost
