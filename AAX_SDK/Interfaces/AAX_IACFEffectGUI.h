#pragma once

#include "AAX.h"
#include "AAX_IACFViewContainer.h"
#include "AAX_IString.h"
#include "IACFUnknown.h"

// A rectangle of the host's view, in its own coordinates.
struct AAX_Rect
{
  float top = 0.0f;
  float left = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// The plug-in's GUI object as the host sees it: made by the GUI factory,
// initialised with the host's unknown of the instance, given a view container
// while the plug-in's window is open.
class AAX_IACFEffectGUI : public IACFUnknown
{
public:
  // Takes the host's unknown of the instance (controller, transport, effect parameters).
  virtual AAX_Result Initialize(IACFUnknown* host) = 0;
  // Lets go of everything the object holds of the host; an open window is closed.
  virtual AAX_Result Uninitialize() = 0;
  // A host notification.
  virtual AAX_Result NotificationReceived(AAX_CTypeID type, const void* data, uint32_t size) = 0;
  // The host's view container (null: the window closes).
  virtual AAX_Result SetViewContainer(IACFUnknown* viewContainer) = 0;
  // The editor's size, height first.
  virtual AAX_Result GetEditorSize(AAX_Point* size) = 0;
  // Draws an area of the view, for hosts that draw the view themselves.
  virtual AAX_Result Draw(AAX_Rect* area) = 0;
  // The host's periodic wake-up of its user-interface thread.
  virtual AAX_Result TimerWakeup() = 0;
  // A parameter of the instance changed.
  virtual AAX_Result ParameterUpdated(AAX_CParamID id) = 0;
  // A custom label of a parameter for the host's control surfaces.
  virtual AAX_Result GetCustomLabel(AAX_CParamID id, AAX_IString* label) const = 0;
  // Highlights (or clears) the controls of a parameter in one of the host's colours.
  virtual AAX_Result HighlightControl(AAX_CParamID id, bool highlighted, int32_t colour) = 0;

protected:
  ~AAX_IACFEffectGUI() = default;
};
