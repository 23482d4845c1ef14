#pragma once

#include "AAX_CEffectGUI.h"
#include "AAXViewContainerAdapter.h"

#include <memory>

namespace iplug
{

class IPlugAAX;

// The plug-in's AAX GUI object: finds the IPlugAAX behind the instance's effect
// parameters, opens the framework's editor in the host's view container, closes
// it, reports its size and passes the host's highlights to the controls. A GUI
// object without effect parameters, or whose effect parameters are not an IPlugAAX,
// has no plug-in and does nothing.
class AAX_CEffectGUI_IPLUG final : public AAX_CEffectGUI
{
public:
  AAX_CEffectGUI_IPLUG() = default;
  // Closes an editor still open in a view container.
  ~AAX_CEffectGUI_IPLUG() override;

  // The stored editor size, height first, when the plug-in has an editor; the point
  // is left as it was otherwise. -20044 for a null point.
  AAX_Result GetEditorSize(AAX_Point* size) override;
  // Highlights the controls of the parameter the identifier names ("3" is framework
  // parameter 2); an identifier without a number highlights nothing. -20001 while no
  // editor is open or for a number that names no parameter.
  AAX_Result HighlightControl(AAX_CParamID id, bool highlighted, int32_t colour) override;

  // The bound plug-in, or null.
  IPlugAAX* Plugin() const { return Plug(); }

protected:
  // The plug-in becomes the effect parameters' IPlugAAX, or null.
  void BindPlugin() override;
  // Opens the editor in the container's window and hands the graphics object the container.
  void AttachEditor() override;
  // Closes the editor.
  void DetachEditor() override;

private:
  // The plug-in found by BindPlugin while the base still holds the effect parameters it
  // was found behind, else null: once the base lets go (uninitialised, or initialised
  // again without success) the host may end that instance.
  IPlugAAX* Plug() const { return GetEffectParameters() ? mPlug : nullptr; }

  IPlugAAX* mPlug = nullptr;
  std::unique_ptr<AAXViewContainerAdapter> mContainerLink;
};

} // namespace iplug
