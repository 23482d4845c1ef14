// The modal dialogs: message boxes, file, folder and colour choosers, with
// scripted answers and records of what they showed.
#include <commdlg.h>
#include <objidl.h>
#include <shlobj.h>
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

using namespace win32standin;

// Windows' x64 layouts.
static_assert(sizeof(OPENFILENAMEW) == 152);
// These checks pin the offsets of the fields the tests fill, so the build stops if the declared
// structures drift from that layout.
static_assert(offsetof(OPENFILENAMEW, lpstrFile) == 48 && offsetof(OPENFILENAMEW, lpstrInitialDir) == 80);
static_assert(offsetof(OPENFILENAMEW, Flags) == 96 && offsetof(OPENFILENAMEW, lpstrDefExt) == 104);
static_assert(offsetof(OPENFILENAMEW, FlagsEx) == 148);
static_assert(sizeof(CHOOSECOLORW) == 72);
static_assert(offsetof(CHOOSECOLORW, lpCustColors) == 32 && offsetof(CHOOSECOLORW, lCustData) == 48);
static_assert(offsetof(CHOOSECOLORW, lpfnHook) == 56);
// DROPFILES heads the blocks that carry dropped-file lists. fWide at offset 16 marks UTF-16 names.
static_assert(sizeof(DROPFILES) == 20);
static_assert(offsetof(DROPFILES, fNC) == 12 && offsetof(DROPFILES, fWide) == 16);
static_assert(sizeof(DVTARGETDEVICE) == 16);

// Each test starts with empty dialog scripts and records and a fresh temporary folder holding
// old.wav. The file choosers check picks against that file, while new.wav and the folder none are
// absent.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDialogs();
    std::string pattern = (std::filesystem::temp_directory_path() / "win32-dialogs-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX of the writable buffer in place, so the pattern string itself
    // becomes the folder's name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mRoot = pattern;
    std::ofstream(mRoot / "old.wav") << "x";
  }
  void TearDown() override {
    ResetDialogs();
    std::filesystem::remove_all(mRoot);
  }
  // The Windows form of a path under the test folder.
  std::u16string Win(const std::string& name) const {
    // The slashes become backslashes, and each byte then becomes one UTF-16 unit.
    std::string path = (mRoot / name).string();
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return std::u16string(path.begin(), path.end());
  }
  // Runs a chooser over a 260-unit buffer; answers its result and the buffer's text.
  std::pair<BOOL, std::u16string> Choose(bool save, DWORD flags, LPCWSTR defaultExtension = nullptr,
                                         DWORD maxFile = 259) {
    // nMaxFile defaults to 259 while the buffer holds 260 zeroed units, so the last unit is left
    // for a terminator.
    WCHAR file[260] = {};
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.lpstrFile = file;
    ofn.nMaxFile = maxFile;
    ofn.Flags = flags;
    ofn.lpstrDefExt = defaultExtension;
    const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (ok) {
      // nFileOffset must point just past the last backslash. For C:\Dir\a.wav that is 7, the index
      // of 'a'.
      EXPECT_EQ(ofn.nFileOffset, std::u16string(file).find_last_of(u'\\') + 1);
    }
    return {ok, file};
  }
  std::filesystem::path mRoot;
};

TEST_F(DialogsTest, MessageBoxesAnswerTheScriptOrAsIfClosed) {
  const struct {
    UINT type;
    int closed;
  } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL},
               {MB_ABORTRETRYIGNORE, IDABORT}, {MB_RETRYCANCEL, IDCANCEL}};
  // With no script, each box answers as if closed. That gives IDCANCEL where there is a Cancel
  // button, otherwise IDNO, IDABORT or IDOK.
  for (const auto& c : cases) EXPECT_EQ(MessageBoxW(nullptr, u"t", nullptr, c.type), c.closed) << c.type;
  QueueMessageBoxAnswer(IDYES);
  EXPECT_EQ(MessageBoxW(reinterpret_cast<HWND>(8), u"Sure?", u"Title", MB_YESNO | MB_ICONQUESTION), IDYES);
  const auto shown = TakeMessageBoxes();
  ASSERT_EQ(shown.size(), 7u);
  // The null caption was recorded as u"Error".
  EXPECT_EQ(shown[0].caption, u"Error");
  EXPECT_EQ(shown[6].owner, reinterpret_cast<HWND>(8));
  EXPECT_EQ(shown[6].text, u"Sure?");
  EXPECT_EQ(shown[6].caption, u"Title");
  EXPECT_EQ(shown[6].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(shown[6].answer, IDYES);
  // Taking the records empties them.
  EXPECT_TRUE(TakeMessageBoxes().empty());
}

