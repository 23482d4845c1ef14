// COM's basics: GUIDs, interface ids and IUnknown, a plain abstract class with
// Windows' slot order.
#pragma once

#include <windows.h>
#include <winerror.h>

#include <cstring>

#define STDMETHODCALLTYPE

// A 16-byte globally unique identifier.
struct GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFGUID = const GUID&;

// Two identifiers are equal when all 16 bytes are.
inline bool operator==(REFGUID a, REFGUID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
// Whether two interface ids are the same.
inline bool IsEqualIID(REFIID a, REFIID b) { return a == b; }

inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The base of every COM interface.
class IUnknown {
 public:
  // Hands out the interface riid of the object (reference added), or E_NOINTERFACE.
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
  // Adds a reference; answers the new count.
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  // Drops a reference (the object goes at 0); answers the new count.
  virtual ULONG STDMETHODCALLTYPE Release() = 0;

 protected:
  ~IUnknown() = default;
};
using LPUNKNOWN = IUnknown*;
