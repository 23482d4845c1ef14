/*
 * Drives the platform dialogs, clipboard, URL opening and path revealing through a ShellBench
 * whose window most tests open first. Before each call a test queues the user's answers with the
 * Queue functions. Afterwards the matching Take functions return every dialog shown and what it
 * was given. When no answer is queued, the dialog behaves as if the user cancelled it. Tests that
 * build a TestWindow without opening it check that an editor with no window shows nothing and
 * leaves the clipboard alone.
 */
#include "ShellBench.h"

#include <commdlg.h>
#include <processthreadsapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace iplug;
using namespace iplug::igraphics;
using namespace iplug::igraphics::test;
using namespace win32standin;

namespace
{

// What a completion function was called with.
struct Completions
{
  // Counts the completion calls, so a test can tell a completion that never ran from one that was
  // given empty strings.
  int calls = 0;
  std::string fileName;
  std::string directory;
};

// The returned function holds seen by reference, so the Completions must outlive every call it is
// handed to.
std::function<void(const HeapString&, const HeapString&)> Recorder(Completions& seen)
{
  return [&seen](const HeapString& file, const HeapString& dir) {
    seen.calls++;
    seen.fileName = file.Get();
    seen.directory = dir.Get();
  };
}

TEST(FileChooser, FilterAndDefaultExtensionComeFromTheExtensionsText)
{
  struct Case
  {
    const char* extensions;
    std::vector<std::u16string> filter;
    std::u16string defaultExtension;
  };
  // The text is split on spaces, and runs of spaces and trailing spaces are ignored. Both filter
  // entries hold the joined pattern, and the first word becomes the default extension. An empty
  // text gives no filter and no extension.
  const Case cases[] = {
    {"wav aif", {u"*.wav;*.aif", u"*.wav;*.aif"}, u"wav"},
    {"fxp", {u"*.fxp", u"*.fxp"}, u"fxp"},
    {"wav  aif ", {u"*.wav;*.aif", u"*.wav;*.aif"}, u"wav"},
    {"", {}, u""},
  };
  for (const Case& c : cases)
  {
    ShellBench bench;
    HWND window = bench.Open();
    HeapString file;
    HeapString dir("C:\\Presets");
    // Type 0 asks to open, so the expected flags demand both an existing path and an existing
    // file.
    bench.graphics->PromptForFile(file, dir, 0, c.extensions);
    const auto shown = TakeFileDialogs();
    ASSERT_EQ(shown.size(), 1u) << c.extensions;
    EXPECT_EQ(shown[0].filter, c.filter) << c.extensions;
    EXPECT_EQ(shown[0].defaultExtension, c.defaultExtension) << c.extensions;
    EXPECT_EQ(shown[0].owner, window);
    EXPECT_FALSE(shown[0].save);
    EXPECT_EQ(shown[0].flags, static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
    // This is the buffer size that the name-too-long test measures names against.
    EXPECT_EQ(shown[0].maxFile, 259u);
    EXPECT_EQ(shown[0].initialDir, u"C:\\Presets");
  }
}

TEST(FileChooser, LongExtensionTextsBuildTheWholeFilter)
{
  ShellBench bench;
  bench.Open();
  std::string extensions;
  std::u16string patterns;
  // Sixty words, ext0 to ext59, build a pattern well past 126 units. The assertion below confirms
  // that before the whole pattern is expected in both filter entries.
  for (int i = 0; i < 60; i++)
  {
    const std::string word = "ext" + std::to_string(i);
    extensions += (i ? " " : "") + word;
    patterns += (i ? u";*." : u"*.") + std::u16string(word.begin(), word.end());
  }
  HeapString file;
  HeapString dir;
  bench.graphics->PromptForFile(file, dir, 1, extensions.c_str());
  const auto shown = TakeFileDialogs();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_GT(patterns.size(), 126u);
  EXPECT_EQ(shown[0].filter, (std::vector<std::u16string>{patterns, patterns}));
  EXPECT_EQ(shown[0].defaultExtension, u"ext0");
}

TEST(FileChooser, SavingOverAnExistingFileAsksFirst)
{
  ShellBench bench;
  bench.Open();
  TempFolder folder;
  folder.Touch("take.wav");
  // The user declines to overwrite take.wav, then picks a new name.
  QueueFileDialogAnswer({true, folder.Win("take.wav"), false});
  QueueFileDialogAnswer({true, folder.Win("take2.wav"), true});
  HeapString file("take.wav");
  HeapString dir;
  Completions seen;
  // Type 1 asks to save, and the completion records the chosen file and its folder.
  bench.graphics->PromptForFile(file, dir, 1, "wav", Recorder(seen));
  const auto shown = TakeFileDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].save);
  EXPECT_EQ(shown[0].flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST));
  EXPECT_EQ(shown[0].initialFile, u"take.wav");
  // Only take.wav exists, so take2.wav is accepted without a question.
  EXPECT_EQ(shown[0].overwriteQuestions, std::vector<std::u16string>{folder.Win("take.wav")});
  EXPECT_EQ(std::string(file.Get()), folder.Utf8("take2.wav"));
  // dir becomes the folder part of the chosen name, as folder.Utf8("") renders the folder itself.
  EXPECT_EQ(std::string(dir.Get()), folder.Utf8(""));
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.fileName, folder.Utf8("take2.wav"));
  EXPECT_EQ(seen.directory, folder.Utf8(""));
}

