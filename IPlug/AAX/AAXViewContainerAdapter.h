#pragma once

#include "IPlugAAXView_Interface.h"

class AAX_IViewContainer;

namespace iplug
{

// The editor's view of the AAX host's view container: forwards the modifier
// keys, the host's first refusal of a click and the view size to the library's
// wrapper of the container, which the GUI object owns and keeps alive for as
// long as the editor holds this adapter.
class AAXViewContainerAdapter final : public IPlugAAXViewContainer
{
public:
  // An adapter over a container (not owned).
  explicit AAXViewContainerAdapter(AAX_IViewContainer& container) : mContainer(container) {}

  // The host's modifier bits.
  int32_t GetModifiers(uint32_t* modifiers) override;
  // Offers a click on a parameter to the host; 0 means the host took it.
  int32_t HandleParameterMouseDown(const char* paramID, uint32_t modifiers) override;
  // Asks the host for a new view size, height first.
  int32_t RequestViewSize(float height, float width) override;

private:
  AAX_IViewContainer& mContainer;
};

} // namespace iplug
