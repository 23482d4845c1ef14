/*
 * Implements the COM side of dragging one file out of the window. DataObject hands out a freshly
 * built CF_HDROP block for its path, EnumFORMATETC lists the single FORMATETC the caller supplied,
 * and DropSource tells the drag loop when to drop or cancel. All three start with a reference
 * count of 1 and delete themselves when Release brings it to zero. The data object and every
 * enumerator it creates share the format pointer.
 */
#include "DragAndDropHelpers.h"

#include "FileListBlock.h"

#include <algorithm>
#include <cstring>

namespace iplug::igraphics::DragAndDropHelpers
{

namespace
{

// Hands out obj for the interfaces it answers (reference added).
template <class Object>
HRESULT GiveInterface(Object* obj, bool answers, void** ppvObject)
{
  // A null out-pointer gives E_POINTER before anything is written, and a refused interface writes
  // null.
  if (!ppvObject)
    return E_POINTER;
  if (!answers)
  {
    *ppvObject = nullptr;
    return E_NOINTERFACE;
  }
  *ppvObject = obj;
  // The reference is added for the returned pointer, balancing the caller's later Release.
  obj->AddRef();
  return S_OK;
}

} // namespace

DataObject::DataObject(FORMATETC* format, const char* path) : mPath(path), mFormat(format) {}

HRESULT DataObject::QueryInterface(REFIID riid, void** ppvObject)
{
  // The cast picks the IDataObject base, so the pointer handed out is that interface's.
  return GiveInterface(static_cast<IDataObject*>(this), riid == IID_IDataObject || riid == IID_IUnknown, ppvObject);
}

ULONG DataObject::AddRef() { return static_cast<ULONG>(++mRefs); }

ULONG DataObject::Release()
{
  // The count is kept in a local because the object is gone after delete.
  const int32_t refs = --mRefs;
  if (refs == 0)
    delete this;
  return static_cast<ULONG>(refs);
}

HRESULT DataObject::CheckFormat(const FORMATETC* format)
{
  if (!format)
    return E_INVALIDARG;
  // All three must match: the medium flags include global memory, the aspect includes content, and
  // the format is exactly CF_HDROP.
  const bool fileList = (format->tymed & TYMED_HGLOBAL) && (format->dwAspect & DVASPECT_CONTENT) &&
                        format->cfFormat == CF_HDROP;
  return fileList ? S_OK : DV_E_FORMATETC;
}

HRESULT DataObject::GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium)
{
  const HRESULT check = CheckFormat(pformatetcIn);
  if (check != S_OK)
    return check;
  if (!pmedium)
    return E_INVALIDARG;
  // A new block is built on each call. With pUnkForRelease null, ownership passes with the medium
  // and the receiver frees it.
  HGLOBAL block = WriteFileListBlock(mPath.Get(), FileListUse::Drag);
  if (!block)
    return E_OUTOFMEMORY;
  pmedium->tymed = TYMED_HGLOBAL;
  pmedium->hGlobal = block;
  pmedium->pUnkForRelease = nullptr;
  return S_OK;
}

HRESULT DataObject::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

HRESULT DataObject::QueryGetData(FORMATETC* pformatetc) { return CheckFormat(pformatetc); }

HRESULT DataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pformatetcOut)
{
  if (pformatetcOut)
    pformatetcOut->ptd = nullptr;
  return E_NOTIMPL;
}

HRESULT DataObject::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT DataObject::EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc)
{
  if (!ppenumFormatEtc)
    return E_POINTER;
  // Only the get direction is listed; the set direction has no formats.
  if (dwDirection != DATADIR_GET)
  {
    *ppenumFormatEtc = nullptr;
    return E_NOTIMPL;
  }
  *ppenumFormatEtc = new EnumFORMATETC(mFormat);
  return S_OK;
}

HRESULT DataObject::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return E_NOTIMPL; }

HRESULT DataObject::DUnadvise(DWORD) { return E_NOTIMPL; }

HRESULT DataObject::EnumDAdvise(IEnumSTATDATA**) { return E_NOTIMPL; }

HRESULT EnumFORMATETC::QueryInterface(REFIID riid, void** ppvObject)
{
  return GiveInterface(static_cast<IEnumFORMATETC*>(this), riid == IID_IEnumFORMATETC || riid == IID_IUnknown,
                       ppvObject);
}

ULONG EnumFORMATETC::AddRef() { return static_cast<ULONG>(++mRefs); }

ULONG EnumFORMATETC::Release()
{
  const int32_t refs = --mRefs;
  if (refs == 0)
    delete this;
  return static_cast<ULONG>(refs);
}

HRESULT EnumFORMATETC::Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched)
{
  // Without a count out-pointer, only a request for exactly one item is allowed.
  if (!pceltFetched && celt != 1)
    return S_FALSE;
  if (pceltFetched)
    *pceltFetched = 0;
  // Position 1 means the single format has been handed out; later calls answer S_FALSE with a
  // fetched count of 0 until Reset.
  if (mPosition >= 1 || celt == 0 || !rgelt)
    return S_FALSE;
  rgelt[0] = *mFormat;
  if (mFormat->ptd)
  {
    // The record is tdSize bytes long, names and device mode included; the copy
    // holds at least the fixed fields so that reading them stays inside it.
    const size_t size = mFormat->ptd->tdSize;
    const size_t capacity = std::max(size, sizeof(DVTARGETDEVICE));
    auto* device = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(capacity));
    if (!device)
      return E_OUTOFMEMORY;
    // Zeroing first leaves fixed fields past a short tdSize at 0 rather than uninitialised.
    std::memset(device, 0, capacity);
    std::memcpy(device, mFormat->ptd, size);
    // The device copy comes from CoTaskMemAlloc, the allocator a receiver uses to free a
    // FORMATETC's device.
    rgelt[0].ptd = device;
  }
  mPosition = 1;
  if (pceltFetched)
    *pceltFetched = 1;
  return S_OK;
}

HRESULT EnumFORMATETC::Skip(ULONG celt)
{
  // 1 - mPosition is the number of formats left: at position 0 a skip of 0 or 1 succeeds and 2
  // fails, while at position 1 only 0 succeeds.
  if (celt > static_cast<ULONG>(1 - mPosition))
    return S_FALSE;
  mPosition += static_cast<int32_t>(celt);
  return S_OK;
}

HRESULT EnumFORMATETC::Reset()
{
  mPosition = 0;
  return S_OK;
}

// The clone copies the position, so it resumes where this enumerator stands, sharing the same
// format.
HRESULT EnumFORMATETC::Clone(IEnumFORMATETC** ppenum)
{
  if (!ppenum)
    return E_POINTER;
  *ppenum = new EnumFORMATETC(mFormat, mPosition);
  return S_OK;
}

HRESULT DropSource::QueryInterface(REFIID riid, void** ppvObject)
{
  return GiveInterface(static_cast<IDropSource*>(this), riid == IID_IDropSource || riid == IID_IUnknown, ppvObject);
}

ULONG DropSource::AddRef() { return static_cast<ULONG>(++mRefs); }

ULONG DropSource::Release()
{
  const int32_t refs = --mRefs;
  if (refs == 0)
    delete this;
  return static_cast<ULONG>(refs);
}

HRESULT DropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
  if (fEscapePressed)
    return DRAGDROP_S_CANCEL;
  // Escape wins over the button state; releasing the left button drops.
  return (grfKeyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
}

HRESULT DropSource::GiveFeedback(DWORD) { return DRAGDROP_S_USEDEFAULTCURSORS; }

} // namespace iplug::igraphics::DragAndDropHelpers
