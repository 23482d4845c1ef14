#pragma once

#include "AAX_IACFEffectGUI.h"
#include "HostObject.h"

#include <memory>

namespace aaxhost
{

class HostInstance;
class HostViewContainer;
class HostWindow;

// The host's unknown of one instance as its GUI object sees it: the effect-parameters
// ids reach the instance's object, every other id the host's controller.
class HostEditorContext final : public HostObject<IACFUnknown>
{
public:
  // A context over an instance's effect parameters (not owned), holding one reference of its own.
  HostEditorContext(Host& host, IACFUnknown* effect) : HostObject(host, "EditorContext", 1), mEffect(effect) {}

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  void* Interface(const acfIID& iid) override;

private:
  IACFUnknown* mEffect;
};

// The editor of one instance as the host drives it: the GUI object made by the
// registered GUI factory and initialised with the instance's context, and, while
// open, the host's window with a view container over it. Every call is made on the
// calling thread, which is the host's user-interface thread and pumps the window.
class HostEditor
{
public:
  // Creates the GUI object and initialises it; Valid() tells whether both worked.
  HostEditor(Host& host, HostInstance& instance);
  // Closes an open editor, uninitialises the GUI object and releases it.
  ~HostEditor();
  HostEditor(const HostEditor&) = delete;
  HostEditor& operator=(const HostEditor&) = delete;

  // True when the GUI object was created and initialised.
  bool Valid() const { return mGUI != nullptr && mInitResult == 0; }
  // The result of Initialize (-1 when no GUI object was made).
  int32_t InitResult() const { return mInitResult; }
  // The GUI object's host-facing interface, or null.
  AAX_IACFEffectGUI* GUI() const { return mGUI; }

  // Opens the editor as a host does: asks its size, makes a window of that size, hands
  // the GUI object a view container over it and fits the window to the size the editor
  // then reports. An open editor moves to the new container.
  AAX_Result Open();
  // Takes the view container back and destroys the window. Every operation answers
  // -20004 without a GUI object.
  AAX_Result Close();
  // The editor's size, height first.
  AAX_Result Size(AAX_Point& size) const;
  // Highlights (or clears) the controls of a parameter.
  AAX_Result Highlight(const char* id, bool highlighted, int32_t colour) const;

  // The window the editor is open in, or null.
  HostWindow* Window() const { return mWindow.get(); }
  // The open view container, or null.
  HostViewContainer* Container() const { return mContainer.get(); }

private:
  Host& mHost;
  HostEditorContext* mContext = nullptr;
  AAX_IACFEffectGUI* mGUI = nullptr;
  int32_t mInitResult = -1;
  std::unique_ptr<HostWindow> mWindow;
  std::unique_ptr<HostViewContainer> mContainer;
};

} // namespace aaxhost
