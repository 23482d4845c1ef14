#pragma once

#include "ACFBaseTypes.h"
#include "IACFUnknown.h"

// The seven functions an AAX plug-in library exports to its host.
extern "C"
{
  // Keeps the host's services for traces and assertion reports.
  __attribute__((visibility("default"))) ACFRESULT ACFStartup(IACFUnknown* host);
  // Drops the host's services.
  __attribute__((visibility("default"))) ACFRESULT ACFShutdown(IACFUnknown* host);
  // Describes the plug-in into the host's collection and hands back its definition.
  __attribute__((visibility("default"))) ACFRESULT ACFRegisterPlugin(IACFUnknown* host, IACFUnknown** definition);
  // The library offers no component of this kind: null and 0.
  __attribute__((visibility("default"))) ACFRESULT ACFRegisterComponent(IACFUnknown* host, const acfCLSID& clsid,
                                                                       IACFUnknown** component);
  // The library offers no class factory: null and AAX_ERROR_UNIMPLEMENTED.
  __attribute__((visibility("default"))) ACFRESULT ACFGetClassFactory(IACFUnknown* host, const acfCLSID& clsid,
                                                                    const acfIID& iid, void** factory);
  // The library's SDK version.
  __attribute__((visibility("default"))) ACFRESULT ACFGetSDKVersion(uint64_t* version);
  // The number of live ACF objects; 0 when the library may be unloaded.
  __attribute__((visibility("default"))) ACFRESULT ACFCanUnloadNow(IACFUnknown* host);
}

// The function types of the exports, for hosts that look them up by name.
using ACFStartupFunc = ACFRESULT (*)(IACFUnknown*);
using ACFShutdownFunc = ACFRESULT (*)(IACFUnknown*);
using ACFRegisterPluginFunc = ACFRESULT (*)(IACFUnknown*, IACFUnknown**);
using ACFRegisterComponentFunc = ACFRESULT (*)(IACFUnknown*, const acfCLSID&, IACFUnknown**);
using ACFGetClassFactoryFunc = ACFRESULT (*)(IACFUnknown*, const acfCLSID&, const acfIID&, void**);
using ACFGetSDKVersionFunc = ACFRESULT (*)(uint64_t*);
using ACFCanUnloadNowFunc = ACFRESULT (*)(IACFUnknown*);