TEST(FileChooser, OpeningRefusesAMissingFile)
{
  ShellBench bench;
  bench.Open();
  TempFolder folder;
  QueueFileDialogAnswer({true, folder.Win("missing.wav")});
  HeapString file("old.wav");
  HeapString dir("C:\\Kept\\");
  Completions seen;
  bench.graphics->PromptForFile(file, dir, 0, "wav", Recorder(seen));
  const auto shown = TakeFileDialogs();
  ASSERT_EQ(shown.size(), 1u);
  // The missing name is refused inside the chooser, so the chooser stays on screen and the next
  // answer decides the outcome.
  EXPECT_EQ(shown[0].refused, std::vector<std::u16string>{folder.Win("missing.wav")});
  // The user then closed the chooser: an empty name, the directory as it was.
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(dir.Get(), "C:\\Kept\\");
  // A closed chooser still reports once, giving the empty name and the unchanged directory.
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.fileName, "");
  EXPECT_EQ(seen.directory, "C:\\Kept\\");
}

TEST(FileChooser, AnExistingFileIsOpened)
{
  ShellBench bench;
  bench.Open();
  TempFolder folder;
  folder.Touch("loop.aif");
  QueueFileDialogAnswer({true, folder.Win("loop.aif")});
  HeapString file;
  HeapString dir;
  bench.graphics->PromptForFile(file, dir, 0, "wav aif");
  EXPECT_EQ(std::string(file.Get()), folder.Utf8("loop.aif"));
  EXPECT_EQ(std::string(dir.Get()), folder.Utf8(""));
}

TEST(FileChooser, ANameTooLongForTheBufferStartsEmpty)
{
  ShellBench bench;
  bench.Open();
  // 259 characters plus a terminator do not fit maxFile's 259 units, so the chooser starts with no
  // name. 258 characters fit and are passed whole.
  HeapString file(std::string(259, 'a').c_str());
  HeapString dir;
  bench.graphics->PromptForFile(file, dir, 1, "wav");
  HeapString fits(std::string(258, 'b').c_str());
  bench.graphics->PromptForFile(fits, dir, 1, "wav");
  const auto shown = TakeFileDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].initialFile, u"");
  EXPECT_EQ(shown[1].initialFile, std::u16string(258, u'b'));
}

TEST(FileChooser, WithoutAWindowOnlyTheNameIsCleared)
{
  ShellBench bench;
  // Replacing graphics with a TestWindow that is never opened leaves the editor without a window.
  bench.graphics = std::make_unique<TestWindow>(bench.delegate, 600, 350, 60, 1.0f);
  HeapString file("keep.wav");
  HeapString dir("C:\\Dir\\");
  Completions seen;
  // The shared token counts the live copies of the completion, so use_count shows whether the call
  // kept one.
  auto token = std::make_shared<int>(0);
  bench.graphics->PromptForFile(file, dir, 0, "wav", [&seen, token](const HeapString&, const HeapString&) {
    seen.calls++;
  });
  EXPECT_STREQ(file.Get(), "");
  EXPECT_STREQ(dir.Get(), "C:\\Dir\\");
  EXPECT_EQ(seen.calls, 0);
  // The completion was taken and destroyed with the call.
  EXPECT_EQ(token.use_count(), 1);
  EXPECT_TRUE(TakeFileDialogs().empty());
}

