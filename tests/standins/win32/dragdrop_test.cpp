// OLE drag and drop and the shell's dropped-file lists.
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace win32standin;

// A drop target that records its calls and answers a fixed effect.
class RecordingTarget final : public IDropTarget {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Real counting lets the tests check that registration holds exactly one extra reference. The
  // count starts at 1 for the test's own stack object.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  // Each call adds one string: the key state, the point and which formats the data offers. Masking
  // the effect with answer lets a test refuse a drop by setting DROPEFFECT_NONE.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    FORMATETC text{CF_UNICODETEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    calls.push_back("enter " + std::to_string(keys) + " " + std::to_string(pt.x) + "," + std::to_string(pt.y) +
                    (data->QueryGetData(&files) == S_OK ? " files" : "") +
                    (data->QueryGetData(&text) == S_OK ? " text" : ""));
    *effect &= answer;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL, DWORD* effect) override {
    calls.push_back("over " + std::to_string(keys));
    *effect &= answer;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override {
    calls.push_back("leave");
    return S_OK;
  }
  // An index of 0xFFFFFFFF makes DragQueryFileW answer the file count, which is appended after the
  // key state. The medium is then released.
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL, DWORD* effect) override {
    FORMATETC files{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    std::string dropped = "drop ";
    dropped += std::to_string(keys);
    if (data->GetData(&files, &medium) == S_OK) {
      const auto drop = static_cast<HDROP>(medium.hGlobal);
      dropped += ' ';
      dropped += std::to_string(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
      ReleaseStgMedium(&medium);
    }
    calls.push_back(dropped);
    *effect &= answer;
    return S_OK;
  }
  ULONG refs = 1;
  DWORD answer = DROPEFFECT_COPY;
  std::vector<std::string> calls;
};

// A drop source that drops when the button is up.
class PlainSource final : public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // The source lives on the stack and is never freed, so fixed counts are enough.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  // Escape cancels the drag. Once the left button is up, the drag drops.
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// A block released through its release object.
class Releaser final : public IUnknown {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  ULONG refs = 1;
};

class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDragDrop();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"DragDropTestWindow";
    RegisterClassW(&windowClass);
    // The window sits at 100,100 with a 50 by 50 size.
    mWindow = CreateWindowExW(0, u"DragDropTestWindow", u"", WS_POPUP, 100, 100, 50, 50, nullptr, nullptr,
                              nullptr, nullptr);
  }
  void TearDown() override {
    ResetDragDrop();
    DestroyWindow(mWindow);
    UnregisterClassW(u"DragDropTestWindow", nullptr);
  }
  HWND mWindow = nullptr;
};

TEST_F(DragDropTest, RegistrationHoldsAReference) {
  RecordingTarget target;
  // Before OleInitialize, registration is refused with E_OUTOFMEMORY.
  EXPECT_EQ(RegisterDragDrop(mWindow, &target), E_OUTOFMEMORY);  // OLE is not running
  ASSERT_EQ(OleInitialize(nullptr), S_OK);
  EXPECT_EQ(RegisterDragDrop(nullptr, &target), DRAGDROP_E_INVALIDHWND);
  ASSERT_EQ(RegisterDragDrop(mWindow, &target), S_OK);
  // Registering adds one reference (1 to 2) and revoking removes it (back to 1).
  EXPECT_EQ(target.refs, 2u);
  EXPECT_TRUE(HasDropTarget(mWindow));
  EXPECT_EQ(RegisterDragDrop(mWindow, &target), DRAGDROP_E_ALREADYREGISTERED);
  EXPECT_EQ(RevokeDragDrop(mWindow), S_OK);
  EXPECT_EQ(target.refs, 1u);
  EXPECT_EQ(RevokeDragDrop(mWindow), DRAGDROP_E_NOTREGISTERED);
  OleUninitialize();
}

TEST_F(DragDropTest, DragsFromOutsideOfferFilesOrText) {
  RecordingTarget target;
  OleInitialize(nullptr);
  RegisterDragDrop(mWindow, &target);
  const DragOutcome files = DragOntoWindow(mWindow, DragData{{u"C:\\a.wav", u"C:\\b.wav"}, u"", false}, POINT{3, 4});
  EXPECT_TRUE(files.registered);
  EXPECT_TRUE(files.dropped);
  EXPECT_EQ(files.dropEffect, static_cast<DWORD>(DROPEFFECT_COPY));
  target.answer = DROPEFFECT_NONE;
  const DragOutcome text = DragOntoWindow(mWindow, DragData{{}, u"words", true}, POINT{3, 4});
  EXPECT_FALSE(text.dropped);
  EXPECT_EQ(text.overEffect, static_cast<DWORD>(DROPEFFECT_NONE));
  // In the first drag the button is down while entering and moving (keys 1), it is released for
  // the drop (keys 0), and two files are dropped. In the second drag DROPEFFECT_NONE refuses it,
  // so the target gets leave instead of drop.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter 1 3,4 files", "over 1", "drop 0 2", "enter 1 3,4 text",
                                                    "over 1", "leave"}));
  // The two drags leave the count where registration put it.
  EXPECT_EQ(target.refs, 2u);
  RevokeDragDrop(mWindow);
  EXPECT_FALSE(DragOntoWindow(mWindow, DragData{{u"C:\\a.wav"}, u"", false}, POINT{}).registered);
  OleUninitialize();
}

