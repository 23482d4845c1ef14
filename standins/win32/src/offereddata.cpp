// The data another program offers in a drag.
#include "OfferedData.h"

#include <shlobj.h>

#include "FileList.h"

namespace win32standin::detail {

// Both interfaces are answered with the same IDataObject pointer, and a successful query adds a
// reference the caller must release.
HRESULT OfferedData::QueryInterface(REFIID riid, void** ppvObject) {
  if (!ppvObject) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDataObject) {
    *ppvObject = static_cast<IDataObject*>(this);
    AddRef();
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

ULONG OfferedData::Release() {
  // The count is kept in a local because the object may be deleted before the count is returned.
  const ULONG refs = --mRefs;
  if (refs == 0) delete this;
  return refs;
}

HRESULT OfferedData::QueryGetData(FORMATETC* pformatetc) {
  if (!pformatetc) return E_INVALIDARG;
  // Exactly one format is offered: Unicode text when the drag carries text, a CF_HDROP file list
  // otherwise.
  const CLIPFORMAT offered = mData.isText ? CF_UNICODETEXT : CF_HDROP;
  if (pformatetc->cfFormat != offered || !(pformatetc->dwAspect & DVASPECT_CONTENT)) return DV_E_FORMATETC;
  return (pformatetc->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_TYMED;
}

HRESULT OfferedData::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) {
  if (!pmedium) return E_INVALIDARG;
  const HRESULT query = QueryGetData(pformatetcIn);
  if (query != S_OK) return query;
  // Each call builds a fresh block; with pUnkForRelease null the caller owns it and
  // ReleaseStgMedium frees it with GlobalFree.
  HGLOBAL block = mData.isText ? MakeTextBlock(mData.text) : MakeFileList(mData.files, POINT{}, FALSE);
  if (!block) return E_OUTOFMEMORY;
  pmedium->tymed = TYMED_HGLOBAL;
  pmedium->hGlobal = block;
  pmedium->pUnkForRelease = nullptr;
  return S_OK;
}

}  // namespace win32standin::detail

void ReleaseStgMedium(LPSTGMEDIUM pmedium) {
  if (!pmedium) return;
  if (pmedium->pUnkForRelease) {
    pmedium->pUnkForRelease->Release();
  } else if (pmedium->tymed == TYMED_HGLOBAL && pmedium->hGlobal) {
    GlobalFree(pmedium->hGlobal);
  } else if (pmedium->tymed == TYMED_FILE && pmedium->lpszFileName) {
    CoTaskMemFree(pmedium->lpszFileName);
  }
  // The fields are cleared so a second release of the same medium frees nothing.
  pmedium->tymed = TYMED_NULL;
  pmedium->hGlobal = nullptr;
  pmedium->pUnkForRelease = nullptr;
}