TEST(FolderChooser, AChosenFolderEndsWithASeparator)
{
  ShellBench bench;
  HWND window = bench.Open();
  // The answer has no trailing separator, so the expected result shows that PromptForDirectory
  // adds one.
  QueueFolderAnswer(u"C:\\Music");
  HeapString dir("old");
  Completions seen;
  // The completion is given an empty file name along with the chosen directory.
  bench.graphics->PromptForDirectory(dir, Recorder(seen));
  EXPECT_STREQ(dir.Get(), "C:\\Music\\");
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.fileName, "");
  EXPECT_EQ(seen.directory, "C:\\Music\\");
  const auto shown = TakeFolderDialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, window);
  EXPECT_EQ(shown[0].title, u"Choose a Directory");
  EXPECT_EQ(shown[0].flags, 0x50u);
}

TEST(FolderChooser, CancellingGivesAnEmptyDirectory)
{
  ShellBench bench;
  bench.Open();
  HeapString dir("old");
  Completions seen;
  // No answer is queued, so the folder chooser is cancelled. dir is cleared, and the completion
  // still runs once.
  bench.graphics->PromptForDirectory(dir, Recorder(seen));
  EXPECT_STREQ(dir.Get(), "");
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.directory, "");
}

TEST(ColourChooser, ShowsTitleAndColourAndRemembersCustomColours)
{
  ShellBench bench;
  HWND window = bench.Open();
  // The first answer picks RGB(10, 20, 30) and stores RGB(1, 2, 3) in custom slot 3. The second
  // answer sets no custom colours.
  QueueColourAnswer({true, RGB(10, 20, 30), {{3, RGB(1, 2, 3)}}});
  QueueColourAnswer({true, RGB(40, 50, 60), {}});
  // The first component passes through untouched. The chooser is shown only RGB(200, 100, 50), and
  // the result keeps 128 while taking the chosen red, green and blue.
  Colour colour{128, 200, 100, 50};
  int calls = 0;
  Colour seen;
  auto record = [&](const Colour& c) {
    calls++;
    seen = c;
  };
  ASSERT_TRUE(bench.graphics->PromptForColour(colour, "Meter colour", record));
  EXPECT_EQ(colour, (Colour{128, 10, 20, 30}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, colour);
  ASSERT_TRUE(bench.graphics->PromptForColour(colour, "Meter colour", record));

  const auto shown = TakeColourDialogs();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].owner, window);
  EXPECT_EQ(shown[0].flags, 0x193u);
  EXPECT_EQ(shown[0].caption, u"Meter colour");
  EXPECT_EQ(shown[0].initialColour, RGB(200, 100, 50));
  EXPECT_TRUE(shown[0].colourSet);
  EXPECT_EQ(shown[0].setColour, RGB(200, 100, 50));
  // The custom colours start out as sixteen white entries.
  EXPECT_EQ(shown[0].customColours, std::vector<DWORD>(16, RGB(255, 255, 255)));
  std::vector<DWORD> remembered(16, RGB(255, 255, 255));
  remembered[3] = RGB(1, 2, 3);
  // The second chooser shows the slot that the first answer set, so custom colours carry over from
  // one call to the next.
  EXPECT_EQ(shown[1].customColours, remembered);
  // The second chooser starts from the colour the first one returned.
  EXPECT_EQ(shown[1].initialColour, RGB(10, 20, 30));
}

TEST(ColourChooser, CancellingKeepsTheColourAndCallsNothing)
{
  ShellBench bench;
  bench.Open();
  Colour colour{255, 1, 2, 3};
  int calls = 0;
  // No answer is queued, so the chooser is cancelled. False is returned, the colour is left as it
  // was, and the completion never runs.
  EXPECT_FALSE(bench.graphics->PromptForColour(colour, "", [&](const Colour&) { calls++; }));
  EXPECT_EQ(colour, (Colour{255, 1, 2, 3}));
  EXPECT_EQ(calls, 0);
  const auto shown = TakeColourDialogs();
  ASSERT_EQ(shown.size(), 1u);
  // Without a title the hook leaves the chooser's own caption.
  EXPECT_EQ(shown[0].caption, u"Color");
  EXPECT_FALSE(shown[0].colourSet);
}

