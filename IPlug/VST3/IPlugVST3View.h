#pragma once

#include "KeyInput.h"
#include "ScreenScale.h"

#include "pluginterfaces/base/keycodes.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "public.sdk/source/common/pluginview.h"

#include <cstdint>
#include <cstring>

namespace iplug
{

// Host id of the host that sends every key to the plug-in view and wants only space back.
constexpr int32_t kHostReaper = 1;

// The Windows virtual key of a VST3 virtual key code; character is the typed
// ASCII character (0 for none), used for the keys the table leaves to the keyboard layout.
int TranslateVirtualKey(int keyCode, char character);

// The editor's key for a VST3 key event: the character (UTF-16, 0 for none), the
// VST3 virtual key code and the VST3 modifier bits.
KeyInput TranslateKeyEvent(char16_t character, int16_t keyCode, int16_t modifiers);

// The host's view of a plug-in's editor. The host creates it with the plug-in's
// createView, attaches it to a window of its own, sizes, scales and sends keys
// to it; all of it goes to the plug-in's editor delegate, which owns the editor
// window. The view holds a reference to its owner from creation to destruction;
// the owner's view pointer names it while the editor it opened is open. Calls
// arrive on the host's user-interface thread, the editor window's thread.
template <class Plug>
class IPlugVST3View : public Steinberg::CPluginView, public Steinberg::IPlugViewContentScaleSupport
{
public:
  // A view of owner's editor; holds one reference to owner.
  explicit IPlugVST3View(Plug& owner)
    : mOwner(owner)
  {
    mOwner.addRef();
  }

  // Closes an editor still open in the host's window (clearing the owner's view
  // pointer), then lets the owner go.
  ~IPlugVST3View() override
  {
    CloseOwnEditor();
    mOwner.release();
  }

  IPlugVST3View(const IPlugVST3View&) = delete;
  IPlugVST3View& operator=(const IPlugVST3View&) = delete;

  //---IPlugView---
  // kResultTrue for "HWND" when the plug-in has an editor.
  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override
  {
    return IsEditorPlatform(type) ? Steinberg::kResultTrue : Steinberg::kResultFalse;
  }

  // Opens the editor inside the host's window; refused while this view is attached already.
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override
  {
    if (!IsEditorPlatform(type) || !parent || mAttached)
      return Steinberg::kResultFalse;
    // Named before the editor opens, so that size requests made while it opens come to this view.
    mOwner.mEditorView = this;
    if (!mOwner.OpenEditor(parent))
    {
      mOwner.mEditorView = nullptr;
      return Steinberg::kResultFalse;
    }
    mAttached = true;
    return Steinberg::kResultOk;
  }

  // Closes the editor, then the SDK view's bookkeeping.
  Steinberg::tresult PLUGIN_API removed() override
  {
    CloseOwnEditor();
    mAttached = false;
    return CPluginView::removed();
  }

  // A key went down: to the editor; kResultTrue when it took the key.
  Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode,
                                          Steinberg::int16 modifiers) override
  {
    KeyInput input;
    if (!KeyFor(key, keyCode, modifiers, input))
      return Steinberg::kResultFalse;
    return mOwner.HandleKeyDown(input) ? Steinberg::kResultTrue : Steinberg::kResultFalse;
  }

  // A key went up: to the editor; kResultTrue when it took the key.
  Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode,
                                        Steinberg::int16 modifiers) override
  {
    KeyInput input;
    if (!KeyFor(key, keyCode, modifiers, input))
      return Steinberg::kResultFalse;
    return mOwner.HandleKeyUp(input) ? Steinberg::kResultTrue : Steinberg::kResultFalse;
  }

  // The editor's size as the plug-in last stored it.
  Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override
  {
    if (!size)
      return Steinberg::kInvalidArgument;
    if (!mOwner.HasUI())
      return Steinberg::kResultFalse;
    *size = Steinberg::ViewRect(0, 0, mOwner.GetEditorWidth(), mOwner.GetEditorHeight());
    return Steinberg::kResultOk;
  }

  // The host resized its window: only when the plug-in lets hosts resize the editor.
  Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override
  {
    if (!newSize || !mOwner.GetHostResizeEnabled())
      return Steinberg::kResultFalse;
    rect = *newSize;
    mOwner.OnHostWindowResized(newSize->getWidth(), newSize->getHeight());
    return Steinberg::kResultOk;
  }

  // kResultTrue when the plug-in has an editor that hosts may resize.
  Steinberg::tresult PLUGIN_API canResize() override
  {
    return mOwner.HasUI() && mOwner.GetHostResizeEnabled() ? Steinberg::kResultTrue : Steinberg::kResultFalse;
  }

  // Moves the right and bottom edges so that the size lies inside the editor's limits.
  Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* size) override
  {
    if (!size)
      return Steinberg::kInvalidArgument;
    int width = size->getWidth();
    int height = size->getHeight();
    if (!mOwner.ClampEditorSize(width, height))
    {
      size->right = size->left + width;
      size->bottom = size->top + height;
    }
    return Steinberg::kResultOk;
  }

  //---IPlugViewContentScaleSupport---
  // The screen scale of the host's window; a factor that no screen has (not a
  // number, or outside 0.5 to 5) is refused and changes nothing.
  Steinberg::tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) override
  {
    if (!igraphics::IsScreenScale(factor))
      return Steinberg::kResultFalse;
    mOwner.SetEditorScreenScale(factor);
    return Steinberg::kResultOk;
  }

  //---FUnknown---
  // The content-scale and view interfaces, then the FObject lookup.
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
  {
    QUERY_INTERFACE(iid, obj, Steinberg::IPlugViewContentScaleSupport::iid, Steinberg::IPlugViewContentScaleSupport)
    QUERY_INTERFACE(iid, obj, Steinberg::IPlugView::iid, Steinberg::IPlugView)
    return FObject::queryInterface(iid, obj);
  }
  REFCOUNT_METHODS(CPluginView)

  // The host's plug frame, or null before the host sets one.
  Steinberg::IPlugFrame* GetPlugFrame() const { return plugFrame; }
  // True between a successful attached and removed.
  bool IsAttached() const { return mAttached; }

private:
  // Closes the editor when this view opened it; another view may have opened it in its window since.
  void CloseOwnEditor()
  {
    if (!mAttached || mOwner.mEditorView != this)
      return;
    mOwner.mEditorView = nullptr;
    mOwner.CloseEditor();
  }

  // True for "HWND" when the plug-in has an editor.
  bool IsEditorPlatform(Steinberg::FIDString type) const
  {
    return mOwner.HasUI() && type && std::strcmp(type, Steinberg::kPlatformTypeHWND) == 0;
  }

  // The editor's key for a host key event; false when the host's keys do not go to the editor.
  bool KeyFor(Steinberg::char16 key, Steinberg::int16 keyCode, Steinberg::int16 modifiers, KeyInput& input) const
  {
    if (mOwner.GetHost() == kHostReaper)
    {
      if (keyCode != Steinberg::KEY_SPACE)
        return false;
      input = KeyInput(" ", 32, (modifiers & Steinberg::kShiftKey) != 0, (modifiers & Steinberg::kCommandKey) != 0,
                       (modifiers & Steinberg::kAlternateKey) != 0);
      return true;
    }
    input = TranslateKeyEvent(key, keyCode, modifiers);
    return true;
  }

  Plug& mOwner;
  bool mAttached = false;
};

} // namespace iplug
