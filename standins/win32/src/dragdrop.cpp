// OLE drag and drop: drop targets registered per window, the program's own
// drags (DoDragDrop, scripted) and drags that tests bring in from outside.
#include <ole2.h>
#include <shlobj.h>
#include <windows.h>

#include <map>
#include <mutex>
#include <vector>

#include "OfferedData.h"
#include "Ole.h"
#include "Script.h"
#include "win32_standin.h"

namespace {

using win32standin::DragDropAnswer;
using win32standin::DragStarted;

struct Targets {
  std::mutex mutex;
  // Each entry holds one AddRef, taken on register and released on revoke.
  std::map<HWND, IDropTarget*> byWindow;  // each holds a reference
};

Targets& AllTargets() {
  static Targets* targets = new Targets;  // never destroyed: windows may revoke at exit
  return *targets;
}

// The answers for drags the program starts itself, and the record of those drags.
win32standin::detail::Script<DragDropAnswer, DragStarted>& Drags() {
  static win32standin::detail::Script<DragDropAnswer, DragStarted> script;
  return script;
}

// The window's drop target with a reference added, or null.
IDropTarget* TargetOf(HWND window) {
  Targets& targets = AllTargets();
  std::lock_guard lock(targets.mutex);
  const auto it = targets.byWindow.find(window);
  if (it == targets.byWindow.end()) return nullptr;
  // The reference is added under the lock, so a concurrent RevokeDragDrop cannot free the target
  // first; the caller must Release it.
  it->second->AddRef();
  return it->second;
}

// What the data object offers as a file list, read the way a drop target reads it.
void ReadOffer(IDataObject* data, DragStarted& started) {
  FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
  // offersFiles depends on QueryGetData alone; GetData can still fail afterwards, leaving fileList
  // empty.
  started.offersFiles = data->QueryGetData(&format) == S_OK;
  STGMEDIUM medium{};
  if (data->GetData(&format, &medium) != S_OK) return;
  if (medium.tymed == TYMED_HGLOBAL) {
    const SIZE_T size = GlobalSize(medium.hGlobal);
    if (const auto* bytes = static_cast<const unsigned char*>(GlobalLock(medium.hGlobal))) {
      // The whole block is copied, DROPFILES header included.
      started.fileList.assign(bytes, bytes + size);
      GlobalUnlock(medium.hGlobal);
    }
  }
  // The medium is freed in whatever way the data object filled it.
  ReleaseStgMedium(&medium);
}

}  // namespace

// Checks run in this order: null target, invalid window, OLE not running on the thread
// (E_OUTOFMEMORY). A window holds one target at most.
HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget) {
  if (!pDropTarget) return E_INVALIDARG;
  if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
  if (!win32standin::detail::OleRunningOnThread()) return E_OUTOFMEMORY;
  Targets& targets = AllTargets();
  std::lock_guard lock(targets.mutex);
  if (targets.byWindow.count(hwnd)) return DRAGDROP_E_ALREADYREGISTERED;
  pDropTarget->AddRef();
  targets.byWindow.emplace(hwnd, pDropTarget);
  return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
  IDropTarget* target = nullptr;
  {
    Targets& targets = AllTargets();
    std::lock_guard lock(targets.mutex);
    const auto it = targets.byWindow.find(hwnd);
    if (it == targets.byWindow.end()) return DRAGDROP_E_NOTREGISTERED;
    target = it->second;
    targets.byWindow.erase(it);
  }
  // Release happens after the lock is dropped; a target whose release calls back into these
  // functions would otherwise deadlock on the non-recursive mutex.
  target->Release();
  return S_OK;
}

HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect) {
  if (!pDataObj || !pDropSource || !pdwEffect) return E_INVALIDARG;
  DragStarted started;
  started.okEffects = dwOKEffects;
  ReadOffer(pDataObj, started);
  // With no queued answer, a value-initialised answer is used.
  const DragDropAnswer answer = Drags().Next().value_or(DragDropAnswer{});
  const POINTL pt{answer.screen.x, answer.screen.y};
  // There is a target only when the answer drops onto a window that has one registered.
  IDropTarget* target = answer.drop ? TargetOf(answer.target) : nullptr;
  DWORD effect = dwOKEffects;
  if (target) {
    target->DragEnter(pDataObj, MK_LBUTTON, pt, &effect);
    // effect is reset to the allowed set so that DragOver's answer replaces DragEnter's.
    effect = dwOKEffects;
    target->DragOver(MK_LBUTTON, pt, &effect);
  } else if (answer.drop && !answer.target) {
    // Dropping with no target window means dropping outside the program, which is limited to
    // copying; for example, COPY|MOVE becomes COPY.
    effect = dwOKEffects & DROPEFFECT_COPY;
  }
  pDropSource->GiveFeedback(effect);
  // Dropping releases the button; cancelling presses Escape with it still down.
  started.sourceAnswer = answer.drop ? pDropSource->QueryContinueDrag(FALSE, 0)
                                     : pDropSource->QueryContinueDrag(TRUE, MK_LBUTTON);
  // As with OLE, a target that answered DROPEFFECT_NONE last is left, not dropped on.
  const bool accepted = (target || !answer.target) && effect != DROPEFFECT_NONE;
  // accepted is false for a named window without a target, so that drag is cancelled even when the
  // source answers drop.
  if (started.sourceAnswer == DRAGDROP_S_DROP && accepted) {
    if (target) {
      effect = dwOKEffects;
      target->Drop(pDataObj, 0, pt, &effect);
    }
    started.result = DRAGDROP_S_DROP;
    // The reported effect is masked to what the source allowed.
    started.effect = effect & dwOKEffects;
  } else {
    if (target) target->DragLeave();
    started.result = DRAGDROP_S_CANCEL;
    started.effect = DROPEFFECT_NONE;
  }
  if (target) target->Release();
  *pdwEffect = started.effect;
  const HRESULT result = started.result;
  Drags().Record(std::move(started));
  return result;
}

namespace win32standin {

void QueueDragDropAnswer(const DragDropAnswer& answer) { Drags().Queue(answer); }

std::vector<DragStarted> TakeDragsStarted() { return Drags().Take(); }

DragOutcome DragOntoWindow(HWND window, const DragData& data, POINT screen, bool drop, DWORD allowed) {
  DragOutcome outcome;
  // Without a registered target the outcome stays value-initialised, with registered left false.
  IDropTarget* target = TargetOf(window);
  if (!target) return outcome;
  outcome.registered = true;
  auto* offered = new detail::OfferedData(data);
  const POINTL pt{screen.x, screen.y};
  // Each step starts from the allowed set, and the target's answer is recorded separately for each
  // step.
  outcome.enterEffect = allowed;
  target->DragEnter(offered, MK_LBUTTON, pt, &outcome.enterEffect);
  outcome.overEffect = allowed;
  target->DragOver(MK_LBUTTON, pt, &outcome.overEffect);
  // A drop happens only if DragOver did not answer DROPEFFECT_NONE; otherwise the target gets
  // DragLeave.
  if (drop && outcome.overEffect != DROPEFFECT_NONE) {
    outcome.dropped = true;
    outcome.dropEffect = allowed;
    target->Drop(offered, 0, pt, &outcome.dropEffect);
  } else {
    target->DragLeave();
  }
  // The data object is released only after the target has finished with it.
  offered->Release();
  target->Release();
  return outcome;
}

bool HasDropTarget(HWND window) {
  Targets& targets = AllTargets();
  std::lock_guard lock(targets.mutex);
  return targets.byWindow.count(window) != 0;
}

// Only the drag script is cleared; registered drop targets stay.
void ResetDragDrop() { Drags().Reset(); }

}  // namespace win32standin
