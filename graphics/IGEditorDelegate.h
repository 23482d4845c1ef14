#pragma once

#include "IEditorDelegate.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace iplug::igraphics
{

class IControl;
class IGraphics;
class IPopupMenu;

// The editor delegate of a plug-in whose editor is a graphics object. It owns
// the open graphics object, builds it through a factory the plug-in installs,
// lays it out through the plug-in's layout function and routes values,
// messages and keys to its controls. It remembers the size and draw scale of
// the last closed editor and re-applies them when the editor opens again.
//
// Threads: the editor (its controls, drawing and input) belongs to the thread
// that opens it, the host's user-interface thread. The idle timer may fire on
// another thread (a host that pumps no queue of ours); its editor share then
// waits for the editor window's next display tick on the editor's thread.
class IGEditorDelegate : public IEditorDelegate
{
public:
  // Makes a new graphics object for the editor.
  using GraphicsFactory = std::function<IGraphics*()>;
  // Attaches the controls to a graphics object.
  using LayoutFunction = std::function<void(IGraphics* graphics)>;

  // No factory, no layout function and no graphics yet.
  explicit IGEditorDelegate(int nParams);
  // Deletes the open graphics without the close sequence.
  ~IGEditorDelegate() override;

  // Closes an open editor, builds the graphics (re-applying the remembered size) and opens its window.
  void* OpenEditor(void* parent) override;
  // Closes the editor; nothing while a close is already under way.
  void CloseEditor() override;
  // Resizes the graphics to the host window's size at draw scale 1.
  void OnHostWindowResized(int width, int height) override;
  // Routes a key press at the mouse location to the graphics.
  bool HandleKeyDown(const KeyInput& key) override;
  // Routes a key release at the mouse location to the graphics.
  bool HandleKeyUp(const KeyInput& key) override;
  // Shows a normalised value in value 0 of the control with the tag.
  void PushControlValueToEditor(int ctrlTag, double normalizedValue) override;
  // Delivers a message to the control with the tag.
  void PushControlMsgToEditor(int ctrlTag, int msgTag, int dataSize, const void* data) override;
  // Delivers a MIDI message to every control that wants MIDI, then to the editor hook.
  void PushMidiMsgToEditor(const MidiMessage& msg) override;
  // Shows a parameter value in every control value bound to the parameter.
  void PushParamValueToEditor(int paramIdx, double value, bool normalized) override;
  // Appends width, height (int32) and draw scale (float32) of the editor.
  bool WriteEditorState(ByteChunk& chunk) const override;
  // Reads width, height and draw scale and applies them; answers the end position or -1.
  int ReadEditorState(const ByteChunk& chunk, int start) override;
  // Passes the screen scale on to the graphics.
  void SetEditorScreenScale(float scale) override;
#if VARNOOK_VST3
  // Shows the host's context menu for the parameter with the control's items from menu, at
  // (x, y) device pixels of the editor window. The base has no host: the items are dropped.
  virtual void ShowHostContextMenu(IControl& control, int paramIdx, IPopupMenu& menu, int x, int y);
#endif

  // Answers a new graphics object from the factory, or null without one.
  virtual IGraphics* BuildGraphics();
  // Attaches the controls through the layout function; the graphics object calls it.
  virtual void LayoutEditor(IGraphics* graphics);
  // The idle tick's editor share: whatever reaches the editor's controls. Nothing here.
  virtual void OnEditorIdle() {}

  // Called by the idle timer on whatever thread it fires: runs OnEditorIdle at
  // once on the editor's thread or while no editor is open, otherwise leaves
  // it for the editor window's next display tick.
  void RequestEditorIdle();
  // Called by the editor window's display tick: runs the editor share left for it, if any.
  void RunPendingEditorIdle();

  // Installs the graphics factory.
  void SetGraphicsFactory(GraphicsFactory factory) { mGraphicsFactory = std::move(factory); }
  // Installs the layout function.
  void SetLayoutFunction(LayoutFunction layout) { mLayoutFunction = std::move(layout); }
  // The open graphics object, or null while the editor is closed.
  IGraphics* GetGraphics() const { return mGraphics; }

private:
  // Calls the closing hook and closes and deletes the graphics, remembering their size.
  void CloseSequence();
  // Makes thread the editor's thread (none: no editor), once no editor share runs elsewhere.
  void SetEditorThread(std::thread::id thread);

  GraphicsFactory mGraphicsFactory;
  LayoutFunction mLayoutFunction;
  IGraphics* mGraphics = nullptr;
  int mRememberedWidth = 0;
  int mRememberedHeight = 0;
  float mRememberedScale = 0.0f;
  bool mClosing = false;
  // Held while the editor share runs away from the editor's thread, and while that thread changes.
  std::mutex mEditorIdleLock;
  // The thread that opened the editor; no thread while none is open.
  std::atomic<std::thread::id> mEditorThread{};
  // An idle tick left its editor share for the editor's thread.
  std::atomic<bool> mEditorIdlePending{false};
};

} // namespace iplug::igraphics
