/*
 * Tests file drag and drop in both directions on the editor's window. WriteFileListBlock builds
 * the file-list memory block used for the clipboard and for drags. The drop target registered
 * while the window is open, and shell drops posted to the window, both hand dropped paths to a
 * DropProbe control. StartFileDrag offers a file through DataObject and DropSource. Helpers open
 * an editor whose only control is the probe, turn client points into screen points, and compare
 * blocks byte for byte with a hand-built layout, while LiveGlobalBlocks shows that every drop
 * releases its memory.
 */
#include "ShellBench.h"
#include "platform/DragAndDropHelpers.h"
#include "platform/FileListBlock.h"
#include "platform/IGraphicsWinFileDropTarget.h"

#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace iplug;
using namespace iplug::igraphics;
using namespace iplug::igraphics::test;
using namespace win32standin;

namespace
{

// A control that takes drops and records them.
class DropProbe : public IControl
{
public:
  explicit DropProbe(const Rect& bounds) : IControl(bounds) {}
  void Draw(IGraphics&) override {}
  bool AcceptsDrops() override { return true; }
  // A single path arrives as a one-entry drop, so drops looks the same either way, and only
  // multiple tells the two routes apart.
  void OnDrop(const char* path) override { drops.push_back({path}); }
  void OnDropMultiple(const std::vector<const char*>& paths) override
  {
    // Copies each path into a string so the drop can still be compared after the call returns.
    drops.emplace_back(paths.begin(), paths.end());
    multiple++;
  }
  // Each drop's paths.
  std::vector<std::vector<std::string>> drops;
  // How many came through OnDropMultiple.
  int multiple = 0;
};

// Files dropped on the probe at a draw scale, the paths it must receive, and how many
// of its drops must come through OnDropMultiple.
struct DropCase
{
  std::vector<std::u16string> files;
  std::vector<std::string> paths;
  float drawScale;
  int multiple;
};

// A path longer than any fixed name buffer, as dropped and as received.
const std::u16string kLongName = u"C:\\" + std::u16string(1500, u'n');
// Every character of this path is ASCII, so its UTF-8 bytes match the dropped units one to one.
const std::string kLongNameUtf8 = "C:\\" + std::string(1500, 'n');

// An editor whose one probe covers (100, 50, 200, 100) units; opened at the draw scale.
DropProbe& OpenProbe(WindowBench& bench, float drawScale = 1.0f)
{
  // The layout runs while the window opens, so the probe is control 0 and covers 100 to 200 by 50
  // to 100 units.
  bench.layout = [](IGraphics* g) { g->AttachControl(new DropProbe(Rect(100, 50, 200, 100))); };
  bench.Open(60, drawScale);
  // The cast relies on the layout attaching nothing but the probe.
  return *static_cast<DropProbe*>(bench.graphics->GetControl(0));
}

// The screen point of a client point of the editor's window.
POINT ScreenPoint(WindowBench& bench, POINT client)
{
  // ClientToScreen converts the point in place, and the converted copy is returned.
  ClientToScreen(static_cast<HWND>(bench.graphics->GetWindow()), &client);
  return client;
}

std::vector<unsigned char> BlockBytes(HGLOBAL block)
{
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
  // Copies the whole block as GlobalSize reports it, so any bytes beyond the expected layout show
  // up as a mismatch.
  std::vector<unsigned char> copy(bytes, bytes + GlobalSize(block));
  GlobalUnlock(block);
  return copy;
}

// A file-list block as laid out by hand: header, the path's units, the closing zeros.
std::vector<unsigned char> ExpectedBlock(std::u16string path, bool clipboard)
{
  // The clipboard choice is the only header byte that varies, written as 0 or 1.
  std::vector<unsigned char> bytes = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(clipboard), 0, 0, 0, 1, 0, 0, 0};
  path += u'\0';
  // Each UTF-16 unit, including the path's own terminator, is appended low byte first.
  for (char16_t unit : path)
  {
    bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
    bytes.push_back(static_cast<unsigned char>(unit >> 8));
  }
  // The list ends with 2 more zero bytes in the clipboard layout and 4 in the drag layout.
  bytes.insert(bytes.end(), clipboard ? 2 : 4, 0);
  return bytes;
}

