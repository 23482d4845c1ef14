/*
 * Answers the unknown, V1 and V2 page-table ids with the V2 view; any other id gets null.
 */
#include "HostPageTable.h"

#include "AAX_UIDs.h"

namespace aaxhost
{

void* HostPageTable::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXPageTableV1 || iid == IID_IAAXPageTableV2)
    return static_cast<AAX_IACFPageTable_V2*>(this);
  return nullptr;
}

} // namespace aaxhost