TEST_F(DialogsTest, FileChoosersCheckPicksAgainstTheDisk) {
  struct Case {
    const char* name;
    bool save;
    DWORD flags;
    std::vector<FileDialogAnswer> picks;
    BOOL ok;
    std::u16string file;
    std::vector<std::u16string> refused;
    std::vector<std::u16string> asked;
  };
  // In "open missing" the first pick is refused because the file is absent, and the chooser takes
  // the next queued pick. In "missing folder" nothing follows the refused pick, so the result is
  // FALSE. In "overwrite no" the question is recorded and the no answer ends the chooser with
  // FALSE and an empty buffer.
  const Case cases[] = {
      {"no script", false, OFN_FILEMUSTEXIST, {}, FALSE, u"", {}, {}},
      {"cancel", false, OFN_FILEMUSTEXIST, {{false, u"", true}}, FALSE, u"", {}, {}},
      {"open existing", false, OFN_FILEMUSTEXIST, {{true, Win("old.wav")}}, TRUE, Win("old.wav"), {}, {}},
      {"open missing", false, OFN_FILEMUSTEXIST, {{true, Win("new.wav")}, {true, Win("old.wav")}}, TRUE,
       Win("old.wav"), {Win("new.wav")}, {}},
      {"missing folder", true, OFN_PATHMUSTEXIST, {{true, Win("none/x.wav")}}, FALSE, u"", {Win("none/x.wav")}, {}},
      {"missing allowed", false, 0, {{true, Win("new.wav")}}, TRUE, Win("new.wav"), {}, {}},
      {"overwrite yes", true, OFN_OVERWRITEPROMPT, {{true, Win("old.wav"), true}}, TRUE, Win("old.wav"), {},
       {Win("old.wav")}},
      {"overwrite no", true, OFN_OVERWRITEPROMPT, {{true, Win("old.wav"), false}}, FALSE, u"", {},
       {Win("old.wav")}},
      {"no prompt", true, 0, {{true, Win("old.wav"), false}}, TRUE, Win("old.wav"), {}, {}},
      {"new file", true, OFN_OVERWRITEPROMPT, {{true, Win("new.wav"), false}}, TRUE, Win("new.wav"), {}, {}},
  };
  for (const Case& c : cases) {
    for (const FileDialogAnswer& pick : c.picks) QueueFileDialogAnswer(pick);
    const auto [ok, file] = Choose(c.save, c.flags);
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(file, c.file) << c.name;
    const auto shown = TakeFileDialogs();
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0].save, c.save) << c.name;
    EXPECT_EQ(shown[0].refused, c.refused) << c.name;
    EXPECT_EQ(shown[0].overwriteQuestions, c.asked) << c.name;
    // Resetting between cases drops any unused picks and records, so each case sees exactly one
    // dialog.
    ResetDialogs();
  }
}

