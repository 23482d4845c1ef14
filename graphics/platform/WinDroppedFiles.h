#pragma once

// Files dropped on the editor window, handed to the controls.

#include "IGraphics.h"

#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace iplug::igraphics
{

// Hands dropped paths to the controls at a point in editor units: one path to
// IGraphics::OnDrop, several to IGraphics::OnDropMultiple, none to nobody.
void DeliverDroppedPaths(IGraphics& graphics, const std::vector<HeapString>& paths, float x, float y);

// WM_DROPFILES: reads the drop's files (each at most 1024 UTF-16 units and 1024
// UTF-8 bytes), delivers them at the drop point and frees the drop.
void DeliverDroppedFiles(IGraphics& graphics, HDROP drop);

} // namespace iplug::igraphics