TEST(ColourChooser, NoWindowNoChooser)
{
  ShellBench bench;
  bench.graphics = std::make_unique<TestWindow>(bench.delegate, 600, 350, 60, 1.0f);
  // An answer is queued, yet no chooser appears, because the editor has no window to own one.
  QueueColourAnswer({true, RGB(1, 1, 1), {}});
  Colour colour;
  EXPECT_FALSE(bench.graphics->PromptForColour(colour, "x"));
  EXPECT_TRUE(TakeColourDialogs().empty());
}

TEST(MessageBox, OwnedByTheTopLevelWindowOfAChildHost)
{
  ShellBench bench;
  // The editor opens inside a child of the host window. The expected owner is the top-level host
  // window, not the child.
  HostWindow child(600, 400, bench.host->hwnd, 10, 10);
  bench.graphics = std::make_unique<TestWindow>(bench.delegate, 600, 350, 60, 1.0f);
  bench.graphics->SetInstanceHandle(GetModuleHandleW(nullptr));
  ASSERT_TRUE(bench.graphics->OpenWindow(child.hwnd));
  QueueMessageBoxAnswer(IDYES);
  int completed = 0;
  // The box's answer is both returned and passed to the completion.
  EXPECT_EQ(bench.graphics->ShowMessageBox("Reset all?", "Varnook", MB_YESNO, [&](int r) { completed = r; }), IDYES);
  EXPECT_EQ(completed, IDYES);
  const auto shown = TakeMessageBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, bench.host->hwnd);
  EXPECT_EQ(shown[0].text, u"Reset all?");
  EXPECT_EQ(shown[0].caption, u"Varnook");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_YESNO));
  bench.graphics->CloseWindow();
}

TEST(MessageBox, AGoneOwnerIsFoundAgainByItsClass)
{
  ShellBench bench;
  bench.Open();
  bench.graphics->ShowMessageBox("one", "t", MB_OK);
  bench.graphics->CloseWindow();
  // Destroying the host leaves the earlier owner gone, and two new host windows of the same class
  // then exist.
  bench.host.reset();
  HostWindow other(300, 200);
  HostWindow later(300, 200);
  bench.graphics->ShowMessageBox("two", "t", MB_OK);
  const auto shown = TakeMessageBoxes();
  ASSERT_EQ(shown.size(), 2u);
  // The first of the new windows, other, is expected as the owner rather than later.
  EXPECT_EQ(shown[1].owner, other.hwnd);
}

TEST(Clipboard, TextGoesThroughTheEditorsOwnWindow)
{
  ShellBench bench;
  HWND window = bench.Open();
  // A message box makes the host's window the message-box owner; the clipboard still belongs to the editor.
  bench.graphics->ShowMessageBox("hello", "t", MB_OK);
  // The non-ASCII characters show that the text survives the round trip through UTF-16.
  ASSERT_TRUE(bench.graphics->WriteClipboardText("Grüße ✓"));
  EXPECT_EQ(GetClipboardRecord().lastOpenedFor, window);
  EXPECT_EQ(GetClipboardOwner(), window);
  HeapString text;
  ASSERT_TRUE(bench.graphics->ReadClipboardText(text));
  EXPECT_STREQ(text.Get(), "Grüße ✓");
  // Reading opens without an owner and never empties.
  const ClipboardRecord record = GetClipboardRecord();
  EXPECT_EQ(record.lastOpenedFor, nullptr);
  // The single empty is the one the write made; reading added none.
  EXPECT_EQ(record.empties, 1);
}

TEST(Clipboard, AnEmptyTextEmptiesIt)
{
  ShellBench bench;
  bench.Open();
  ASSERT_TRUE(bench.graphics->WriteClipboardText("before"));
  const std::size_t blocks = LiveGlobalBlocks();
  EXPECT_TRUE(bench.graphics->WriteClipboardText(""));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  // Emptying freed the block that held "before" and allocated none for the empty text.
  EXPECT_EQ(LiveGlobalBlocks(), blocks - 1);
  HeapString text("stale");
  EXPECT_FALSE(bench.graphics->ReadClipboardText(text));
  // A failed read still clears the destination.
  EXPECT_STREQ(text.Get(), "");
}

