// Data transfer interfaces: formats, storage media, IDataObject and
// IEnumFORMATETC (plain abstract classes with Windows' slot order).
#pragma once

#include <objbase.h>

using CLIPFORMAT = WORD;

// A target device description (its size is the first field).
struct DVTARGETDEVICE {
  DWORD tdSize;
  WORD tdDriverNameOffset;
  WORD tdDeviceNameOffset;
  WORD tdPortNameOffset;
  WORD tdExtDevmodeOffset;
  BYTE tdData[1];
};

#define DVASPECT_CONTENT 1
#define TYMED_NULL 0
#define TYMED_HGLOBAL 1
#define TYMED_FILE 2
#define TYMED_ISTREAM 4
#define DATADIR_GET 1
#define DATADIR_SET 2

// One data format: clipboard format, device, aspect, index and media.
struct FORMATETC {
  CLIPFORMAT cfFormat;
  DVTARGETDEVICE* ptd;
  DWORD dwAspect;
  LONG lindex;
  DWORD tymed;
};
using LPFORMATETC = FORMATETC*;

// A storage medium: what it is, the data, and who releases it (null: the receiver frees it).
struct STGMEDIUM {
  DWORD tymed;
  union {
    HGLOBAL hGlobal;
    LPWSTR lpszFileName;
  };
  IUnknown* pUnkForRelease;
};
using LPSTGMEDIUM = STGMEDIUM*;

class IAdviseSink;
class IEnumSTATDATA;

inline constexpr IID IID_IEnumFORMATETC{0x00000103, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IDataObject{0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// An enumerator over data formats.
class IEnumFORMATETC : public IUnknown {
 public:
  // Copies up to celt formats into rgelt; S_FALSE when fewer were left.
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, FORMATETC* rgelt, ULONG* pceltFetched) = 0;
  // Skips celt formats; S_FALSE when fewer were left.
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
  // Back to the first format.
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  // A new enumerator at the same position.
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** ppenum) = 0;

 protected:
  ~IEnumFORMATETC() = default;
};

// Data offered in one or more formats (clipboard, drag and drop).
class IDataObject : public IUnknown {
 public:
  // Renders the data in the format into a new medium the caller releases.
  virtual HRESULT STDMETHODCALLTYPE GetData(FORMATETC* pformatetcIn, STGMEDIUM* pmedium) = 0;
  // Renders the data into the caller's medium.
  virtual HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* pformatetc, STGMEDIUM* pmedium) = 0;
  // S_OK when GetData would succeed for the format.
  virtual HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* pformatetc) = 0;
  // A format equivalent to the given one.
  virtual HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* pformatectIn, FORMATETC* pformatetcOut) = 0;
  // Takes data in a format.
  virtual HRESULT STDMETHODCALLTYPE SetData(FORMATETC* pformatetc, STGMEDIUM* pmedium, BOOL fRelease) = 0;
  // An enumerator over the formats offered in one direction.
  virtual HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppenumFormatEtc) = 0;
  // Asks to be told about data changes.
  virtual HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC* pformatetc, DWORD advf, IAdviseSink* pAdvSink,
                                            DWORD* pdwConnection) = 0;
  // Ends an advise connection.
  virtual HRESULT STDMETHODCALLTYPE DUnadvise(DWORD dwConnection) = 0;
  // An enumerator over the advise connections.
  virtual HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA** ppenumAdvise) = 0;

 protected:
  ~IDataObject() = default;
};
using LPDATAOBJECT = IDataObject*;

// Frees a medium: through its release object when it has one, else its block.
void ReleaseStgMedium(LPSTGMEDIUM pmedium);
