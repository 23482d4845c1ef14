#pragma once

#include "AAX.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AAX_IAutomationDelegate;
class AAX_IParameter;

// The effect's AAX parameters in creation order, indexed by id; owns them.
class ParameterManager
{
public:
  ParameterManager() = default;
  ~ParameterManager();
  ParameterManager(const ParameterManager&) = delete;
  ParameterManager& operator=(const ParameterManager&) = delete;

  // The delegate handed to every parameter added from now on.
  void SetAutomationDelegate(AAX_IAutomationDelegate* delegate) { mAutomation = delegate; }
  // Takes a parameter over and binds it to the delegate; a null parameter is ignored and one
  // whose id is already present is deleted. True when it was added.
  bool Add(AAX_IParameter* parameter);
  // The parameter with exactly that id, or null (also for a null id).
  AAX_IParameter* Find(AAX_CParamID id) const;
  // The parameter at an index, or null.
  AAX_IParameter* At(int32_t index) const;
  // The index of the parameter with that id, or -1.
  int32_t IndexOf(AAX_CParamID id) const;
  // The number of parameters.
  int32_t Count() const { return static_cast<int32_t>(mParameters.size()); }
  // Deletes every parameter.
  void RemoveAll();

private:
  AAX_IAutomationDelegate* mAutomation = nullptr;
  std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
  std::map<std::string, AAX_IParameter*> mIndex;
};
