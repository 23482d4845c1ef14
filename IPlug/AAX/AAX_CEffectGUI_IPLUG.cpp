/*
 * Connects the host's GUI lifecycle to the framework editor. BindPlugin caches the IPlugAAX,
 * AttachEditor opens the editor and gives the graphics object a container adapter, and
 * DetachEditor closes the editor and drops the adapter. Every call goes through Plug(), so nothing
 * reaches a plug-in once the base lets go of its effect parameters.
 */
#include "AAX_CEffectGUI_IPLUG.h"

#include "AAX_Errors.h"
#include "AAX_IACFEffectParameters.h"
#include "IGraphics.h"
#include "IPlugAAX.h"

#include <cstdlib>

namespace iplug
{

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG()
{
  // Detaches only when a container exists, so a GUI that was never attached leaves the editor
  // alone.
  if (GetViewContainer())
    DetachEditor();
}

void AAX_CEffectGUI_IPLUG::BindPlugin()
{
  mPlug = dynamic_cast<IPlugAAX*>(GetEffectParameters());
}

void AAX_CEffectGUI_IPLUG::AttachEditor()
{
  void* window = GetNativeWindow();
  IPlugAAX* plug = Plug();
  if (!window || !plug)
    return;
  if (plug->HasUI())
    plug->OpenEditor(window);
  if (igraphics::IGraphics* graphics = plug->GetGraphics())
  {
    mContainerLink = std::make_unique<AAXViewContainerAdapter>(*GetViewContainer());
    graphics->SetViewContainer(mContainerLink.get());
  }
}

void AAX_CEffectGUI_IPLUG::DetachEditor()
{
  if (IPlugAAX* plug = Plug())
    plug->CloseEditor();
  // The adapter is reset after CloseEditor, so the editor never outlives the container link it was
  // given.
  mContainerLink.reset();
}

AAX_Result AAX_CEffectGUI_IPLUG::GetEditorSize(AAX_Point* size)
{
  if (!size)
    return AAX_ERROR_NULL_ARGUMENT;
  IPlugAAX* plug = Plug();
  if (plug && plug->HasUI())
  {
    size->vert = static_cast<float>(plug->GetEditorHeight());
    size->horz = static_cast<float>(plug->GetEditorWidth());
  }
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI_IPLUG::HighlightControl(AAX_CParamID id, bool highlighted, int32_t colour)
{
  IPlugAAX* plug = Plug();
  igraphics::IGraphics* graphics = plug ? plug->GetGraphics() : nullptr;
  if (!graphics)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  // Identifier "3" gives index 2. A null id, "0" or text without leading digits gives -1, which
  // succeeds without highlighting anything.
  const long index = id ? std::strtol(id, nullptr, 10) - 1 : -1;
  if (index == -1)
    return AAX_SUCCESS;
  // A number that names no parameter would reach the controls as an index of none.
  if (index < 0 || index >= plug->NParams())
    return AAX_ERROR_INVALID_PARAMETER_ID;
  graphics->SetParameterHighlight(static_cast<int>(index), highlighted, colour);
  return AAX_SUCCESS;
}

} // namespace iplug
