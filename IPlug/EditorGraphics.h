#pragma once

#include "IPlugStructs.h"
#include "KeyInput.h"

namespace iplug::igraphics
{

// What the editor delegate needs of one control of the editor. The graphics
// layer's control base implements it.
class IEditorControl
{
public:
  virtual ~IEditorControl() = default;
  // The number of values the control shows.
  virtual int NVals() const = 0;
  // The parameter index bound to value valIdx, or -1.
  virtual int GetParamIdx(int valIdx) const = 0;
  // Shows a normalised parameter value in value valIdx.
  virtual void SetValueFromParameter(double value, int valIdx) = 0;
  // A message from the processor side addressed to this control.
  virtual void OnDelegateMessage(int msgTag, int dataSize, const void* data) = 0;
  // True when the control wants the MIDI messages that reach the editor.
  virtual bool WantsMidi() const = 0;
  // A MIDI message that reached the editor.
  virtual void OnMidiMessage(const MidiMessage& msg) = 0;
};

// What the editor delegate needs of the open editor (the drawing surface and
// control host): size and scale, its window, its controls and input routing.
// The graphics layer's IGraphics implements it; tests fake it.
class IEditorGraphics
{
public:
  virtual ~IEditorGraphics() = default;
  // Editor width in editor units.
  virtual int Width() const = 0;
  // Editor height in editor units.
  virtual int Height() const = 0;
  // The user's draw scale.
  virtual float DrawScale() const = 0;
  // Resizes the editor; needsPlatformResize also resizes its window.
  virtual void Resize(int width, int height, float scale, bool needsPlatformResize) = 0;
  // Opens the editor window inside the parent window and answers it.
  virtual void* OpenWindow(void* parent) = 0;
  // Closes the editor window.
  virtual void CloseWindow() = 0;
  // The number of attached controls.
  virtual int NControls() const = 0;
  // The control at index in attachment order, or null.
  virtual IEditorControl* GetControl(int index) = 0;
  // The control with the given tag, or null.
  virtual IEditorControl* GetControlWithTag(int tag) = 0;
  // The last mouse position in editor units.
  virtual void GetMouseLocation(float& x, float& y) const = 0;
  // Routes a key press at (x, y); true when a control took it.
  virtual bool OnKeyDown(float x, float y, const KeyInput& key) = 0;
  // Routes a key release at (x, y); true when a control took it.
  virtual bool OnKeyUp(float x, float y, const KeyInput& key) = 0;
  // Sets the screen scale (device pixels per editor unit at draw scale 1).
  virtual void SetScreenScale(float scale) = 0;
  // The screen scale.
  virtual float GetScreenScale() const = 0;
};

} // namespace iplug::igraphics