TEST(Clipboard, FailuresChangeNothingAndLeakNothing)
{
  ShellBench bench;
  bench.Open();
  ASSERT_TRUE(bench.graphics->WriteClipboardText("kept"));
  const std::size_t blocks = LiveGlobalBlocks();

  // Another program holds the clipboard open.
  std::atomic<bool> opened = false;
  std::atomic<bool> release = false;
  // The thread opens the clipboard and keeps it open until release is set, so the editor's writes
  // cannot open it.
  std::thread other([&] {
    opened = OpenClipboard(nullptr) != FALSE;
    while (!release)
      std::this_thread::yield();
    CloseClipboard();
  });
  while (!opened)
    std::this_thread::yield();
  const int empties = GetClipboardRecord().empties;
  EXPECT_FALSE(bench.graphics->WriteClipboardText("lost"));
  EXPECT_FALSE(bench.graphics->WriteClipboardFilePath("C:\\lost.wav"));
  // Because the clipboard could not be opened, it was never emptied.
  EXPECT_EQ(GetClipboardRecord().empties, empties);
  release = true;
  other.join();
  HeapString text;
  ASSERT_TRUE(bench.graphics->ReadClipboardText(text));
  // The earlier text is still there after the failed writes.
  EXPECT_STREQ(text.Get(), "kept");

  // Memory runs out: the clipboard was emptied for the write, nothing is leaked.
  SetGlobalAllocFails(true);
  EXPECT_FALSE(bench.graphics->WriteClipboardText("no memory"));
  EXPECT_FALSE(bench.graphics->WriteClipboardFilePath("C:\\no.wav"));
  SetGlobalAllocFails(false);
  // Emptying for the write freed the "kept" block, and the failed allocations left nothing behind,
  // so one block fewer is live.
  EXPECT_EQ(LiveGlobalBlocks(), blocks - 1);
}

TEST(Clipboard, AClosedEditorLeavesTheClipboardAlone)
{
  ShellBench bench;
  bench.graphics = std::make_unique<TestWindow>(bench.delegate, 600, 350, 60, 1.0f);
  EXPECT_FALSE(bench.graphics->WriteClipboardText("x"));
  EXPECT_FALSE(bench.graphics->WriteClipboardFilePath("C:\\x.wav"));
  // Neither write even tried to open the clipboard.
  EXPECT_EQ(GetClipboardRecord().opens, 0);
}

TEST(OpenURL, AsksGoesOnlineAndReportsErrors)
{
  struct Case
  {
    const char* name;
    bool connected;
    const char* confirm;
    int confirmAnswer;
    INT_PTR shellResult;
    const char* error;
    bool opened;
    std::vector<std::u16string> boxes; // texts of the boxes shown
  };
  // The failure box appears when the address is not opened because the editor is offline or the
  // shell fails, and only when an error text is given. A declined question shows no failure box.
  const Case cases[] = {
    {"plain", true, nullptr, 0, 42, "Failed", true, {}},
    {"confirmed", true, "Open the manual?", IDYES, 42, nullptr, true, {u"Open the manual?"}},
    {"declined", true, "Open the manual?", IDNO, 42, "Failed", false, {u"Open the manual?"}},
    {"offline", false, nullptr, 0, 42, "Failed", false, {u"Failed"}},
    {"offline quietly", false, nullptr, 0, 42, nullptr, false, {}},
    {"shell fails", true, nullptr, 0, 2, "Failed", false, {u"Failed"}},
  };
  for (const Case& c : cases)
  {
    ShellBench bench;
    HWND window = bench.Open();
    SetInternetConnected(c.connected);
    // ShellExecute reports success with values above 32, so 42 opens the address and 2 fails.
    SetShellExecuteResult(c.shellResult);
    if (c.confirm)
      QueueMessageBoxAnswer(c.confirmAnswer);
    EXPECT_EQ(bench.graphics->OpenURL("https://example.com/manual", "Help", c.confirm, c.error), c.opened) << c.name;
    std::vector<std::u16string> boxes;
    for (const MessageBoxShown& box : TakeMessageBoxes())
    {
      boxes.push_back(box.text);
      EXPECT_EQ(box.owner, window) << c.name;
      EXPECT_EQ(box.caption, u"Help") << c.name;
      // A failure box offers only OK, while the confirmation asks yes or no.
      EXPECT_EQ(box.type, static_cast<UINT>(box.text == u"Failed" ? MB_OK : MB_YESNO)) << c.name;
    }
    EXPECT_EQ(boxes, c.boxes) << c.name;
    const auto calls = TakeShellExecuteCalls();
    // The shell is reached only when online and, if a question is asked, only after a yes.
    const bool launched = c.connected && !(c.confirm && c.confirmAnswer != IDYES);
    ASSERT_EQ(calls.size(), launched ? 1u : 0u) << c.name;
    if (launched)
    {
      EXPECT_EQ(calls[0].window, window);
      EXPECT_EQ(calls[0].operation, u"open");
      EXPECT_EQ(calls[0].file, u"https://example.com/manual");
      EXPECT_EQ(calls[0].parameters, u"");
      EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
    }
  }
}

