/*
 * Links the host's GUI object to an editor that a subclass supplies. Initialize wraps the host
 * unknown as a controller and a transport, asks it for the effect parameters, then calls
 * BindPlugin. SetViewContainer opens the editor through AttachEditor and passes every parameter
 * through ParameterUpdated. Uninitialize and the destructor undo this. Initialize and Uninitialize
 * both close a window that is still open before they let go of the host objects.
 */
#include "AAX_CEffectGUI.h"

#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "AAX_Exception.h"
#include "AAX_IACFEffectParameters.h"
#include "AAX_Trace.h"
#include "AAX_UIDs.h"
#include "AAX_VController.h"
#include "AAX_VTransport.h"
#include "AAX_VViewContainer.h"

AAX_CEffectGUI::AAX_CEffectGUI() = default;

AAX_CEffectGUI::~AAX_CEffectGUI()
{
  // The container wrapper is deleted before the host wrappers; DetachEditor is not called here.
  mViewContainer.reset();
  ReleaseHost();
}

ACFRESULT AAX_CEffectGUI::QueryInterface(const acfIID& iid, void** out)
{
  // Goes through the controlling unknown, so an aggregated GUI answers for the outer object.
  return ControllingUnknown()->QueryInterface(iid, out);
}

uint32_t AAX_CEffectGUI::AddRef() { return ControllingUnknown()->AddRef(); }

uint32_t AAX_CEffectGUI::Release() { return ControllingUnknown()->Release(); }

ACFRESULT AAX_CEffectGUI::NondelegatingQueryInterface(const acfIID& iid, void** out)
{
  if (!out)
    return ACF_E_POINTER;
  if (iid == IID_IAAXEffectGUIV1)
  {
    // The cast picks the interface the host uses. Its AddRef goes to the controlling unknown, so
    // the reference counts on the whole object.
    auto* self = static_cast<AAX_IACFEffectGUI*>(this);
    *out = self;
    self->AddRef();
    return ACF_OK;
  }
  // Every other id goes to the base, which also answers for its own unknown.
  return CACFUnknown::NondelegatingQueryInterface(iid, out);
}

void AAX_CEffectGUI::ReleaseHost()
{
  // The effect parameters came from QueryInterface with one reference. Setting the pointer to null
  // after the release means a second ReleaseHost releases nothing more.
  if (mEffectParameters)
    mEffectParameters->Release();
  mEffectParameters = nullptr;
  mController.reset();
  mTransport.reset();
}

AAX_Result AAX_CEffectGUI::Initialize(IACFUnknown* host)
{
  // A window still open shows the plug-in found before: it closes before that is let go.
  if (mViewContainer)
    SetViewContainer(nullptr);
  ReleaseHost();
  try
  {
    // The controller wrapper is made before the null check. With a null host, Initialize returns
    // without making a transport and without calling BindPlugin.
    mController = std::make_unique<AAX_VController>(host);
    if (!host)
      return AAX_ERROR_NOT_INITIALIZED;
    void* effect = nullptr;
    // Any answer other than ACF_OK leaves mEffectParameters null, and UpdateAllParameters then
    // does nothing.
    if (host->QueryInterface(IID_IAAXEffectParametersV4, &effect) == ACF_OK)
      mEffectParameters = static_cast<AAX_IACFEffectParameters_V4*>(effect);
    mTransport = std::make_unique<AAX_VTransport>(host);
  }
  catch (const AAX::Exception::ResultError& error)
  {
    // When any wrapper fails, nothing made so far is kept.
    ReleaseHost();
    return error.Result();
  }
  catch (...)
  {
    ReleaseHost();
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
  // BindPlugin runs only after every wrapper exists.
  BindPlugin();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::Uninitialize()
{
  if (mViewContainer)
    SetViewContainer(nullptr);
  ReleaseHost();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::NotificationReceived(AAX_CTypeID, const void*, uint32_t) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::SetViewContainer(IACFUnknown* viewContainer)
{
  if (!viewContainer)
  {
    DetachEditor();
    mViewContainer.reset();
    return AAX_SUCCESS;
  }
  // The editor holds on to the container it was opened in: it leaves the old one
  // before that goes, instead of keeping a pointer into a deleted wrapper.
  if (mViewContainer)
    DetachEditor();
  mViewContainer = std::make_unique<AAX_VViewContainer>(viewContainer);
  // Attaches first so the editor's controls exist when UpdateAllParameters sends ParameterUpdated
  // to them.
  AttachEditor();
  UpdateAllParameters();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetEditorSize(AAX_Point*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::Draw(AAX_Rect*) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::TimerWakeup() { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::ParameterUpdated(AAX_CParamID) { return AAX_SUCCESS; }

AAX_Result AAX_CEffectGUI::GetCustomLabel(AAX_CParamID, AAX_IString*) const { return AAX_ERROR_NULL_OBJECT; }

AAX_Result AAX_CEffectGUI::HighlightControl(AAX_CParamID, bool, int32_t) { return AAX_SUCCESS; }

void AAX_CEffectGUI::UpdateAllParameters()
{
  if (!mEffectParameters)
    return;
  int32_t count = 0;
  if (mEffectParameters->GetParameterCount(&count) != AAX_SUCCESS)
  {
    HostTrace(kAAX_Trace_Priority_Critical,
              "AAX_CEffectGUI::UpdateAllParameters - error getting the number of parameters");
    return;
  }
  for (int32_t index = 0; index < count; ++index)
  {
    AAX_CString id;
    // Indexes whose id cannot be read are skipped. The id text lives only for the duration of the
    // call.
    if (mEffectParameters->GetParameterIdFromIndex(index, &id) == AAX_SUCCESS)
      ParameterUpdated(id.Get());
  }
}

AAX_IViewContainer* AAX_CEffectGUI::GetViewContainer() const { return mViewContainer.get(); }

void* AAX_CEffectGUI::GetNativeWindow() const { return mViewContainer ? mViewContainer->GetNativeWindow() : nullptr; }

AAX_IController* AAX_CEffectGUI::GetController() const { return mController.get(); }

AAX_ITransport* AAX_CEffectGUI::Transport() const { return mTransport.get(); }