TEST(FileListBlock, LayoutForClipboardAndDrag)
{
  ShellBench bench;
  const struct
  {
    const char* path;
    std::u16string units;
  } cases[] = {{"C:\\a", u"C:\\a"}, {"D:\\Sons\\été.wav", u"D:\\Sons\\été.wav"}, {"", u""}};
  for (const auto& c : cases)
  {
    for (bool clipboard : {true, false})
    {
      HGLOBAL block = WriteFileListBlock(c.path, clipboard ? FileListUse::Clipboard : FileListUse::Drag);
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(BlockBytes(block), ExpectedBlock(c.units, clipboard)) << c.path << " clipboard " << clipboard;
      GlobalFree(block);
    }
  }
  // With allocation failing, the writer returns nullptr instead of a block.
  SetGlobalAllocFails(true);
  EXPECT_EQ(WriteFileListBlock("C:\\a", FileListUse::Drag), nullptr);
}

TEST(FileListBlock, TheClipboardGetsTheClipboardLayout)
{
  ShellBench bench;
  HWND window = bench.Open();
  ASSERT_TRUE(bench.graphics->WriteClipboardFilePath("C:\\Music\\take.wav"));
  EXPECT_EQ(GetClipboardOwner(), window);
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE block = GetClipboardData(CF_HDROP);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(BlockBytes(block), ExpectedBlock(u"C:\\Music\\take.wav", true));
  // Passing 0xFFFFFFFF as the index asks DragQueryFileW for the number of files, which must be 1.
  EXPECT_EQ(DragQueryFileW(static_cast<HDROP>(block), 0xFFFFFFFF, nullptr, 0), 1u);
  CloseClipboard();
}

TEST(FileDropTarget, RegisteredWhileTheWindowIsOpen)
{
  ShellBench bench;
  HWND window = bench.Open();
  // The target is registered once the window opens and revoked when it closes.
  EXPECT_TRUE(HasDropTarget(window));
  bench.graphics->CloseWindow();
  EXPECT_FALSE(HasDropTarget(window));
}

