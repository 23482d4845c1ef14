/*
 * Opens a shared library with dlopen and looks up its seven ACF entry points by name, keeping an
 * error text when the library or any export is missing. The destructor closes the library, so the
 * returned function pointers are usable only while this object lives.
 */
#include "PluginModule.h"

#include <dlfcn.h>

namespace aaxhost
{
namespace
{

template <class F>
F Resolve(void* handle, const char* name)
{
  // dlsym yields null for a missing name, which Loaded() then reports.
  return reinterpret_cast<F>(dlsym(handle, name));
}

} // namespace

PluginModule::PluginModule(const std::string& path)
{
  // RTLD_NOW binds every undefined symbol now, so unresolved references fail here rather than at
  // first call; RTLD_LOCAL keeps the plug-in's symbols out of global lookup.
  mHandle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mHandle)
  {
    // Read at once, because a later dl call can replace the text.
    const char* error = dlerror();
    mError = error ? error : "cannot load " + path;
    return;
  }
  mStartup = Resolve<ACFStartupFunc>(mHandle, "ACFStartup");
  mShutdown = Resolve<ACFShutdownFunc>(mHandle, "ACFShutdown");
  mRegisterPlugin = Resolve<ACFRegisterPluginFunc>(mHandle, "ACFRegisterPlugin");
  mRegisterComponent = Resolve<ACFRegisterComponentFunc>(mHandle, "ACFRegisterComponent");
  mGetClassFactory = Resolve<ACFGetClassFactoryFunc>(mHandle, "ACFGetClassFactory");
  mGetSDKVersion = Resolve<ACFGetSDKVersionFunc>(mHandle, "ACFGetSDKVersion");
  mCanUnloadNow = Resolve<ACFCanUnloadNowFunc>(mHandle, "ACFCanUnloadNow");
  // Loaded() also checks mHandle, so this covers every export at once.
  if (!Loaded())
    mError = "missing ACF exports in " + path;
}

PluginModule::~PluginModule()
{
  if (mHandle)
    dlclose(mHandle);
}

} // namespace aaxhost
