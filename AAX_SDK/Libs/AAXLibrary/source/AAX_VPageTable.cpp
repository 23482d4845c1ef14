/*
 * Wraps a host page-table object: versions 1 and 2 are queried independently, version 1 carries
 * pages and parameter mappings, version 2 carries parameter name variations, and every call
 * forwards its argument unchanged or answers AAX_ERROR_UNIMPLEMENTED when its version is missing.
 */
#include "AAX_VPageTable.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"

using namespace AAX::InterfaceRefs;

AAX_VPageTable::AAX_VPageTable(IACFUnknown* pageTable)
{
  QueryRef(pageTable, IID_IAAXPageTableV1, mV1);
  // Version 2 is queried from the object itself, not from version 1, so it can be present while
  // version 1 is not.
  QueryRef(pageTable, IID_IAAXPageTableV2, mV2);
}

AAX_VPageTable::~AAX_VPageTable()
{
  // Released in reverse order of the queries.
  ReleaseRef(mV2);
  ReleaseRef(mV1);
}

AAX_Result AAX_VPageTable::Clear(int64_t* value)
{
  // A null object given to the constructor makes every call here return AAX_ERROR_UNIMPLEMENTED;
  // IsSupported reports whether version 1 was found.
  return mV1 ? mV1->Clear(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::Empty(int64_t* value) const
{
  return mV1 ? mV1->Empty(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNumPages(int64_t* value) const
{
  return mV1 ? mV1->GetNumPages(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::InsertPage(int64_t* value)
{
  return mV1 ? mV1->InsertPage(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::RemovePage(int64_t* value)
{
  return mV1 ? mV1->RemovePage(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNumMappedParameterIDs(int64_t* value) const
{
  return mV1 ? mV1->GetNumMappedParameterIDs(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::ClearMappedParameter(int64_t* value)
{
  return mV1 ? mV1->ClearMappedParameter(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetMappedParameterID(int64_t* value) const
{
  return mV1 ? mV1->GetMappedParameterID(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::MapParameterID(int64_t* value)
{
  // Last version-1 call; the calls below depend on mV2 alone.
  return mV1 ? mV1->MapParameterID(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNumParametersWithNameVariations(int64_t* value) const
{
  // Name-variation calls work only on a host table that answers version 2, whatever IsSupported
  // says.
  return mV2 ? mV2->GetNumParametersWithNameVariations(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNameVariationParameterIDAtIndex(int64_t* value) const
{
  return mV2 ? mV2->GetNameVariationParameterIDAtIndex(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetNumNameVariationsForParameter(int64_t* value) const
{
  return mV2 ? mV2->GetNumNameVariationsForParameter(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetParameterNameVariationAtIndex(int64_t* value) const
{
  return mV2 ? mV2->GetParameterNameVariationAtIndex(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::GetParameterNameVariationLengthAtIndex(int64_t* value) const
{
  return mV2 ? mV2->GetParameterNameVariationLengthAtIndex(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::ClearParameterNameVariations(int64_t* value)
{
  return mV2 ? mV2->ClearParameterNameVariations(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::ClearNameVariationsForParameter(int64_t* value)
{
  return mV2 ? mV2->ClearNameVariationsForParameter(value) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VPageTable::SetParameterNameVariation(int64_t* value)
{
  // Like every forwarder here, the host's result is returned as is.
  return mV2 ? mV2->SetParameterNameVariation(value) : AAX_ERROR_UNIMPLEMENTED;
}
