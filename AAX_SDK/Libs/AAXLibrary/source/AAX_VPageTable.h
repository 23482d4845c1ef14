#pragma once

#include "AAX_IACFPageTable.h"
#include "AAX_IPageTable.h"

// A host page table, versions 1 and 2.
class AAX_VPageTable : public AAX_IPageTable
{
public:
  // Queries both versions from the host's page-table object (null gives an empty wrapper).
  explicit AAX_VPageTable(IACFUnknown* pageTable);
  ~AAX_VPageTable() override;
  AAX_VPageTable(const AAX_VPageTable&) = delete;
  AAX_VPageTable& operator=(const AAX_VPageTable&) = delete;

  AAX_Result Clear(int64_t* reserved) override;
  AAX_Result Empty(int64_t* empty) const override;
  AAX_Result GetNumPages(int64_t* count) const override;
  AAX_Result InsertPage(int64_t* value) override;
  AAX_Result RemovePage(int64_t* value) override;
  AAX_Result GetNumMappedParameterIDs(int64_t* count) const override;
  AAX_Result ClearMappedParameter(int64_t* value) override;
  AAX_Result GetMappedParameterID(int64_t* value) const override;
  AAX_Result MapParameterID(int64_t* value) override;
  AAX_Result GetNumParametersWithNameVariations(int64_t* count) const override;
  AAX_Result GetNameVariationParameterIDAtIndex(int64_t* value) const override;
  AAX_Result GetNumNameVariationsForParameter(int64_t* value) const override;
  AAX_Result GetParameterNameVariationAtIndex(int64_t* value) const override;
  AAX_Result GetParameterNameVariationLengthAtIndex(int64_t* value) const override;
  AAX_Result ClearParameterNameVariations(int64_t* reserved) override;
  AAX_Result ClearNameVariationsForParameter(int64_t* value) override;
  AAX_Result SetParameterNameVariation(int64_t* value) override;

  // True when the host's table answers the first version.
  bool IsSupported() const { return mV1 != nullptr; }

private:
  AAX_IACFPageTable* mV1 = nullptr;
  AAX_IACFPageTable_V2* mV2 = nullptr;
};
