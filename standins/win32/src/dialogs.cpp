// The scripts of the modal dialogs.
#include "Dialogs.h"

namespace win32standin::detail {

// Each script is a function-local static, built on first use and shared by every thread; it holds
// the queued answers and the dialogs recorded so far.
Script<int, MessageBoxShown>& MessageBoxScript() {
  static Script<int, MessageBoxShown> script;
  return script;
}

Script<FileDialogAnswer, FileDialogShown>& FileDialogScript() {
  static Script<FileDialogAnswer, FileDialogShown> script;
  return script;
}

Script<std::u16string, FolderDialogShown>& FolderDialogScript() {
  static Script<std::u16string, FolderDialogShown> script;
  return script;
}

Script<ColourDialogAnswer, ColourDialogShown>& ColourDialogScript() {
  static Script<ColourDialogAnswer, ColourDialogShown> script;
  return script;
}

}  // namespace win32standin::detail

namespace win32standin {

// Each queued answer is consumed by a later MessageBoxW call through this same script.
void QueueMessageBoxAnswer(int button) { detail::MessageBoxScript().Queue(button); }

// This hands back the message boxes recorded so far.
std::vector<MessageBoxShown> TakeMessageBoxes() { return detail::MessageBoxScript().Take(); }

void QueueFileDialogAnswer(const FileDialogAnswer& answer) { detail::FileDialogScript().Queue(answer); }

std::vector<FileDialogShown> TakeFileDialogs() { return detail::FileDialogScript().Take(); }

void QueueFolderAnswer(const std::u16string& folder) { detail::FolderDialogScript().Queue(folder); }

std::vector<FolderDialogShown> TakeFolderDialogs() { return detail::FolderDialogScript().Take(); }

void QueueColourAnswer(const ColourDialogAnswer& answer) { detail::ColourDialogScript().Queue(answer); }

std::vector<ColourDialogShown> TakeColourDialogs() { return detail::ColourDialogScript().Take(); }

// All four dialog scripts are cleared here; drag answers and the clipboard are reset by their own
// functions.
void ResetDialogs() {
  detail::MessageBoxScript().Reset();
  detail::FileDialogScript().Reset();
  detail::FolderDialogScript().Reset();
  detail::ColourDialogScript().Reset();
}

}  // namespace win32standin