TEST_F(DragDropTest, DoDragDropFollowsTheScript) {
  RecordingTarget target;
  PlainSource source;
  OleInitialize(nullptr);
  RegisterDragDrop(mWindow, &target);
  // The program drags files it offers through the stand-in's own data object.
  class : public IDataObject {
   public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  } nothing;
  // The drag overwrites the starting 99 with the effect the target allowed.
  DWORD effect = 99;
  QueueDragDropAnswer({true, mWindow, POINT{7, 8}});
  EXPECT_EQ(DoDragDrop(&nothing, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  // With no script left, the drag is cancelled, the effect becomes DROPEFFECT_NONE and the target
  // gets no further calls.
  EXPECT_EQ(DoDragDrop(&nothing, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"enter 1 7,8", "over 1", "drop 0"}));
  const auto drags = TakeDragsStarted();
  ASSERT_EQ(drags.size(), 2u);
  EXPECT_FALSE(drags[0].offersFiles);
  EXPECT_TRUE(drags[0].fileList.empty());
  EXPECT_EQ(drags[0].okEffects, static_cast<DWORD>(DROPEFFECT_COPY | DROPEFFECT_MOVE));
  EXPECT_EQ(drags[1].sourceAnswer, DRAGDROP_S_CANCEL);
  EXPECT_EQ(DoDragDrop(nullptr, &source, DROPEFFECT_COPY, &effect), E_INVALIDARG);
  RevokeDragDrop(mWindow);
  OleUninitialize();
}

TEST_F(DragDropTest, ShellDropsAreReadAndFreed) {
  // The window has not yet accepted files, so the post is refused.
  EXPECT_FALSE(PostDroppedFiles(mWindow, {u"C:\\a.wav"}, POINT{5, 6}));  // does not accept files
  DragAcceptFiles(mWindow, TRUE);
  const std::size_t live = LiveGlobalBlocks();
  ASSERT_TRUE(PostDroppedFiles(mWindow, {u"C:\\a.wav", u"C:\\Sons\\été.aif"}, POINT{5, 6}));
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, mWindow, 0, 0, PM_REMOVE));
  ASSERT_EQ(msg.message, static_cast<UINT>(WM_DROPFILES));
  const auto drop = reinterpret_cast<HDROP>(msg.wParam);
  EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
  // For C:\Sons\été.aif the length is 15 units without the terminator. An 8-unit buffer takes 7 of
  // them plus a terminator, which gives C:\Sons.
  EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), 15u);
  WCHAR name[8] = {};
  EXPECT_EQ(DragQueryFileW(drop, 1, name, 8), 7u);
  EXPECT_EQ(std::u16string(name), u"C:\\Sons");
  WCHAR full[32] = {};
  EXPECT_EQ(DragQueryFileW(drop, 1, full, 32), 15u);
  EXPECT_EQ(std::u16string(full), u"C:\\Sons\\été.aif");
  // Index 2 is past the two files and answers 0.
  EXPECT_EQ(DragQueryFileW(drop, 2, full, 32), 0u);
  POINT point{};
  EXPECT_TRUE(DragQueryPoint(drop, &point));
  EXPECT_EQ(point.x, 5);
  EXPECT_EQ(point.y, 6);
  // DragFinish frees the list's block, so the live count returns to where it was before the post.
  DragFinish(drop);
  EXPECT_EQ(LiveGlobalBlocks(), live);
}

TEST_F(DragDropTest, ReleasingAMediumFreesItOnce) {
  const std::size_t live = LiveGlobalBlocks();
  STGMEDIUM medium{};
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = GlobalAlloc(GHND, 8);
  // With no release object the block is freed and tymed is set back to TYMED_NULL.
  ReleaseStgMedium(&medium);
  EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_NULL));
  EXPECT_EQ(LiveGlobalBlocks(), live);
  Releaser owner;
  HGLOBAL kept = GlobalAlloc(GHND, 8);
  medium.tymed = TYMED_HGLOBAL;
  medium.hGlobal = kept;
  medium.pUnkForRelease = &owner;
  ReleaseStgMedium(&medium);
  // With a release object set, only the owner is released (1 to 0). The block survives until the
  // test frees it.
  EXPECT_EQ(owner.refs, 0u);
  EXPECT_EQ(GlobalSize(kept), 8u);  // its owner frees it
  GlobalFree(kept);
}

}  // namespace