TEST(OpenURL, OnlyWebAddressesReachTheShell)
{
  struct Case
  {
    const char* url;
    bool opened;
  };
  // Only http and https followed by two slashes and a host pass, in any letter case. No leading
  // space, space, tab or line break may appear. Every other scheme, a bare path, an empty string
  // and nullptr are refused.
  const Case cases[] = {
    {"https://example.com/manual", true},
    {"http://example.com", true},
    {"HTTPS://Example.com/a?b=c#d", true},
    {"Http://127.0.0.1:8080/", true},
    {"C:\\Windows\\System32\\calc.exe", false},
    {"calc.exe", false},
    {"file:///etc/passwd", false},
    {"file://server/share/x.exe", false},
    {"javascript:alert(1)", false},
    {"mailto:someone@example.com", false},
    {"ftp://example.com/file", false},
    {"\\\\server\\share\\run.bat", false},
    {"httpx://example.com", false},
    {"https:example.com", false},
    {"https:/example.com", false},
    {"https://", false},
    {"https:///etc/passwd", false},
    {" https://example.com", false},
    {"https://example.com/a b", false},
    {"https://example.com/\tx", false},
    {"https://example.com/\nx", false},
    {"", false},
    {nullptr, false},
  };
  for (const Case& c : cases)
  {
    const char* name = c.url ? c.url : "(null)";
    ShellBench bench;
    bench.Open();
    SetInternetConnected(true);
    SetShellExecuteResult(42);
    QueueMessageBoxAnswer(IDYES);
    // A yes is queued for every case, yet a refused address must not even show the question.
    EXPECT_EQ(bench.graphics->OpenURL(c.url, "Help", "Open it?", "Failed"), c.opened) << name;
    const auto calls = TakeShellExecuteCalls();
    ASSERT_EQ(calls.size(), c.opened ? 1u : 0u) << name;
    if (c.opened)
    {
      // The shell gets the address converted to UTF-16 unchanged.
      EXPECT_EQ(calls[0].file, Utf16Text(Utf8ToUtf16Buffer(c.url))) << name;
    }
    EXPECT_EQ(TakeMessageBoxes().size(), c.opened ? 1u : 0u) << name << ": a refused address asks nothing";
  }
}

TEST(RevealPath, OpensTheFileManagerFromTheSystemFolder)
{
  struct Case
  {
    const char* path;
    bool select;
    std::u16string systemFolder;
    bool revealed;
    std::u16string parameters;
  };
  // 258 units is the longest system folder that works. One more unit, or an empty folder, makes
  // the call fail without launching anything.
  const std::u16string longest(258, u'x');
  const Case cases[] = {
    {"C:\\Music\\take.wav", true, u"C:\\Windows\\system32", true, u"/select,\"C:\\Music\\take.wav\\\""},
    {"C:\\Music", false, u"C:\\Windows\\system32", true, u"\"C:\\Music\\\""},
    {"", true, u"C:\\Windows\\system32", false, u""},
    {"C:\\a", false, longest, true, u"\"C:\\a\\\""},
    {"C:\\a", false, longest + u"x", false, u""},
    {"C:\\a", false, u"", false, u""},
  };
  for (const Case& c : cases)
  {
    ShellBench bench;
    bench.Open();
    SetSystemDirectory(c.systemFolder);
    HeapString path(c.path);
    EXPECT_EQ(bench.graphics->RevealPath(path, c.select), c.revealed) << c.path;
    const auto calls = TakeShellExecuteCalls();
    ASSERT_EQ(calls.size(), c.revealed ? 1u : 0u) << c.path;
    if (!c.revealed)
      continue;
    EXPECT_EQ(calls[0].window, nullptr);
    EXPECT_EQ(calls[0].operation, u"open");
    EXPECT_EQ(calls[0].file, u"explorer.exe");
    EXPECT_EQ(calls[0].parameters, c.parameters);
    // explorer.exe runs with the system folder plus a trailing separator as its working directory,
    // and with no owner window.
    EXPECT_EQ(calls[0].directory, c.systemFolder + u"\\");
  }
}

} // namespace
