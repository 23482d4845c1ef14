/*
 * Keeps the owned parameters in a vector for index order and in a map from id text to the same
 * pointers for lookup. Add is the only way in and RemoveAll clears both, so the two always hold
 * the same set.
 */
#include "AAX_ParameterManager.h"

#include "AAX_IParameter.h"

#include <cstring>

ParameterManager::~ParameterManager() { RemoveAll(); }

bool ParameterManager::Add(AAX_IParameter* parameter)
{
  if (!parameter)
    return false;
  // Ownership is taken before the duplicate check, so a rejected parameter is deleted when this
  // returns.
  std::unique_ptr<AAX_IParameter> owned(parameter);
  const std::string id = parameter->ParamId();
  if (mIndex.count(id))
    return false;
  parameter->BindAutomation(mAutomation);
  mIndex.emplace(id, parameter);
  mParameters.push_back(std::move(owned));
  return true;
}

AAX_IParameter* ParameterManager::Find(AAX_CParamID id) const
{
  if (!id)
    return nullptr;
  const auto found = mIndex.find(id);
  return found == mIndex.end() ? nullptr : found->second;
}

AAX_IParameter* ParameterManager::At(int32_t index) const
{
  return index >= 0 && index < Count() ? mParameters[index].get() : nullptr;
}

int32_t ParameterManager::IndexOf(AAX_CParamID id) const
{
  if (!id)
    return -1;
  // This is a linear scan of the vector, not the map, because only the vector knows positions.
  for (int32_t i = 0; i < Count(); ++i)
    if (mParameters[i] && std::strcmp(mParameters[i]->ParamId(), id) == 0)
      return i;
  return -1;
}

void ParameterManager::RemoveAll()
{
  mIndex.clear();
  mParameters.clear();
}
