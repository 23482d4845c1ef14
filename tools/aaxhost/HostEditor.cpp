/*
 * Drives a plug-in's editor the way a host does. The constructor gets the GUI object from factory
 * proc 1 and initialises it with a context object. Open and Close hand the GUI a view container
 * over a new window and take it back, and the destructor closes and releases everything. The
 * context routes the GUI's interface queries either to the instance's effect parameters or to the
 * host's controller.
 */
#include "HostEditor.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "HostInstance.h"
#include "HostViewContainer.h"
#include "HostWindow.h"

namespace aaxhost
{
namespace
{

using FactoryProc = IACFUnknown* (*)();

// The GUI factory's id in the description.
constexpr int32_t kGUIFactory = 1;

bool IsEffectParametersId(const acfIID& iid)
{
  return iid == IID_IAAXEffectParametersV1 || iid == IID_IAAXEffectParametersV2 ||
         iid == IID_IAAXEffectParametersV3 || iid == IID_IAAXEffectParametersV4;
}

} // namespace

ACFRESULT HostEditorContext::QueryInterface(const acfIID& iid, void** out)
{
  if (!out)
    return ACF_E_POINTER;
  // The plain unknown id is answered by the context itself, before the host's offered-id check.
  if (iid == IID_IACFUnknown)
    return Query(iid, out);
  *out = nullptr;
  if (!mHost.Offers(iid))
    return ACF_E_NOINTERFACE;
  // Effect-parameter ids go to the instance's object; without one they fail.
  if (IsEffectParametersId(iid))
    return mEffect ? mEffect->QueryInterface(iid, out) : ACF_E_NOINTERFACE;
  return mHost.ControllerUnknown()->QueryInterface(iid, out);
}

void* HostEditorContext::Interface(const acfIID& iid)
{
  return iid == IID_IACFUnknown ? static_cast<IACFUnknown*>(this) : nullptr;
}

HostEditor::HostEditor(Host& host, HostInstance& instance) : mHost(host)
{
  auto factory = reinterpret_cast<FactoryProc>(host.FactoryProc(kGUIFactory));
  IACFUnknown* object = factory ? factory() : nullptr;
  if (!object)
    return;
  // The object's own reference is balanced here; mGUI keeps the GUI interface that QueryInterface
  // returned.
  object->AddRef();
  void* gui = nullptr;
  const ACFRESULT queried = object->QueryInterface(IID_IAAXEffectGUIV1, &gui);
  object->Release();
  // Any failure leaves mGUI null and mInitResult at -1, so Valid() is false.
  if (queried != ACF_OK || !gui)
    return;
  mGUI = static_cast<AAX_IACFEffectGUI*>(gui);
  mContext = new HostEditorContext(host, instance.Effect());
  mInitResult = mGUI->Initialize(mContext);
}

HostEditor::~HostEditor()
{
  if (mGUI)
  {
    // The container is taken back before Uninitialize, and the context is released only after the
    // GUI object.
    if (mContainer)
      Close();
    mGUI->Uninitialize();
    mGUI->Release();
  }
  if (mContext)
    mContext->Release();
}

AAX_Result HostEditor::Open()
{
  if (!mGUI)
    return AAX_ERROR_NULL_OBJECT;
  AAX_Point size;
  mGUI->GetEditorSize(&size);
  auto window = std::make_unique<HostWindow>(static_cast<int>(size.horz), static_cast<int>(size.vert));
  auto container = std::make_unique<HostViewContainer>(mHost, window.get());
  const AAX_Result result = mGUI->SetViewContainer(static_cast<AAX_IACFViewContainer_V3*>(container.get()));
  // The editor may have opened at a size of its own (its remembered display scale).
  AAX_Point opened = size;
  mGUI->GetEditorSize(&opened);
  // For example, a size of 400 by 300 at first and 800 by 600 after SetViewContainer resizes the
  // window to 800 by 600.
  if (opened.vert != size.vert || opened.horz != size.horz)
    window->Resize(static_cast<int>(opened.horz), static_cast<int>(opened.vert));
  // The old container and window go once the GUI object has let go of them.
  mContainer = std::move(container);
  mWindow = std::move(window);
  return result;
}

AAX_Result HostEditor::Close()
{
  if (!mGUI)
    return AAX_ERROR_NULL_OBJECT;
  // The GUI drops the container before it is destroyed, and the container goes before the window
  // it points at.
  const AAX_Result result = mGUI->SetViewContainer(nullptr);
  mContainer.reset();
  mWindow.reset();
  return result;
}

AAX_Result HostEditor::Size(AAX_Point& size) const
{
  return mGUI ? mGUI->GetEditorSize(&size) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result HostEditor::Highlight(const char* id, bool highlighted, int32_t colour) const
{
  return mGUI ? mGUI->HighlightControl(id, highlighted, colour) : AAX_ERROR_NULL_OBJECT;
}

} // namespace aaxhost
