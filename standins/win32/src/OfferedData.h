// The data another program offers when it drags files or text over a window:
// an IDataObject with one format, CF_HDROP or CF_UNICODETEXT.
#pragma once

#include <ole2.h>

#include "win32_standin.h"

namespace win32standin::detail {

class OfferedData final : public IDataObject {
 public:
  // Data with a reference count of 1.
  explicit OfferedData(const DragData& data) : mData(data) {}

  // IID_IUnknown and IID_IDataObject give the object.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  // Adds a reference.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++mRefs; }
  // Drops a reference, deleting the object at 0.
  ULONG STDMETHODCALLTYPE Release() override;
  // A new block in the offered format, released by the receiver.
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
  // The rest is not offered: E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  // S_OK for the offered format as an HGLOBAL.
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) override;
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

 private:
  ~OfferedData() = default;

  DragData mData;
  ULONG mRefs = 1;
};

}  // namespace win32standin::detail
