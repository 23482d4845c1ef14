#pragma once

#include "ACFAPI.h"

#include <string>

namespace aaxhost
{

// An AAX plug-in library loaded from a file, with its seven exports.
class PluginModule
{
public:
  // Loads the library; Loaded() tells whether it and all seven exports were found.
  explicit PluginModule(const std::string& path);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  // True when the library and every export were found.
  bool Loaded() const { return mHandle && mStartup && mShutdown && mRegisterPlugin && mRegisterComponent &&
                               mGetClassFactory && mGetSDKVersion && mCanUnloadNow; }
  // The loader's error text when loading failed.
  const std::string& Error() const { return mError; }

  ACFStartupFunc Startup() const { return mStartup; }
  ACFShutdownFunc Shutdown() const { return mShutdown; }
  ACFRegisterPluginFunc RegisterPlugin() const { return mRegisterPlugin; }
  ACFRegisterComponentFunc RegisterComponent() const { return mRegisterComponent; }
  ACFGetClassFactoryFunc GetClassFactory() const { return mGetClassFactory; }
  ACFGetSDKVersionFunc GetSDKVersion() const { return mGetSDKVersion; }
  ACFCanUnloadNowFunc CanUnloadNow() const { return mCanUnloadNow; }

private:
  void* mHandle = nullptr;
  std::string mError;
  ACFStartupFunc mStartup = nullptr;
  ACFShutdownFunc mShutdown = nullptr;
  ACFRegisterPluginFunc mRegisterPlugin = nullptr;
  ACFRegisterComponentFunc mRegisterComponent = nullptr;
  ACFGetClassFactoryFunc mGetClassFactory = nullptr;
  ACFGetSDKVersionFunc mGetSDKVersion = nullptr;
  ACFCanUnloadNowFunc mCanUnloadNow = nullptr;
};

} // namespace aaxhost
