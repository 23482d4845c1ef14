#pragma once

#include "AAX.h"

// The library's view of a host page table.
class AAX_IPageTable
{
public:
  virtual ~AAX_IPageTable() = default;
  // Empties the table.
  virtual AAX_Result Clear(int64_t* reserved) = 0;
  // Non-zero when the table is empty.
  virtual AAX_Result Empty(int64_t* empty) const = 0;
  // The number of pages.
  virtual AAX_Result GetNumPages(int64_t* count) const = 0;
  // Inserts a page.
  virtual AAX_Result InsertPage(int64_t* value) = 0;
  // Removes a page.
  virtual AAX_Result RemovePage(int64_t* value) = 0;
  // The number of mapped parameter ids.
  virtual AAX_Result GetNumMappedParameterIDs(int64_t* count) const = 0;
  // Clears one mapping.
  virtual AAX_Result ClearMappedParameter(int64_t* value) = 0;
  // One mapped parameter id.
  virtual AAX_Result GetMappedParameterID(int64_t* value) const = 0;
  // Maps a parameter id to a slot.
  virtual AAX_Result MapParameterID(int64_t* value) = 0;
  // The number of parameters with name variations.
  virtual AAX_Result GetNumParametersWithNameVariations(int64_t* count) const = 0;
  // The id of one such parameter.
  virtual AAX_Result GetNameVariationParameterIDAtIndex(int64_t* value) const = 0;
  // The number of variations of one parameter.
  virtual AAX_Result GetNumNameVariationsForParameter(int64_t* value) const = 0;
  // One variation's text.
  virtual AAX_Result GetParameterNameVariationAtIndex(int64_t* value) const = 0;
  // One variation's length.
  virtual AAX_Result GetParameterNameVariationLengthAtIndex(int64_t* value) const = 0;
  // Clears every variation.
  virtual AAX_Result ClearParameterNameVariations(int64_t* reserved) = 0;
  // Clears the variations of one parameter.
  virtual AAX_Result ClearNameVariationsForParameter(int64_t* value) = 0;
  // Sets one variation.
  virtual AAX_Result SetParameterNameVariation(int64_t* value) = 0;
};
