#pragma once

#include <functional>

namespace iplug::igraphics
{
class IGEditorDelegate;
class IGraphics;
}

namespace varnook
{

// Makes the editor's graphics object for a delegate: width x height editor
// units, frames per second and draw scale.
using EditorGraphicsFactory =
  std::function<iplug::igraphics::IGraphics*(iplug::igraphics::IGEditorDelegate& delegate, int width, int height,
                                             int fps, float scale)>;

// The deliverables' graphics object: the platform's editor window over the
// drawing backend.
iplug::igraphics::IGraphics* MakeEditorWindow(iplug::igraphics::IGEditorDelegate& delegate, int width, int height,
                                              int fps, float scale);

} // namespace varnook