TEST_F(DialogsTest, FileChoosersAddTheDefaultExtensionAndRespectTheBuffer) {
  QueueFileDialogAnswer({true, Win("take")});
  // The default extension turns the pick "take" into take.wav.
  EXPECT_EQ(Choose(true, OFN_OVERWRITEPROMPT, u"wav").second, Win("take.wav"));
  // The default extension turns "old" into an existing file, so the question comes.
  QueueFileDialogAnswer({true, Win("old"), false});
  QueueFileDialogAnswer({true, Win("old.wav"), true});
  // Both picks happen inside one dialog: the first answer is no, so the chooser takes the next
  // pick, and old.wav is asked about again and answered yes. That is why shown[1] holds two
  // questions at 621.
  EXPECT_EQ(Choose(true, OFN_OVERWRITEPROMPT, u"wav").second, Win("old.wav"));
  QueueFileDialogAnswer({true, Win("old.wav")});
  // A buffer exactly as long as the path leaves no room for the terminator and the chooser answers
  // FALSE. One unit more is enough for it to answer TRUE.
  EXPECT_EQ(Choose(false, 0, nullptr, static_cast<DWORD>(Win("old.wav").size())).first, FALSE);
  QueueFileDialogAnswer({true, Win("old.wav")});
  EXPECT_EQ(Choose(false, 0, nullptr, static_cast<DWORD>(Win("old.wav").size() + 1)).first, TRUE);

  // This call has no script. It exists to show what the chooser records: the owner, the filter
  // split at each null into four strings, the buffer's initial text, the initial folder and the
  // buffer size.
  WCHAR file[8] = u"a.txt";
  const WCHAR filter[] = u"Audio\0*.wav;*.aif\0All\0*.*\0";
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = reinterpret_cast<HWND>(4);
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = 8;
  ofn.lpstrInitialDir = u"C:\\Dir";
  GetOpenFileNameW(&ofn);
  ofn.lStructSize = 76;
  EXPECT_EQ(GetOpenFileNameW(&ofn), FALSE);
  const auto shown = TakeFileDialogs();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[1].overwriteQuestions, (std::vector<std::u16string>{Win("old.wav"), Win("old.wav")}));
  EXPECT_EQ(shown[4].owner, reinterpret_cast<HWND>(4));
  EXPECT_EQ(shown[4].filter, (std::vector<std::u16string>{u"Audio", u"*.wav;*.aif", u"All", u"*.*"}));
  EXPECT_EQ(shown[4].initialFile, u"a.txt");
  EXPECT_EQ(shown[4].initialDir, u"C:\\Dir");
  EXPECT_EQ(shown[4].maxFile, 8u);
}

TEST_F(DialogsTest, FolderChooserHandsBackAnItemList) {
  QueueFolderAnswer(u"C:\\Music\\Loops");
  WCHAR display[MAX_PATH] = {};
  BROWSEINFOW browse{};
  browse.hwndOwner = reinterpret_cast<HWND>(12);
  browse.pszDisplayName = display;
  browse.lpszTitle = u"Pick";
  browse.ulFlags = BIF_EDITBOX;
  PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&browse);
  ASSERT_NE(list, nullptr);
  // The display name gets only the last part of the chosen path.
  EXPECT_EQ(std::u16string(display), u"Loops");
  WCHAR path[MAX_PATH] = {};
  ASSERT_TRUE(SHGetPathFromIDListW(list, path));
  EXPECT_EQ(std::u16string(path), u"C:\\Music\\Loops");
  // The caller frees the item list with CoTaskMemFree.
  CoTaskMemFree(list);
  EXPECT_EQ(SHBrowseForFolderW(&browse), nullptr);  // no script: cancelled
  EXPECT_FALSE(SHGetPathFromIDListW(nullptr, path));

  const auto shown = TakeFolderDialogs();
  // The unscripted call at 644 answered null but still left a record, so there are two.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].owner, reinterpret_cast<HWND>(12));
  EXPECT_EQ(shown[0].title, u"Pick");
  EXPECT_EQ(shown[0].flags, static_cast<UINT>(BIF_EDITBOX));
}

struct HookSeen {
  int calls = 0;
  HWND dialog = nullptr;
  HWND owner = nullptr;
  LPARAM lParam = 0;
};
// gHook keeps what RecordingHook saw at WM_INITDIALOG; each test resets it before use.
HookSeen gHook;

