// comdlg32's open and save choosers: scripted picks, checked against the file
// system as the chooser checks them (missing files, missing folders, files to
// overwrite), with a record of what each chooser was shown.
#include <commdlg.h>
#include <windows.h>

#include <string>

#include "Dialogs.h"
#include "Paths.h"
#include "win32_standin.h"

namespace {

using win32standin::FileDialogShown;

// The filter's texts up to the empty text that ends it.
std::vector<std::u16string> FilterTexts(LPCWSTR filter) {
  std::vector<std::u16string> texts;
  for (LPCWSTR p = filter; p && *p; p += texts.back().size() + 1) texts.emplace_back(p);
  return texts;
}

std::size_t NameStart(const std::u16string& path) {
  const std::size_t slash = path.find_last_of(u"\\/");
  return slash == std::u16string::npos ? 0 : slash + 1;
}

// The user's pick with the default extension added when the name has none.
std::u16string WithExtension(std::u16string path, LPCWSTR defaultExtension) {
  if (defaultExtension && *defaultExtension && path.find(u'.', NameStart(path)) == std::u16string::npos)
    path += u"." + std::u16string(defaultExtension);
  return path;
}

BOOL RunChooser(LPOPENFILENAMEW ofn, bool save) {
  using namespace win32standin::detail;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FileDialogShown shown;
  shown.save = save;
  shown.owner = ofn->hwndOwner;
  shown.filter = FilterTexts(ofn->lpstrFilter);
  shown.initialFile = ofn->lpstrFile ? ofn->lpstrFile : u"";
  shown.maxFile = ofn->nMaxFile;
  shown.initialDir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : u"";
  shown.defaultExtension = ofn->lpstrDefExt ? ofn->lpstrDefExt : u"";
  shown.flags = ofn->Flags;
  while (const auto answer = FileDialogScript().Next()) {
    if (!answer->ok) break;
    const std::u16string path = WithExtension(answer->path, ofn->lpstrDefExt);
    const std::size_t nameStart = NameStart(path);
    const std::u16string folder = path.substr(0, nameStart);
    const bool folderMissing = (ofn->Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.empty() &&
                               !FolderExists(folder.c_str());
    if (folderMissing || ((ofn->Flags & OFN_FILEMUSTEXIST) && !PathExists(path.c_str()))) {
      shown.refused.push_back(path);
      continue;
    }
    if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && PathExists(path.c_str())) {
      shown.overwriteQuestions.push_back(path);
      if (!answer->overwrite) continue;
    }
    // A path that does not fit the caller's buffer fails the chooser.
    if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile) break;
    path.copy(ofn->lpstrFile, path.size());
    ofn->lpstrFile[path.size()] = 0;
    const std::size_t dot = path.find_last_of(u'.');
    ofn->nFileOffset = static_cast<WORD>(nameStart);
    ofn->nFileExtension = static_cast<WORD>(dot == std::u16string::npos || dot < nameStart ? path.size() : dot + 1);
    shown.ok = true;
    break;
  }
  const BOOL ok = shown.ok ? TRUE : FALSE;
  FileDialogScript().Record(std::move(shown));
  return ok;
}

}  // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW lpofn) { return RunChooser(lpofn, false); }

BOOL GetSaveFileNameW(LPOPENFILENAMEW lpofn) { return RunChooser(lpofn, true); }
