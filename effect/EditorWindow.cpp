#include "EditorWindow.h"

#include "IGraphics.h"

namespace varnook
{

iplug::igraphics::IGraphics* MakeEditorWindow(iplug::igraphics::IGEditorDelegate&, int, int, int, float)
{
  // This build has no platform editor window (IGraphicsWin over IGraphicsSkia):
  // the delegate then opens no editor.
  return nullptr;
}

} // namespace varnook
