/*
 * Stands in for a page table by logging each call under the "PageTable" family and returning the
 * host's configured result. It keeps no pages or mappings, so its getters write nothing through
 * their arguments.
 */
#pragma once

#include "AAX_IACFPageTable.h"
#include "HostObject.h"

namespace aaxhost
{

// A host page table.
class HostPageTable final : public HostObject<AAX_IACFPageTable_V2>
{
public:
  // Starts with one reference, held by its creator; the last Release deletes it.
  explicit HostPageTable(Host& host) : HostObject(host, "PageTable", 0) {}

  void* Interface(const acfIID& iid) override;
  // Operation numbers run in declaration order, from Clear at 3 to SetParameterNameVariation at
  // 19, and identify each call in the log.
  AAX_Result Clear(int64_t*) override { return Call(3); }
  AAX_Result Empty(int64_t*) override { return Call(4); }
  AAX_Result GetNumPages(int64_t*) override { return Call(5); }
  AAX_Result InsertPage(int64_t*) override { return Call(6); }
  AAX_Result RemovePage(int64_t*) override { return Call(7); }
  AAX_Result GetNumMappedParameterIDs(int64_t*) override { return Call(8); }
  AAX_Result ClearMappedParameter(int64_t*) override { return Call(9); }
  AAX_Result GetMappedParameterID(int64_t*) override { return Call(10); }
  AAX_Result MapParameterID(int64_t*) override { return Call(11); }
  AAX_Result GetNumParametersWithNameVariations(int64_t*) override { return Call(12); }
  AAX_Result GetNameVariationParameterIDAtIndex(int64_t*) override { return Call(13); }
  AAX_Result GetNumNameVariationsForParameter(int64_t*) override { return Call(14); }
  AAX_Result GetParameterNameVariationAtIndex(int64_t*) override { return Call(15); }
  AAX_Result GetParameterNameVariationLengthAtIndex(int64_t*) override { return Call(16); }
  AAX_Result ClearParameterNameVariations(int64_t*) override { return Call(17); }
  AAX_Result ClearNameVariationsForParameter(int64_t*) override { return Call(18); }
  AAX_Result SetParameterNameVariation(int64_t*) override { return Call(19); }
};

} // namespace aaxhost
