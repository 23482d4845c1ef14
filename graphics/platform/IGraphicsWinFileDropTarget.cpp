/*
 * Implements the editor window's COM drop target. DragEnter decides once per drag whether the data
 * offers a file list and stores the answer in mAccept. DragOver reuses that flag. Drop reads the
 * paths and delivers them at the drop point, converted from screen pixels to editor units. mAccept
 * is cleared on leave and after each drop.
 */
#include "IGraphicsWinFileDropTarget.h"

#include "FileListBlock.h"
#include "WinDroppedFiles.h"

#include <shellapi.h>

#include <vector>

namespace iplug::igraphics
{

HRESULT IGraphicsWinFileDropTarget::QueryInterface(REFIID riid, void** ppvObject)
{
  if (!ppvObject)
    return E_POINTER;
  if (riid != IID_IUnknown && riid != IID_IDropTarget)
  {
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  *ppvObject = static_cast<IDropTarget*>(this);
  AddRef();
  return S_OK;
}

ULONG IGraphicsWinFileDropTarget::AddRef() { return static_cast<ULONG>(++mRefs); }

ULONG IGraphicsWinFileDropTarget::Release()
{
  // The decremented count is kept in a local, so nothing reads the object after delete this.
  const int32_t refs = --mRefs;
  if (refs == 0)
    delete this;
  return static_cast<ULONG>(refs);
}

DWORD IGraphicsWinFileDropTarget::Effect(DWORD offered) const
{
  return mAccept && (offered & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

HRESULT IGraphicsWinFileDropTarget::DragEnter(IDataObject* pDataObj, DWORD, POINTL, DWORD* pdwEffect)
{
  FORMATETC format = kFileListFormat;
  // Only an exact S_OK accepts; S_FALSE or an error rejects the whole drag.
  mAccept = pDataObj && pDataObj->QueryGetData(&format) == S_OK;
  if (!pdwEffect)
    return E_INVALIDARG;
  *pdwEffect = Effect(*pdwEffect);
  return S_OK;
}

HRESULT IGraphicsWinFileDropTarget::DragOver(DWORD, POINTL, DWORD* pdwEffect)
{
  if (!pdwEffect)
    return E_INVALIDARG;
  *pdwEffect = Effect(*pdwEffect);
  return S_OK;
}

HRESULT IGraphicsWinFileDropTarget::DragLeave()
{
  mAccept = false;
  return S_OK;
}

HRESULT IGraphicsWinFileDropTarget::Drop(IDataObject* pDataObj, DWORD, POINTL pt, DWORD* pdwEffect)
{
  // ProcessDrop runs only for an accepted drag with data, and mAccept is cleared even when
  // pdwEffect is null.
  const bool processed = mAccept && pDataObj && ProcessDrop(pDataObj, pt);
  mAccept = false;
  if (!pdwEffect)
    return E_INVALIDARG;
  *pdwEffect = processed && (*pdwEffect & DROPEFFECT_COPY) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  return S_OK;
}

bool IGraphicsWinFileDropTarget::ProcessDrop(IDataObject* data, POINTL pt)
{
  FORMATETC format = kFileListFormat;
  STGMEDIUM medium{};
  if (data->GetData(&format, &medium) != S_OK)
    return false;
  std::vector<HeapString> paths;
  // Paths are read only from global memory; any other medium yields none. The medium is released
  // either way.
  if (medium.tymed == TYMED_HGLOBAL)
    paths = ReadDroppedPaths(static_cast<HDROP>(medium.hGlobal));
  ReleaseStgMedium(&medium);
  if (paths.empty())
    return false;
  POINT client{pt.x, pt.y};
  ScreenToClient(mWindow, &client);
  const float scale = mGraphics.GetBackingScale();
  // Drop points arrive in screen pixels; e.g. client (300, 150) at backing scale 2 becomes (150,
  // 75).
  DeliverDroppedPaths(mGraphics, paths, static_cast<float>(client.x) / scale, static_cast<float>(client.y) / scale);
  return true;
}

} // namespace iplug::igraphics
