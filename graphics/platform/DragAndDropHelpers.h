#pragma once

// The COM objects of a file dragged out of the editor: the data object that
// offers the file as a file list, its format enumerator and the drop source.
// They live on the window's thread, so their reference counts are plain integers.

#include "HeapString.h"

#include <windows.h>

#include <ole2.h>

#include <cstdint>

namespace iplug::igraphics::DragAndDropHelpers
{

// One file offered as a file list (CF_HDROP in global memory).
class DataObject : public IDataObject
{
public:
  // A data object for the UTF-8 path with reference count 1; format is the
  // caller's and must outlive the object.
  DataObject(FORMATETC* format, const char* path);

  // IID_IDataObject and IID_IUnknown give the object; anything else E_NOINTERFACE.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  // Adds a reference; answers the new count.
  ULONG STDMETHODCALLTYPE AddRef() override;
  // Drops a reference, deleting the object at 0; answers the new count.
  ULONG STDMETHODCALLTYPE Release() override;
  // A new file-list block for the file in the medium (the receiver frees it).
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) override;
  // E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) override;
  // S_OK for a file list in global memory; DV_E_FORMATETC for anything else.
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) override;
  // Clears the output format's device; E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) override;
  // E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) override;
  // An enumerator over the one format for DATADIR_GET.
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) override;
  // E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                                    DWORD* pdwConnection) override;
  // E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) override;
  // E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppenumAdvise) override;
  // Frees the path.
  virtual ~DataObject() = default;

private:
  // S_OK when the format asks for a file list in global memory.
  static HRESULT CheckFormat(const FORMATETC* format);

  int32_t mRefs = 1;
  HeapString mPath;
  FORMATETC* mFormat;
};

// An enumerator over a data object's one format.
class EnumFORMATETC final : public IEnumFORMATETC
{
public:
  // An enumerator over format (owned by the caller) at position 0 or 1, reference count 1.
  EnumFORMATETC(FORMATETC* format, int32_t position = 0) : mFormat(format), mPosition(position) {}

  // IID_IEnumFORMATETC and IID_IUnknown give the object; anything else E_NOINTERFACE.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  // Adds a reference; answers the new count.
  ULONG STDMETHODCALLTYPE AddRef() override;
  // Drops a reference, deleting the object at 0; answers the new count.
  ULONG STDMETHODCALLTYPE Release() override;
  // Copies the format (with a copy of its device) into rgelt[0] while it is not passed.
  HRESULT STDMETHODCALLTYPE Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) override;
  // Moves on by celt when that stays within the one format.
  HRESULT STDMETHODCALLTYPE Skip(ULONG celt) override;
  // Back before the format.
  HRESULT STDMETHODCALLTYPE Reset() override;
  // A new enumerator at the same position.
  HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** ppenum) override;

private:
  ~EnumFORMATETC() = default;

  int32_t mRefs = 1;
  FORMATETC* mFormat;
  int32_t mPosition;
};

// The source side of the drag: drops when the left button is released.
class DropSource final : public IDropSource
{
public:
  // IID_IDropSource and IID_IUnknown give the object; anything else E_NOINTERFACE.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  // Adds a reference; answers the new count.
  ULONG STDMETHODCALLTYPE AddRef() override;
  // Drops a reference, deleting the object at 0; answers the new count.
  ULONG STDMETHODCALLTYPE Release() override;
  // Cancel on Escape, go on while the left button is down, else drop.
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
  // The system's cursors.
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override;

private:
  ~DropSource() = default;

  int32_t mRefs = 1;
};

} // namespace iplug::igraphics::DragAndDropHelpers
