#pragma once

#include "AAX_IEffectGUI.h"
#include "CACFUnknown.h"

#include <memory>

class AAX_IACFEffectParameters_V4;
class AAX_IController;
class AAX_ITransport;
class AAX_IViewContainer;
class AAX_VController;
class AAX_VTransport;
class AAX_VViewContainer;

// The base of the object the host knows as the plug-in's GUI. It keeps the host's
// controller, transport and view container in versioned wrappers, finds the
// instance's effect parameters through the host, and leaves the editor to the
// hooks of its subclass. Every operation runs on the host's user-interface thread.
class AAX_CEffectGUI : public AAX_IEffectGUI, public CACFUnknown
{
public:
  AAX_CEffectGUI();
  // Releases the effect parameters and deletes the wrappers still held; runs no hook.
  ~AAX_CEffectGUI() override;

  // Forwards to the controlling unknown.
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  // Forwards to the controlling unknown.
  uint32_t AddRef() override;
  // Forwards to the controlling unknown; the last release deletes the object.
  uint32_t Release() override;
  // The effect-GUI id gives this object's host-facing interface.
  ACFRESULT NondelegatingQueryInterface(const acfIID& iid, void** out) override;

  // Closes a window still open, then wraps the host's controller and transport, finds the
  // effect parameters and binds the plug-in; -20011 for a null unknown, the wrapper's
  // error when one cannot be made.
  AAX_Result Initialize(IACFUnknown* host) override;
  // Closes an open window, releases the effect parameters and deletes the wrappers.
  AAX_Result Uninitialize() override;
  // Answers 0.
  AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) override;
  // Null closes the editor and forgets the container; a container replaces the held
  // one (the editor is detached from the old one first), opens the editor in it and
  // announces every parameter.
  AAX_Result SetViewContainer(IACFUnknown* viewContainer) override;
  // Answers 0 without writing; the subclass writes the size.
  AAX_Result GetEditorSize(AAX_Point* size) override;
  // Answers 0.
  AAX_Result Draw(AAX_Rect* area) override;
  // Answers 0.
  AAX_Result TimerWakeup() override;
  // Answers 0.
  AAX_Result ParameterUpdated(AAX_CParamID id) override;
  // Not offered: -20004.
  AAX_Result GetCustomLabel(AAX_CParamID id, AAX_IString* label) const override;
  // Answers 0; the subclass highlights the controls of the parameter.
  AAX_Result HighlightControl(AAX_CParamID id, bool highlighted, int32_t colour) override;

protected:
  // Finds the plug-in instance behind the effect parameters.
  virtual void BindPlugin() = 0;
  // Opens the editor in the view container.
  virtual void AttachEditor() = 0;
  // Closes the editor.
  virtual void DetachEditor() = 0;
  // Runs ParameterUpdated for the id of every parameter, in index order.
  virtual void UpdateAllParameters();

  // The instance's effect parameters, or null.
  AAX_IACFEffectParameters_V4* GetEffectParameters() const { return mEffectParameters; }
  // The held view container, or null.
  AAX_IViewContainer* GetViewContainer() const;
  // The view container's native window, or null without a container.
  void* GetNativeWindow() const;
  // The host's controller, or null before Initialize.
  AAX_IController* GetController() const;
  // The host's transport, or null before Initialize.
  AAX_ITransport* Transport() const;

private:
  // Releases the effect parameters and deletes the controller and transport wrappers.
  void ReleaseHost();

  std::unique_ptr<AAX_VController> mController;
  AAX_IACFEffectParameters_V4* mEffectParameters = nullptr;
  std::unique_ptr<AAX_VViewContainer> mViewContainer;
  std::unique_ptr<AAX_VTransport> mTransport;
};
