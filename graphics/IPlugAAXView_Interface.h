#pragma once

#include <cstdint>

namespace iplug
{

// What the editor asks of the AAX host's view container: the modifier keys the
// host tracks, the host's first refusal of a click on a parameter, and a new
// size of the host's view. The AAX binding hands the editor an adapter over
// its view container.
class IPlugAAXViewContainer
{
public:
  virtual ~IPlugAAXViewContainer() = default;
  // Writes the host's modifier bits; answers 0 on success.
  virtual int32_t GetModifiers(uint32_t* modifiers) = 0;
  // Offers a click on the parameter with the identifier; 0 means the host took it.
  virtual int32_t HandleParameterMouseDown(const char* paramID, uint32_t modifiers) = 0;
  // Asks the host for a new view size in pixels; answers 0 on success.
  virtual int32_t RequestViewSize(float height, float width) = 0;
};

// The AAX deliverable's view interface of the editor: holds the host's view
// container and takes the host's parameter highlights.
class IPlugAAXView_Interface
{
public:
  virtual ~IPlugAAXView_Interface() = default;
  // The host highlights (or clears) a parameter with colour 0 to 3.
  virtual void SetParameterHighlight(int /*paramIdx*/, bool /*isHighlighted*/, int /*colour*/) {}
  // Sets the view container (null: none).
  void SetViewContainer(IPlugAAXViewContainer* container) { mAAXViewContainer = container; }
  // The view container, or null.
  IPlugAAXViewContainer* GetViewContainer() const { return mAAXViewContainer; }

protected:
  IPlugAAXViewContainer* mAAXViewContainer = nullptr;
};

} // namespace iplug
