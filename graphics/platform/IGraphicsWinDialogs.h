/*
 * Implements IGraphicsWin's modal dialogs, clipboard writes, shell calls and outgoing file drag.
 * The dialogs release the mouse capture before or after they run, so the press that opened one
 * leaves no control captured. The file and colour dialogs need an open window as owner. The
 * message box finds its own owner among the host's windows and caches it in mMessageBoxOwner.
 * Directory browsing and dragging bracket their work with OleInitialize and undo it only when that
 * call succeeded.
 */
#pragma once

// The dialog, clipboard, shell and drag-and-drop half of IGraphicsWin. Included by IGraphicsWin.h.

#include "DragAndDropHelpers.h"
#include "FileListBlock.h"
#include "TextConversion.h"
#include "WinChosenFolder.h"
#include "WinClipboard.h"
#include "WinColourChooser.h"
#include "WinFileFilter.h"
#include "WinMessageBoxOwner.h"
#include "WinShell.h"

#include <commdlg.h>
#include <ole2.h>
#include <processthreadsapi.h>
#include <shlobj.h>

#include <cstring>
#include <string>

namespace iplug::igraphics
{

template <class Backend>
int IGraphicsWin<Backend>::ShowMessageBox(const char* text, const char* caption, int type,
                                          std::function<void(int)> completion)
{
  // Releasing the capture first means no control stays captured while the modal box runs its own
  // message loop.
  this->ReleaseMouseCapture();
  // An owner that has gone (the host closed its window) is looked for again.
  if (mMessageBoxOwner && !IsWindow(mMessageBoxOwner))
    mMessageBoxOwner = nullptr;
  if (!mMessageBoxOwner)
  {
    // With a live parent, the owner is the parent's top-level window found by the owner class
    // name. Without one, it is a window of that class in this process, looked up only when a class
    // name is known. A null result leaves the box unowned.
    if (mParent && IsWindow(mParent))
      mMessageBoxOwner = FindTopLevelOwner(mParent, mOwnerClassName);
    else if (mOwnerClassName.GetLength() > 0)
    {
      mProcessId = GetCurrentProcessId();
      mMessageBoxOwner = FindProcessWindowOfClass(mProcessId, mOwnerClassName.Get());
    }
  }
  const HeapBuffer text16 = Utf8ToUtf16Buffer(text);
  const HeapBuffer caption16 = Utf8ToUtf16Buffer(caption);
  // The type bits pass straight through as MB_* flags. The result is the ID of the pressed button,
  // and the completion gets the same value synchronously.
  const int result = MessageBoxW(mMessageBoxOwner, Utf16Text(text16), Utf16Text(caption16), static_cast<UINT>(type));
  if (completion)
    completion(result);
  return result;
}

template <class Backend>
void IGraphicsWin<Backend>::PromptForFile(HeapString& fileName, HeapString& path, int action, const char* ext,
                                          std::function<void(const HeapString&, const HeapString&)> completion)
{
  if (!mWindow)
  {
    fileName.Set("");
    return;
  }
  // nMaxFile is set one short of the array, so the last unit always stays zero.
  constexpr size_t kFileUnits = 260;
  char16_t file[kFileUnits] = {};
  const HeapBuffer name = Utf8ToUtf16Buffer(fileName.Get());
  // A name that does not fit in 259 units is dropped, and the dialog starts with an empty name.
  // For example, a 520-byte buffer exceeds the 518-byte limit.
  if (static_cast<size_t>(name.GetSize()) <= (kFileUnits - 1) * sizeof(char16_t))
    std::memcpy(file, name.Get(), static_cast<size_t>(name.GetSize()));
  const HeapBuffer directory = Utf8ToUtf16Buffer(path.Get());
  const WinFileFilter filter(ext);

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = mWindow;
  // Empty filter or default-extension strings become null, so the dialog shows no filter list and
  // appends no extension.
  ofn.lpstrFilter = filter.filter.empty() ? nullptr : filter.filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = kFileUnits - 1;
  ofn.lpstrInitialDir = Utf16Text(directory);
  ofn.lpstrDefExt = filter.defaultExtension.empty() ? nullptr : filter.defaultExtension.c_str();
  BOOL chosen = FALSE;
  // Action 1 saves and asks before overwriting; any other value opens and requires the file to
  // exist.
  if (action == 1)
  {
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    chosen = GetSaveFileNameW(&ofn);
  }
  else
  {
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    chosen = GetOpenFileNameW(&ofn);
  }
  // On success, file holds the full chosen path: fileName gets it whole and ChosenFolder sets path
  // from it. On cancel, fileName is emptied and path is left as it was.
  if (chosen)
  {
    Utf16ToUtf8String(fileName, file);
    ChosenFolder(file, path);
  }
  else
    fileName.Set("");
  // The completion runs before the capture is released, with the same strings the caller's
  // references now hold.
  if (completion)
    completion(fileName, path);
  this->ReleaseMouseCapture();
}

template <class Backend>
void IGraphicsWin<Backend>::PromptForDirectory(HeapString& dir,
                                               std::function<void(const HeapString&, const HeapString&)> completion)
{
  // S_FALSE also counts as success here, so every successful OleInitialize is balanced by the
  // OleUninitialize below.
  const bool ole = SUCCEEDED(OleInitialize(nullptr));
  BROWSEINFOW browse{};
  browse.hwndOwner = mWindow;
  browse.lpszTitle = u"Choose a Directory";
  browse.ulFlags = BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
  // dir is emptied up front, so a cancelled or unresolvable choice reports an empty string.
  dir.Set("");
  if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&browse))
  {
    char16_t folder[MAX_PATH] = {};
    // Folders without a file-system path fail here and leave dir empty. A real folder gets a
    // trailing backslash, e.g. C:\Music becomes C:\Music\.
    if (SHGetPathFromIDListW(list, folder))
    {
      Utf16ToUtf8String(dir, folder);
      const std::string withSeparator = std::string(dir.Get()) + "\\";
      dir.Set(withSeparator.c_str());
    }
    // The item list is freed whether or not it yielded a path.
    CoTaskMemFree(list);
  }
  if (completion)
    completion(HeapString(), dir);
  this->ReleaseMouseCapture();
  if (ole)
    OleUninitialize();
}

