// The scripts of the modal dialogs, one per kind.
#pragma once

#include <string>

#include "Script.h"
#include "win32_standin.h"

namespace win32standin::detail {

// Message boxes: the buttons to press.
Script<int, MessageBoxShown>& MessageBoxScript();
// Open and save choosers: the picks.
Script<FileDialogAnswer, FileDialogShown>& FileDialogScript();
// Folder choosers: the folders (empty: cancel).
Script<std::u16string, FolderDialogShown>& FolderDialogScript();
// Colour choosers: the colours.
Script<ColourDialogAnswer, ColourDialogShown>& ColourDialogScript();

}  // namespace win32standin::detail
