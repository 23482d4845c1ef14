/*
 * Answers the collection interface, and also the plug-in definition id, and passes AddEffect to
 * Call as operation 7 with a detail such as "fx descriptor".
 */
#include "HostCollection.h"

#include "AAX_UIDs.h"

namespace aaxhost
{

void* HostCollection::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXCollectionV1 || iid == IID_IAAXPluginDefinition)
    return static_cast<AAX_IACFCollection*>(this);
  return nullptr;
}

AAX_Result HostCollection::AddEffect(const char* effectId, IACFUnknown* effectDescriptor)
{
  return Call(7, std::string(effectId ? effectId : "") + (effectDescriptor ? " descriptor" : " null"));
}

} // namespace aaxhost