TEST(FileDropTarget, FilesFromTheFileManagerReachTheControlOnce)
{
  const DropCase cases[] = {
    {{u"C:\\a.wav", u"C:\\Sons\\é.wav", u"C:\\c.wav"}, {"C:\\a.wav", "C:\\Sons\\é.wav", "C:\\c.wav"}, 1.0f, 1},
    {{u"C:\\Music\\take.wav"}, {"C:\\Music\\take.wav"}, 2.0f, 0},
    {{kLongName}, {kLongNameUtf8}, 1.0f, 0},
  };
  for (const DropCase& c : cases)
  {
    ShellBench bench;
    DropProbe& probe = OpenProbe(bench, c.drawScale);
    const std::size_t blocks = LiveGlobalBlocks();
    // The point (150, 75) in units lies on the probe at either scale.
    const LONG s = static_cast<LONG>(c.drawScale);
    const POINT screen = ScreenPoint(bench, POINT{150 * s, 75 * s});
    const DragOutcome outcome =
      DragOntoWindow(static_cast<HWND>(bench.graphics->GetWindow()), DragData{c.files, u"", false}, screen);
    EXPECT_TRUE(outcome.registered);
    EXPECT_EQ(outcome.enterEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_EQ(outcome.overEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(outcome.dropped);
    EXPECT_EQ(outcome.dropEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_EQ(probe.drops.size(), 1u);
    EXPECT_EQ(probe.drops[0], c.paths);
    // The three-file drop comes through OnDropMultiple once. A single file, even the 1500-unit
    // one, comes through OnDrop.
    EXPECT_EQ(probe.multiple, c.multiple);
    // The fetched medium was released.
    EXPECT_EQ(LiveGlobalBlocks(), blocks);
  }
}

TEST(FileDropTarget, TextIsRefusedAndDroppingItDoesNothing)
{
  ShellBench bench;
  DropProbe& probe = OpenProbe(bench);
  const POINT screen = ScreenPoint(bench, POINT{150, 75});
  HWND window = static_cast<HWND>(bench.graphics->GetWindow());
  // A text-only drag is refused from the first enter, so no drop is delivered.
  const DragOutcome text = DragOntoWindow(window, DragData{{}, u"some words", true}, screen);
  EXPECT_EQ(text.enterEffect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(text.overEffect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(text.dropEffect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_FALSE(text.dropped);
  // Files offered only to be moved are refused too; a drag that leaves drops nothing.
  const DragOutcome moveOnly = DragOntoWindow(window, DragData{{u"C:\\a.wav"}, u"", false}, screen, true,
                                              DROPEFFECT_MOVE);
  EXPECT_EQ(moveOnly.overEffect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_FALSE(moveOnly.dropped);
  // The drag is still offered a copy while over the window, but because it leaves, Drop is never
  // called.
  const DragOutcome left = DragOntoWindow(window, DragData{{u"C:\\a.wav"}, u"", false}, screen, false);
  EXPECT_EQ(left.overEffect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_FALSE(left.dropped);
  EXPECT_TRUE(probe.drops.empty());
}

TEST(FileDropTarget, AnswersOnlyItsInterfaces)
{
  ShellBench bench;
  bench.Open();
  // The target is created directly, not registered. Its count starts at 1, as the Release after
  // QueryInterface returning 1 shows.
  auto* target = new IGraphicsWinFileDropTarget(*bench.graphics, static_cast<HWND>(bench.graphics->GetWindow()));
  void* out = &out;
  // A null out pointer is refused before the interface is looked at.
  EXPECT_EQ(target->QueryInterface(IID_IDropTarget, nullptr), E_POINTER);
  EXPECT_EQ(target->QueryInterface(IID_IDataObject, &out), E_NOINTERFACE);
  // out was first pointed at itself so the test can see an unknown interface clear it.
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(target->QueryInterface(IID_IDropTarget, &out), S_OK);
  EXPECT_EQ(out, static_cast<IDropTarget*>(target));
  EXPECT_EQ(target->Release(), 1u);
  // Dropping data that were refused does nothing.
  DWORD effect = DROPEFFECT_COPY;
  EXPECT_EQ(target->DragEnter(nullptr, 0, POINTL{0, 0}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY;
  // The enter with null data refused the drag, so the drop that follows does nothing and reports
  // no effect.
  EXPECT_EQ(target->Drop(nullptr, 0, POINTL{0, 0}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  // The last release returns 0 and frees the target, so it is not touched again.
  EXPECT_EQ(target->Release(), 0u);
}

TEST(DroppedFiles, ShellDropsReachTheControlOnce)
{
  // 1200 units that take 2400 bytes in UTF-8.
  std::u16string longAccented = u"C:\\";
  std::string longAccentedUtf8 = "C:\\";
  for (int i = 0; i < 1200; i++)
  {
    // Each é is one UTF-16 unit and two UTF-8 bytes.
    longAccented += u"é";
    longAccentedUtf8 += "é";
  }
  const DropCase cases[] = {
    {{u"C:\\a.wav", u"C:\\b.wav", u"C:\\Sons\\é.wav"}, {"C:\\a.wav", "C:\\b.wav", "C:\\Sons\\é.wav"}, 2.0f, 1},
    {{u"C:\\one.wav"}, {"C:\\one.wav"}, 1.0f, 0},
    {{kLongName}, {kLongNameUtf8}, 1.0f, 0},
    {{longAccented, u"C:\\b.wav"}, {longAccentedUtf8, "C:\\b.wav"}, 1.0f, 1},
    {{}, {}, 1.0f, 0},
  };
  for (const DropCase& c : cases)
  {
    ShellBench bench;
    DropProbe& probe = OpenProbe(bench, c.drawScale);
    const std::size_t blocks = LiveGlobalBlocks();
    const LONG s = static_cast<LONG>(c.drawScale);
    // The shell drop is posted to the window and handled only when PumpMessages runs the queue.
    ASSERT_TRUE(PostDroppedFiles(static_cast<HWND>(bench.graphics->GetWindow()), c.files, POINT{150 * s, 75 * s}));
    PumpMessages();
    if (c.paths.empty())
      EXPECT_TRUE(probe.drops.empty());
    else
    {
      ASSERT_EQ(probe.drops.size(), 1u);
      EXPECT_EQ(probe.drops[0], c.paths);
    }
    EXPECT_EQ(probe.multiple, c.multiple);
    // DragFinish freed the drop.
    EXPECT_EQ(LiveGlobalBlocks(), blocks);
  }
}

TEST(FileDrag, OffersTheFileAndReportsTheDrag)
{
  ShellBench bench;
  bench.Open();
  // The queued answer drops at screen point (5, 5) over no window, and the drag is still expected
  // to report a drop with a copy effect.
  QueueDragDropAnswer({true, nullptr, POINT{5, 5}});
  EXPECT_TRUE(bench.graphics->StartFileDrag("C:\\Music\\take.wav", Rect()));
  // Cancelled with Escape (no script): still a drag that ran.
  EXPECT_TRUE(bench.graphics->StartFileDrag("C:\\Music\\take.wav", Rect()));
  const auto drags = TakeDragsStarted();
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_EQ(drags[0].okEffects, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_TRUE(drags[0].offersFiles);
  // The drag offers the path in the drag layout of the file-list block.
  EXPECT_EQ(drags[0].fileList, ExpectedBlock(u"C:\\Music\\take.wav", false));
  EXPECT_EQ(drags[0].sourceAnswer, DRAGDROP_S_DROP);
  EXPECT_EQ(drags[0].result, DRAGDROP_S_DROP);
  EXPECT_EQ(drags[0].effect, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(drags[1].sourceAnswer, DRAGDROP_S_CANCEL);
  EXPECT_EQ(drags[1].result, DRAGDROP_S_CANCEL);
  EXPECT_EQ(drags[1].effect, static_cast<DWORD>(DROPEFFECT_NONE));
}

TEST(FileDrag, DroppedOnAnotherEditor)
{
  ShellBench source;
  source.Open();
  WindowBench other;
  DropProbe& probe = OpenProbe(other);
  // The answer drops on the other editor's window at (120, 60) units, inside its probe, so that
  // window's drop target delivers the path.
  QueueDragDropAnswer({true, static_cast<HWND>(other.graphics->GetWindow()), ScreenPoint(other, POINT{120, 60})});
  EXPECT_TRUE(source.graphics->StartFileDrag("C:\\Music\\take.wav", Rect()));
  ASSERT_EQ(probe.drops.size(), 1u);
  EXPECT_EQ(probe.drops[0], std::vector<std::string>{"C:\\Music\\take.wav"});
  EXPECT_EQ(TakeDragsStarted().at(0).effect, static_cast<DWORD>(DROPEFFECT_COPY));
}

TEST(DataObject, OffersOneFileListFormat)
{
  ShellBench bench;
  FORMATETC format = kFileListFormat;
  // The object answers with the format it was given, and each successful GetData hands out a new
  // block that the caller releases.
  auto* data = new DragAndDropHelpers::DataObject(&format, "C:\\a.wav");
  struct Query
  {
    CLIPFORMAT cf;
    DWORD aspect;
    DWORD tymed;
    HRESULT answer;
  };
  // Only the file-list format with the content aspect is offered, and only as HGLOBAL. A tymed
  // mask that includes HGLOBAL is enough.
  const Query queries[] = {
    {CF_HDROP, DVASPECT_CONTENT, TYMED_HGLOBAL, S_OK},
    {CF_HDROP, DVASPECT_CONTENT, TYMED_HGLOBAL | TYMED_FILE, S_OK},
    {CF_HDROP, DVASPECT_CONTENT, TYMED_FILE, DV_E_FORMATETC},
    {CF_HDROP, 2, TYMED_HGLOBAL, DV_E_FORMATETC},
    {CF_UNICODETEXT, DVASPECT_CONTENT, TYMED_HGLOBAL, DV_E_FORMATETC},
  };
  for (const Query& q : queries)
  {
    FORMATETC asked{q.cf, nullptr, q.aspect, -1, q.tymed};
    EXPECT_EQ(data->QueryGetData(&asked), q.answer) << q.cf << " " << q.aspect << " " << q.tymed;
    STGMEDIUM medium{};
    EXPECT_EQ(data->GetData(&asked, &medium), q.answer);
    if (q.answer == S_OK)
    {
      EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
      // With no release object, ReleaseStgMedium frees the block itself.
      EXPECT_EQ(medium.pUnkForRelease, nullptr);
      EXPECT_EQ(BlockBytes(medium.hGlobal), ExpectedBlock(u"C:\\a.wav", false));
      ReleaseStgMedium(&medium);
    }
  }
  EXPECT_EQ(data->QueryGetData(nullptr), E_INVALIDARG);
  SetGlobalAllocFails(true);
  STGMEDIUM medium{};
  // A failed allocation is reported as out of memory.
  EXPECT_EQ(data->GetData(&format, &medium), E_OUTOFMEMORY);
  SetGlobalAllocFails(false);

  FORMATETC canonical = format;
  // ptd is pointed at junk so the test can see GetCanonicalFormatEtc clear it even though the call
  // is not implemented.
  canonical.ptd = reinterpret_cast<DVTARGETDEVICE*>(&canonical);
  EXPECT_EQ(data->GetCanonicalFormatEtc(&format, &canonical), E_NOTIMPL);
  EXPECT_EQ(canonical.ptd, nullptr);
  EXPECT_EQ(data->GetDataHere(&format, &medium), E_NOTIMPL);
  EXPECT_EQ(data->SetData(&format, &medium, FALSE), E_NOTIMPL);
  EXPECT_EQ(data->DUnadvise(0), E_NOTIMPL);

  void* out = &out;
  EXPECT_EQ(data->QueryInterface(IID_IDropSource, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(data->QueryInterface(IID_IUnknown, &out), S_OK);
  // QueryInterface raised the count from 1 to 2, so two releases free the object.
  EXPECT_EQ(data->Release(), 1u);
  EXPECT_EQ(data->Release(), 0u);
}

TEST(DataObject, EnumeratesItsFormatOnce)
{
  ShellBench bench;
  // A target device record is longer than its fixed fields: the driver and
  // device names follow them, and its size says how long it is.
  constexpr DWORD kRecordBytes = 40;
  alignas(DVTARGETDEVICE) unsigned char record[kRecordBytes] = {};
  auto& device = *reinterpret_cast<DVTARGETDEVICE*>(record);
  device.tdSize = kRecordBytes;
  device.tdDriverNameOffset = 12;
  device.tdDeviceNameOffset = 26;
  // The names sit at offsets 12 and 26 with their terminators, inside the 40 bytes that tdSize
  // claims.
  std::memcpy(record + 12, "winspool", 9);
  std::memcpy(record + 26, "Printer 12", 11);
  FORMATETC format = kFileListFormat;
  format.ptd = &device;
  auto* data = new DragAndDropHelpers::DataObject(&format, "C:\\a.wav");
  // formats starts out non-null so the test can see the refused request clear it.
  IEnumFORMATETC* formats = reinterpret_cast<IEnumFORMATETC*>(&device);
  EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
  EXPECT_EQ(formats, nullptr);
  EXPECT_EQ(data->EnumFormatEtc(DATADIR_GET, nullptr), E_POINTER);
  ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, &formats), S_OK);

  FORMATETC got[2]{};
  ULONG fetched = 7;
  EXPECT_EQ(formats->Next(2, got, nullptr), S_FALSE); // without a fetched count only one at a time
  // Asking for no elements gives S_FALSE and a fetched count of 0.
  EXPECT_EQ(formats->Next(0, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  ASSERT_EQ(formats->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(got[0].cfFormat, CF_HDROP);
  ASSERT_NE(got[0].ptd, nullptr);
  // The enumerator hands out its own copy of the device record, all 40 bytes, which the caller
  // frees with CoTaskMemFree.
  EXPECT_NE(got[0].ptd, &device);
  EXPECT_EQ(got[0].ptd->tdSize, kRecordBytes);
  EXPECT_EQ(std::memcmp(got[0].ptd, record, kRecordBytes), 0) << "the whole record, names included";
  CoTaskMemFree(got[0].ptd);
  // Past the only format, both Next and Skip report the end.
  EXPECT_EQ(formats->Next(1, got, nullptr), S_FALSE);
  EXPECT_EQ(formats->Skip(1), S_FALSE);

  IEnumFORMATETC* clone = nullptr;
  EXPECT_EQ(formats->Clone(nullptr), E_POINTER);
  ASSERT_EQ(formats->Clone(&clone), S_OK);
  EXPECT_EQ(clone->Next(1, got, nullptr), S_FALSE); // at the same position
  EXPECT_EQ(clone->Reset(), S_OK);
  // A skip past the end returns S_FALSE without moving, so the Skip(1) that follows still steps
  // over the one format.
  EXPECT_EQ(clone->Skip(2), S_FALSE);
  EXPECT_EQ(clone->Skip(1), S_OK);
  EXPECT_EQ(clone->Skip(0), S_OK);
  void* out = nullptr;
  EXPECT_EQ(clone->QueryInterface(IID_IEnumFORMATETC, &out), S_OK);
  EXPECT_EQ(clone->QueryInterface(IID_IDataObject, &out), E_NOINTERFACE);
  EXPECT_EQ(clone->Release(), 1u);
  EXPECT_EQ(clone->Release(), 0u);
  // The enumerator was held once, so one release frees it; the clone kept its own count.
  EXPECT_EQ(formats->Release(), 0u);
  EXPECT_EQ(data->Release(), 0u);
}

TEST(DropSource, DropsOnReleaseAndCancelsOnEscape)
{
  auto* source = new DragAndDropHelpers::DropSource();
  // Escape cancels the drag, whatever the buttons are doing.
  EXPECT_EQ(source->QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
  // While the left button is still down, the drag goes on.
  EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
  // Once the left button is up, the drag drops, here with only the right button down.
  EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_RBUTTON), DRAGDROP_S_DROP);
  // The source leaves cursor feedback to the system's default cursors.
  EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
  void* out = nullptr;
  EXPECT_EQ(source->QueryInterface(IID_IDropSource, &out), S_OK);
  EXPECT_EQ(source->QueryInterface(IID_IDropTarget, &out), E_NOINTERFACE);
  EXPECT_EQ(source->Release(), 1u);
  EXPECT_EQ(source->Release(), 0u);
}

} // namespace
