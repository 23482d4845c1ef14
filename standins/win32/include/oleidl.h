// Drag and drop interfaces: IDropSource and IDropTarget (plain abstract
// classes with Windows' slot order).
#pragma once

#include <objidl.h>

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4

// A point in screen coordinates with 32-bit fields.
struct POINTL {
  LONG x;
  LONG y;
};

inline constexpr IID IID_IDropSource{0x00000121, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IDropTarget{0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The source side of a drag: whether it goes on, and its cursor.
class IDropSource : public IUnknown {
 public:
  // S_OK to go on, DRAGDROP_S_DROP to drop, DRAGDROP_S_CANCEL to cancel.
  virtual HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) = 0;
  // Sets the cursor for an effect, or DRAGDROP_S_USEDEFAULTCURSORS.
  virtual HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) = 0;

 protected:
  ~IDropSource() = default;
};
using LPDROPSOURCE = IDropSource*;

// A window that takes drops.
class IDropTarget : public IUnknown {
 public:
  // A drag entered the window; sets the effect it would have.
  virtual HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                              DWORD* pdwEffect) = 0;
  // The drag moved over the window; sets the effect it would have.
  virtual HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;
  // The drag left the window.
  virtual HRESULT STDMETHODCALLTYPE DragLeave() = 0;
  // The data were dropped; sets the effect that took place.
  virtual HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) = 0;

 protected:
  ~IDropTarget() = default;
};
using LPDROPTARGET = IDropTarget*;
