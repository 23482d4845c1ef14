/*
 * Builds the editor's Windows window drawing through Skia, as a heap object made with new and
 * handed back to the caller.
 */
#include "EditorWindow.h"

#include "backend/IGraphicsSkia.h"
#include "platform/IGraphicsWin.h"

namespace varnook
{

iplug::igraphics::IGraphics* MakeEditorWindow(iplug::igraphics::IGEditorDelegate& delegate, int width, int height,
                                              int fps, float scale)
{
  using namespace iplug::igraphics;
  return new IGraphicsWin<IGraphicsSkia>(delegate, width, height, fps, scale);
}

} // namespace varnook