// The hook renames the dialog and sends the colour-setting message. The records then show caption
// "Hooked" and setColour RGB(9, 8, 7).
UINT_PTR CALLBACK RecordingHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return 0;
  gHook.calls++;
  gHook.dialog = dialog;
  gHook.owner = GetParent(dialog);
  gHook.lParam = lParam;
  SetWindowTextW(dialog, u"Hooked");
  SendMessageW(dialog, RegisterWindowMessageW(u"COMMDLG_SETRGBCOLOR"), 0, RGB(9, 8, 7));
  return 0;
}

TEST_F(DialogsTest, ColourChooserRunsItsHookThenTheScript) {
  gHook = {};
  COLORREF custom[16] = {};
  CHOOSECOLORW chooser{};
  chooser.lStructSize = sizeof(chooser);
  chooser.rgbResult = RGB(1, 2, 3);
  chooser.lpCustColors = custom;
  chooser.Flags = CC_RGBINIT | CC_ENABLEHOOK;
  chooser.lpfnHook = RecordingHook;
  QueueColourAnswer({true, RGB(4, 5, 6), {{15, RGB(7, 7, 7)}, {16, RGB(1, 1, 1)}}});
  ASSERT_TRUE(ChooseColorW(&chooser));
  EXPECT_EQ(chooser.rgbResult, RGB(4, 5, 6));
  EXPECT_EQ(custom[15], RGB(7, 7, 7));
  EXPECT_EQ(gHook.calls, 1);
  // At WM_INITDIALOG the hook's lParam is the CHOOSECOLORW passed to ChooseColorW.
  EXPECT_EQ(gHook.lParam, reinterpret_cast<LPARAM>(&chooser));
  EXPECT_FALSE(IsWindow(gHook.dialog));  // the dialog is gone when the call returns

  chooser.Flags = CC_RGBINIT;  // no hook
  // Without CC_ENABLEHOOK the hook is not called, and with no script left the chooser answers
  // FALSE and leaves rgbResult as it was.
  EXPECT_FALSE(ChooseColorW(&chooser));
  EXPECT_EQ(chooser.rgbResult, RGB(4, 5, 6));
  EXPECT_EQ(gHook.calls, 1);

  const auto shown = TakeColourDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, u"Hooked");
  EXPECT_TRUE(shown[0].colourSet);
  EXPECT_EQ(shown[0].setColour, RGB(9, 8, 7));
  EXPECT_EQ(shown[0].initialColour, RGB(1, 2, 3));
  // The first record holds the custom colours as they were before its answer, all zero. The second
  // sees entry 15 set by the first answer.
  EXPECT_EQ(shown[0].customColours, std::vector<DWORD>(16, 0));
  // With no hook to rename it, the dialog keeps its caption "Color".
  EXPECT_EQ(shown[1].caption, u"Color");
  EXPECT_FALSE(shown[1].colourSet);
  EXPECT_EQ(shown[1].customColours[15], RGB(7, 7, 7));
}

TEST_F(DialogsTest, AColourChooserIsOwnedByItsOwnersTopLevelWindow) {
  WNDCLASSW host{};
  host.lpfnWndProc = DefWindowProcW;
  host.lpszClassName = u"DialogsTestHost";
  RegisterClassW(&host);
  HWND top = CreateWindowExW(0, u"DialogsTestHost", u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExW(0, u"DialogsTestHost", u"", WS_CHILD, 0, 0, 10, 10, top, nullptr, nullptr, nullptr);
  gHook = {};
  COLORREF custom[16] = {};
  CHOOSECOLORW chooser{};
  chooser.lStructSize = sizeof(chooser);
  chooser.hwndOwner = child;
  chooser.lpCustColors = custom;
  chooser.Flags = CC_ENABLEHOOK;
  chooser.lpfnHook = RecordingHook;
  ChooseColorW(&chooser);
  // The hook sees the child's top-level window as the dialog's parent, while the record keeps the
  // hwndOwner that was passed, the child.
  EXPECT_EQ(gHook.owner, top);
  EXPECT_EQ(TakeColourDialogs().at(0).owner, child);
  // Destroying the top-level window takes its child with it, so only top is destroyed.
  DestroyWindow(top);
  UnregisterClassW(u"DialogsTestHost", nullptr);
}

}  // namespace
