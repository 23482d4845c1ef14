#pragma once

// The editor window's OLE drop target: it accepts drags that offer files and
// hands dropped files to the controls. It lives on the window's thread, so its
// reference count is a plain integer.

#include "IGraphics.h"

#include <windows.h>

#include <ole2.h>

#include <cstdint>

namespace iplug::igraphics
{

class IGraphicsWinFileDropTarget final : public IDropTarget
{
public:
  // A target for the graphics object's window, reference count 1.
  IGraphicsWinFileDropTarget(IGraphics& graphics, HWND window) : mGraphics(graphics), mWindow(window) {}

  // IID_IUnknown and IID_IDropTarget give the object; anything else E_NOINTERFACE.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  // Adds a reference; answers the new count.
  ULONG STDMETHODCALLTYPE AddRef() override;
  // Drops a reference, deleting the target at 0; answers the new count.
  ULONG STDMETHODCALLTYPE Release() override;
  // Accepts the drag when its data offer files: copy when copy is offered, else none.
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
  // The same effect as on entering.
  HRESULT STDMETHODCALLTYPE DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
  // Forgets the drag.
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  // Hands the dropped files to the controls at the drop point; copy when that happened.
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

private:
  ~IGraphicsWinFileDropTarget() = default;

  // The effect for what the source offers, given the accept flag.
  DWORD Effect(DWORD offered) const;
  // Reads the files of the data and delivers them; false when there were none.
  bool ProcessDrop(IDataObject* data, POINTL pt);

  int32_t mRefs = 1;
  IGraphics& mGraphics;
  HWND mWindow;
  bool mAccept = false;
};

} // namespace iplug::igraphics
