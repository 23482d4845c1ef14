/*
 * Wraps the host's automation delegate and its second controller version, both queried once from
 * the host's unknown. Each call forwards to one host method and returns an error code when that
 * interface was not obtained, so the host may lack either one.
 */
#include "AAX_VAutomationDelegate.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"

using namespace AAX::InterfaceRefs;

AAX_VAutomationDelegate::AAX_VAutomationDelegate(IACFUnknown* host)
{
  QueryRef(host, IID_IAAXAutomationDelegateV1, mAutomation);
  QueryRef(host, IID_IAAXControllerV2, mController);
}

AAX_VAutomationDelegate::~AAX_VAutomationDelegate()
{
  // The interfaces are released in the reverse order of the queries.
  ReleaseRef(mController);
  ReleaseRef(mAutomation);
}

AAX_Result AAX_VAutomationDelegate::RegisterParameter(AAX_CParamID id)
{
  return mAutomation ? mAutomation->RegisterParameter(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::UnregisterParameter(AAX_CParamID id)
{
  return mAutomation ? mAutomation->UnregisterParameter(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::RequestValue(AAX_CParamID id, double normalized) const
{
  return mAutomation ? mAutomation->PostSetValueRequest(id, normalized) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::ReportValue(AAX_CParamID id, double normalized) const
{
  return mAutomation ? mAutomation->PostCurrentValue(id, normalized) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::TouchParameter(AAX_CParamID id)
{
  return mAutomation ? mAutomation->PostTouchRequest(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::ReleaseParameter(AAX_CParamID id)
{
  return mAutomation ? mAutomation->PostReleaseRequest(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::GetTouchState(AAX_CParamID id, int64_t* touched)
{
  return mAutomation ? mAutomation->GetTouchState(id, touched) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VAutomationDelegate::ParameterNameChanged(AAX_CParamID id)
{
  if (!mController)
    return AAX_ERROR_UNIMPLEMENTED;
  uint32_t length = 0;
  // At most the identifier limit of characters is counted, so an unterminated id is never read
  // past that bound.
  while (id && length < static_cast<uint32_t>(eParameterDefaultMaxIdentifierSize) && id[length] != '\0')
    ++length;
  // Example: "Gain" gives length 4 and sends 5 bytes with the terminator, while an id that reaches
  // the limit without a terminator is rejected.
  if (!id || length == 0 || length == static_cast<uint32_t>(eParameterDefaultMaxIdentifierSize))
    return AAX_ERROR_INVALID_PARAMETER_ID;
  return mController->SendNotification(kAAX_Notification_ParameterNameChanged, id, length + 1);
}
