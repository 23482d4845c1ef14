#pragma once

#include "AAX_IACFPageTable.h"
#include "AAX_IPageTable.h"

// A host page table, versions 1 and 2.
class AAX_VPageTable : public AAX_IPageTable
{
public:
  // Queries both versions from the host's page-table object (null gives an empty wrapper).
  explicit AAX_VPageTable(IACFUnknown* pageTable);
  // Releases both versions.
  ~AAX_VPageTable() override;
  AAX_VPageTable(const AAX_VPageTable&) = delete;
  AAX_VPageTable& operator=(const AAX_VPageTable&) = delete;

  // Forwards to Clear of version 1; -20009 without it.
  AAX_Result Clear(int64_t* reserved) override;
  // Forwards to Empty of version 1; -20009 without it.
  AAX_Result Empty(int64_t* empty) const override;
  // Forwards to GetNumPages of version 1; -20009 without it.
  AAX_Result GetNumPages(int64_t* count) const override;
  // Forwards to InsertPage of version 1; -20009 without it.
  AAX_Result InsertPage(int64_t* value) override;
  // Forwards to RemovePage of version 1; -20009 without it.
  AAX_Result RemovePage(int64_t* value) override;
  // Forwards to GetNumMappedParameterIDs of version 1; -20009 without it.
  AAX_Result GetNumMappedParameterIDs(int64_t* count) const override;
  // Forwards to ClearMappedParameter of version 1; -20009 without it.
  AAX_Result ClearMappedParameter(int64_t* value) override;
  // Forwards to GetMappedParameterID of version 1; -20009 without it.
  AAX_Result GetMappedParameterID(int64_t* value) const override;
  // Forwards to MapParameterID of version 1; -20009 without it.
  AAX_Result MapParameterID(int64_t* value) override;
  // Forwards to GetNumParametersWithNameVariations of version 2; -20009 without it.
  AAX_Result GetNumParametersWithNameVariations(int64_t* count) const override;
  // Forwards to GetNameVariationParameterIDAtIndex of version 2; -20009 without it.
  AAX_Result GetNameVariationParameterIDAtIndex(int64_t* value) const override;
  // Forwards to GetNumNameVariationsForParameter of version 2; -20009 without it.
  AAX_Result GetNumNameVariationsForParameter(int64_t* value) const override;
  // Forwards to GetParameterNameVariationAtIndex of version 2; -20009 without it.
  AAX_Result GetParameterNameVariationAtIndex(int64_t* value) const override;
  // Forwards to GetParameterNameVariationLengthAtIndex of version 2; -20009 without it.
  AAX_Result GetParameterNameVariationLengthAtIndex(int64_t* value) const override;
  // Forwards to ClearParameterNameVariations of version 2; -20009 without it.
  AAX_Result ClearParameterNameVariations(int64_t* reserved) override;
  // Forwards to ClearNameVariationsForParameter of version 2; -20009 without it.
  AAX_Result ClearNameVariationsForParameter(int64_t* value) override;
  // Forwards to SetParameterNameVariation of version 2; -20009 without it.
  AAX_Result SetParameterNameVariation(int64_t* value) override;

  // True when the host's table answers the first version.
  bool IsSupported() const { return mV1 != nullptr; }

private:
  AAX_IACFPageTable* mV1 = nullptr;
  AAX_IACFPageTable_V2* mV2 = nullptr;
};
