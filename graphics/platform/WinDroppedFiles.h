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

// The whole path of every file of a drop, in UTF-8; files that cannot be read are skipped.
std::vector<HeapString> ReadDroppedPaths(HDROP drop);

// WM_DROPFILES: reads the drop's files, delivers them at the drop point and frees the drop.
void DeliverDroppedFiles(IGraphics& graphics, HDROP drop);

} // namespace iplug::igraphics