template <class Backend>
bool IGraphicsWin<Backend>::PromptForColour(Colour& colour, const char* prompt,
                                            std::function<void(const Colour&)> completion)
{
  // The capture is released even when there is no window and the call returns false.
  this->ReleaseMouseCapture();
  if (!mWindow)
    return false;
  const HeapBuffer title = Utf8ToUtf16Buffer(prompt);
  CHOOSECOLORW chooser{};
  chooser.lStructSize = sizeof(chooser);
  chooser.hwndOwner = mWindow;
  // The chooser starts at the current colour. Alpha is not passed and is left untouched on return.
  chooser.rgbResult = RGB(colour.R, colour.G, colour.B);
  chooser.lpCustColors = CustomColours();
  chooser.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_SOLIDCOLOR | CC_ANYCOLOR;
  // A non-empty prompt reaches the hook through lCustData, pointing into title, which outlives the
  // modal call. A null or empty prompt passes 0.
  chooser.lCustData = prompt && *prompt ? reinterpret_cast<LPARAM>(Utf16Text(title)) : 0;
  chooser.lpfnHook = ColourChooserHookProc;
  // Cancel returns false without calling the completion and leaves colour unchanged.
  if (!ChooseColorW(&chooser))
    return false;
  colour.R = GetRValue(chooser.rgbResult);
  colour.G = GetGValue(chooser.rgbResult);
  colour.B = GetBValue(chooser.rgbResult);
  if (completion)
    completion(colour);
  return true;
}

template <class Backend>
bool IGraphicsWin<Backend>::OpenURL(const char* url, const char* msgWindowTitle, const char* confirmMsg,
                                    const char* errMsgOnFailure)
{
  return WinShell::OpenURL(mWindow, url, msgWindowTitle, confirmMsg, errMsgOnFailure);
}

template <class Backend>
bool IGraphicsWin<Backend>::RevealPath(HeapString& path, bool select)
{
  return WinShell::RevealPath(path.Get(), select);
}

template <class Backend>
bool IGraphicsWin<Backend>::ReadClipboardText(HeapString& text)
{
  return WinClipboard::ReadText(text);
}

template <class Backend>
bool IGraphicsWin<Backend>::WriteClipboardText(const char* text)
{
  // Without its own window the editor cannot own the clipboard, so it leaves it alone.
  return mWindow && WinClipboard::WriteText(mWindow, text);
}

template <class Backend>
bool IGraphicsWin<Backend>::WriteClipboardFilePath(const char* path)
{
  // Same rule as for text: with no window there is no clipboard write.
  return mWindow && WinClipboard::WriteFilePath(mWindow, path);
}

template <class Backend>
bool IGraphicsWin<Backend>::StartFileDrag(const char* path, const Rect&)
{
  // The same balanced OLE bracket as for directory browsing, since DoDragDrop needs OLE on this
  // thread.
  const bool ole = SUCCEEDED(OleInitialize(nullptr));
  FORMATETC format = kFileListFormat;
  // Both helpers are released right after the modal DoDragDrop returns. Only copy is offered as an
  // effect.
  auto* data = new DragAndDropHelpers::DataObject(&format, path);
  auto* source = new DragAndDropHelpers::DropSource();
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT result = DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
  data->Release();
  source->Release();
  if (ole)
    OleUninitialize();
  this->ReleaseMouseCapture();
  // A cancelled drag also returns a success code (DRAGDROP_S_CANCEL), so drops and cancels both
  // give true; effect is not inspected.
  return SUCCEEDED(result);
}

} // namespace iplug::igraphics
