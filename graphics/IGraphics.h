#pragma once

#include "BitmapRef.h"
#include "Colour.h"
#include "HeapBuffer.h"
#include "HeapString.h"
#include "IControl.h"
#include "IPopupMenu.h"
#include "KeyInput.h"
#include "Layer.h"
#include "MouseInput.h"
#include "Pattern.h"
#include "PtrList.h"
#include "Rect.h"
#include "TextStyle.h"
#include "Transform2D.h"
#include "WidgetStyle.h"

#if VARNOOK_AAX
#include "IPlugAAXView_Interface.h"
#endif

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

struct NSVGimage;

namespace iplug::igraphics
{

class IGEditorDelegate;
class PlatformFont;
class PerformanceDisplayControl;
class PopupMenuControl;
class TextEntryControl;

// Mouse-cursor shapes.
enum ECursor : int32_t
{
  ARROW = 0, IBEAM, WAIT, CROSS, UPARROW, SIZENWSE, SIZENESW, SIZEWE, SIZENS, SIZEALL, INO, HAND, APPSTARTING, HELP
};

// Where an image was found: nowhere, as a file or as a module resource.
enum EResourceLocation : int32_t
{
  kNotFound = 0,
  kAbsolutePath = 1,
  kWinBinary = 2
};

// A parsed SVG document (the SVG cache owns it).
struct ISVG
{
  NSVGimage* image = nullptr;
  // True when a document is behind it.
  bool IsValid() const { return image != nullptr; }
  // Document width and height in SVG units (0 without a document).
  float W() const;
  float H() const;
};

// The editor's drawing surface and control host: owns the controls, routes
// the window's events to them, exchanges parameter edits with the editor
// delegate, runs the draw pass over dirty rectangles and offers a drawing API
// built on a small set of path operations that a backend implements. The
// window part (Win32) and the backend (Skia) derive from it.
class IGraphics
#if VARNOOK_AAX
  : public iplug::IPlugAAXView_Interface
#endif
{
public:
  // Callback for keys no control handled.
  using KeyHandlerFunc = std::function<bool(const KeyInput& key, bool isUp)>;
  // A function called once per display tick.
  using DisplayTickFunc = std::function<void()>;
  // A function applied to one control.
  using ControlFunc = std::function<void(IControl& control)>;

  // An editor of width x height editor units at the draw scale, ticking at fps; joins the process-wide caches.
  IGraphics(IGEditorDelegate& dlg, int w, int h, int fps = 60, float scale = 1.0f);
#if VARNOOK_AAX
  // Deletes every control and leaves the caches.
  ~IGraphics() override;
  // The host highlights a parameter: every control bound to it gets the highlight.
  void SetParameterHighlight(int paramIdx, bool isHighlighted, int colour) override;
#endif
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // Frame start: frame timing.
  virtual void BeginFrame();
  // The backend's view exists.
  virtual void OnViewReady() {}
  // The backend's view goes away.
  virtual void OnViewDestroyed() {}
  // Frame end: presents the frame.
  virtual void EndFrame() {}

  // Draws an SVG scaled uniformly into the top-left of bounds.
  virtual void DrawSvg(const ISVG& svg, const Rect& bounds, const BlendSpec* blend = nullptr,
                       const Colour* strokeColour = nullptr, const Colour* fillColour = nullptr);
  // Draws an SVG of width x height rotated by angle about (cx, cy).
  virtual void DrawRotatedSvg(const ISVG& svg, float cx, float cy, float width, float height, double angle,
                              const BlendSpec* blend = nullptr);
  // Draws the bitmap's area at (srcX, srcY) into dest.
  virtual void DrawBitmap(const BitmapRef& bitmap, const Rect& dest, int srcX, int srcY,
                          const BlendSpec* blend = nullptr) = 0;
  // Draws the whole bitmap stretched into bounds.
  virtual void DrawFittedBitmap(const BitmapRef& bitmap, const Rect& bounds, const BlendSpec* blend = nullptr);
  // Draws the bitmap rotated by angle about (cx, cy).
  virtual void DrawRotatedBitmap(const BitmapRef& bitmap, float cx, float cy, double angle,
                                 const BlendSpec* blend = nullptr);
  // A one-unit square at (x, y).
  virtual void DrawPoint(const Colour& colour, float x, float y, const BlendSpec* blend = nullptr);
  // Strokes a line.
  virtual void DrawLine(const Colour& colour, float x1, float y1, float x2, float y2, const BlendSpec* blend = nullptr,
                        float thickness = 1.0f);
  // Strokes a dashed line.
  virtual void DrawDottedLine(const Colour& colour, float x1, float y1, float x2, float y2,
                              const BlendSpec* blend = nullptr, float thickness = 1.0f, float dashLen = 2.0f);
  // Strokes a triangle.
  virtual void DrawTriangle(const Colour& colour, float x1, float y1, float x2, float y2, float x3, float y3,
                            const BlendSpec* blend = nullptr, float thickness = 1.0f);
  // Strokes a rectangle.
  virtual void DrawRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend = nullptr,
                        float thickness = 1.0f);
  // Strokes a rectangle with four corner radii.
  virtual void DrawRoundRectCorners(const Colour& colour, const Rect& bounds, float cRTL, float cRTR, float cRBL, float cRBR,
                             const BlendSpec* blend = nullptr, float thickness = 1.0f);
  // Strokes a rectangle with one corner radius.
  virtual void DrawRoundRect(const Colour& colour, const Rect& bounds, float cornerRadius = 5.0f,
                             const BlendSpec* blend = nullptr, float thickness = 1.0f);
  // Strokes an arc from a1 to a2 degrees, clockwise.
  virtual void DrawArc(const Colour& colour, float cx, float cy, float r, float a1, float a2,
                       const BlendSpec* blend = nullptr, float thickness = 1.0f);
  // Strokes a circle.
  virtual void DrawCircle(const Colour& colour, float cx, float cy, float r, const BlendSpec* blend = nullptr,
                          float thickness = 1.0f);
  // Strokes an ellipse rotated by angle.
  virtual void DrawEllipse(const Colour& colour, float x, float y, float r1, float r2, float angle = 0.0f,
                           const BlendSpec* blend = nullptr, float thickness = 1.0f);
  // Strokes the ellipse inscribed in bounds.
  virtual void DrawEllipseInRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend = nullptr,
                           float thickness = 1.0f);
  // Strokes a polygon.
  virtual void DrawConvexPolygon(const Colour& colour, const float* x, const float* y, int nPoints,
                                 const BlendSpec* blend = nullptr, float thickness = 1.0f);
  // Strokes a dashed rectangle.
  virtual void DrawDottedRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend = nullptr,
                              float thickness = 1.0f, float dashLen = 2.0f);
  // Fills a triangle.
  virtual void FillTriangle(const Colour& colour, float x1, float y1, float x2, float y2, float x3, float y3,
                            const BlendSpec* blend = nullptr);
  // Fills a rectangle.
  virtual void FillRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend = nullptr);
  // Fills a rectangle with four corner radii.
  virtual void FillRoundRectCorners(const Colour& colour, const Rect& bounds, float cRTL, float cRTR, float cRBL, float cRBR,
                             const BlendSpec* blend = nullptr);
  // Fills a rectangle with one corner radius.
  virtual void FillRoundRect(const Colour& colour, const Rect& bounds, float cornerRadius = 5.0f,
                             const BlendSpec* blend = nullptr);
  // Fills a circle.
  virtual void FillCircle(const Colour& colour, float cx, float cy, float r, const BlendSpec* blend = nullptr);
  // Fills an ellipse rotated by angle.
  virtual void FillEllipse(const Colour& colour, float x, float y, float r1, float r2, float angle = 0.0f,
                           const BlendSpec* blend = nullptr);
  // Fills the ellipse inscribed in bounds.
  virtual void FillEllipseInRect(const Colour& colour, const Rect& bounds, const BlendSpec* blend = nullptr);
  // Fills a pie slice from a1 to a2 degrees.
  virtual void FillArc(const Colour& colour, float cx, float cy, float r, float a1, float a2,
                       const BlendSpec* blend = nullptr);
  // Fills a polygon.
  virtual void FillConvexPolygon(const Colour& colour, const float* x, const float* y, int nPoints,
                                 const BlendSpec* blend = nullptr);
  // Measures a text; answers its width and sets bounds (0 and unchanged for no text).
  virtual float MeasureText(const TextStyle& style, const char* text, Rect& bounds) const;
  // Draws a block of text; the base draws "Unsupported".
  virtual void DrawTextBlock(const TextStyle& style, const char* text, const Rect& bounds,
                             const BlendSpec* blend = nullptr);
  // The colour of a device pixel of the current target.
  virtual Colour GetPixel(int x, int y) = 0;
  // The backend's drawing context.
  virtual void* GetDrawContext() = 0;
  // The backend's name.
  virtual const char* GetDrawingApiName() = 0;

  // Draws the source bitmap into a layer at the target scale and caches the result.
  virtual BitmapRef ScaleBitmap(const BitmapRef& source, const char* name, int targetScale);
  // Adds the bitmap to the bitmap cache under (name, its resolution scale); a cached one gets one more holder.
  virtual void RetainBitmap(const BitmapRef& bitmap, const char* name);
  // Drops one holder of the bitmap; the last takes it out of the cache and deletes it, unless another editor is open.
  virtual void ReleaseBitmap(const BitmapRef& bitmap);
  // True when the backend decodes images with the extension.
  virtual bool IsBitmapExtensionSupported(const char* ext) = 0;
  // A fast rectangular drop shadow.
  virtual void DrawFastDropShadow(const Rect& /*innerBounds*/, const Rect& /*outerBounds*/, float /*xyDrop*/ = 5.0f,
                                  float /*roundness*/ = 0.0f, float /*blur*/ = 10.0f, const BlendSpec* /*blend*/ = nullptr)
  {
  }
  // Strokes grid lines every xStep and yStep inside bounds.
  virtual void DrawGrid(const Colour& colour, const Rect& bounds, float xStep, float yStep,
                        const BlendSpec* blend = nullptr, float thickness = 1.0f);
  // Strokes (and optionally fills) a curve of normalised values.
  virtual void DrawData(const Colour& colour, const Rect& bounds, const float* normYPoints, int nPoints,
                        const float* normXPoints = nullptr, const BlendSpec* blend = nullptr, float thickness = 1.0f,
                        const Colour* fillColour = nullptr);
  // Loads a font from bytes under the id.
  virtual bool LoadFontBytes(const char* fontID, const void* data, int dataSize);
  // Loads a font from a file or module resource under the id.
  virtual bool LoadFontFile(const char* fontID, const char* fileNameOrResID);
  // Blurs the layer's alpha and draws its shadow.
  virtual void ApplyShadow(Layer& layer, const ShadowSpec& shadow);
  // Reads the layer's pixels, 4 bytes each, into data (empty on failure).
  virtual void GetLayerPixels(Layer& layer, HeapBuffer& data) = 0;
  // Draws a layer's shadow from its blurred alpha bytes.
  virtual void DrawLayerShadow(const Layer& layer, const HeapBuffer& mask, const ShadowSpec& shadow) = 0;
  // Makes the top layer (or the main surface) the drawing target.
  virtual void SelectDrawTarget() {}

  // Empties the path.
  virtual void PathClear() = 0;
  // Closes the current subpath.
  virtual void PathClose() = 0;
  // Adds an arc (degrees, 0 at twelve o'clock, clockwise for winding 0).
  virtual void PathArc(float cx, float cy, float r, float a1, float a2, int winding = 0) = 0;
  // Starts a subpath.
  virtual void PathMoveTo(float x, float y) = 0;
  // Adds a line.
  virtual void PathLineTo(float x, float y) = 0;
  // Receives the parity of an SVG path's crossing count; no backend uses it.
  virtual void PathSetWindingParity(bool) {}
  // Adds a cubic Bezier segment.
  virtual void PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x2, float y2) = 0;
  // Adds a quadratic Bezier segment.
  virtual void PathQuadTo(float cx, float cy, float x2, float y2) = 0;
  // Strokes the path.
  virtual void PathStroke(const Pattern& pattern, float thickness, const StrokeOptions& options = {},
                          const BlendSpec* blend = nullptr) = 0;
  // Fills the path.
  virtual void PathFill(const Pattern& pattern, const FillOptions& options = {}, const BlendSpec* blend = nullptr) = 0;
  // Applies a transform to later path operations.
  virtual void PathSetTransform(const Transform2D& transform) = 0;
  // A control's drawing into a region ended.
  virtual void EndRegion(const Rect&) {}
  // Clips drawing to the rectangle (editor units).
  virtual void SetClipRect(const Rect& r) = 0;

  // The mouse position in editor units; false when unknown.
  virtual bool GetMouseLocation(float& x, float& y) const = 0;
  // Hides (and optionally locks) or shows the cursor.
  virtual void HideMouseCursor(bool hide = true, bool lock = true) = 0;
  // Moves the cursor to (x, y) editor units.
  virtual void MoveMouseCursor(float x, float y) = 0;
  // Sets the cursor shape; answers the previous one.
  virtual ECursor SetMouseCursor(ECursor cursor = ARROW);
  // Cancels an open text entry.
  virtual void CancelTextEntry() = 0;
  // Opens the window inside the parent; answers it.
  virtual void* OpenWindow(void* parent) = 0;
  // Closes the window.
  virtual void CloseWindow() = 0;
  // The window, or null.
  virtual void* GetWindow() = 0;
  // True while the window exists.
  virtual bool IsWindowOpen() { return GetWindow() != nullptr; }
  // Reads the clipboard's text; false when none.
  virtual bool ReadClipboardText(HeapString& text) = 0;
  // Writes text to the clipboard.
  virtual bool WriteClipboardText(const char* text) = 0;
  // Writes a file path to the clipboard.
  virtual bool WriteClipboardFilePath(const char*) { return false; }
  // Starts dragging a file out of the editor.
  virtual bool StartFileDrag(const char*, const Rect&) { return false; }
  // Shows a message box; answers the button pressed. The window releases capture first.
  virtual int ShowMessageBox(const char* text, const char* caption, int type,
                             std::function<void(int)> completion = nullptr) = 0;
  // Asks for a file (action 0 open, 1 save).
  virtual void PromptForFile(HeapString& fileName, HeapString& path, int action, const char* ext,
                             std::function<void(const HeapString&, const HeapString&)> completion = nullptr) = 0;
  // Asks for a directory.
  virtual void PromptForDirectory(HeapString& dir, std::function<void(const HeapString&, const HeapString&)> completion = nullptr) = 0;
  // Asks for a colour; true when one was chosen.
  virtual bool PromptForColour(Colour& colour, const char* prompt = "",
                               std::function<void(const Colour&)> completion = nullptr) = 0;
  // Opens a web address.
  virtual bool OpenURL(const char* url, const char* msgWindowTitle = nullptr, const char* confirmMsg = nullptr,
                       const char* errMsgOnFailure = nullptr) = 0;
  // The platform's name.
  virtual const char* GetPlatformName() { return ""; }
  // Shows a path in the file manager.
  virtual bool RevealPath(HeapString&, bool = false) { return false; }
  // Stores the module instance handle.
  virtual void SetInstanceHandle(void*) {}
  // The module instance handle, or null.
  virtual void* GetInstanceHandle() { return nullptr; }
  // A system font of family and style (0 normal, 1 bold, 2 italic), or null.
  virtual PlatformFont* LoadSystemFont(const char* fontID, const char* fontName, int style) = 0;
  // A font from bytes, or null.
  virtual PlatformFont* LoadFontFromMemory(const char* fontID, const void* data, int dataSize) = 0;
  // A font from a file or module resource, or null.
  virtual PlatformFont* LoadFontFromFileOrResource(const char* fontID, const char* fileNameOrResID) = 0;
  // Keeps a copy of the font for text-entry windows.
  virtual void CacheTextEntryFont(const char* fontID, const PlatformFont* font) = 0;
  // The resource location passed to image and SVG lookup ("").
  virtual const char* GetResourceLocation() { return ""; }
  // Called before painting.
  virtual void ActivateContext() {}
  // Called after painting.
  virtual void DeactivateContext() {}
  // Opens a native text entry.
  virtual void CreateTextEntryWindow(int paramIdx, const TextStyle& style, const Rect& bounds, int length,
                                       const char* str) = 0;
  // Shows a native menu; answers the menu holding the chosen item, or null.
  virtual IPopupMenu* ShowPopupMenu(IPopupMenu& menu, const Rect& bounds, bool& isAsync) = 0;
#if VARNOOK_VST3
  // Deletes every control and leaves the caches.
  virtual ~IGraphics();
#endif
  // True when touch input exists.
  virtual bool IsTouchAvailable() const { return false; }
  // The screen scale the platform reports.
  virtual float GetScreenScale() const { return 1.0f; }
  // Resizes the window; ok tells whether the host granted the size.
  virtual void ResizeNativeWindow(bool /*ok*/) {}
  // Resizes the backend's drawing surface.
  virtual void ResizeDrawSurface() {}

  // Loads an image from encoded bytes (target scale 0: the backing scale).
  virtual BitmapRef LoadBitmapFromMemory(const char* name, const void* data, int dataSize, int nStates = 1,
                               bool framesAreHorizontal = false, int targetScale = 0);
  // Loads an image by name from the module's resources or files (target scale 0: the backing scale).
  virtual BitmapRef LoadBitmapByName(const char* name, int nStates = 1, bool framesAreHorizontal = false,
                               int targetScale = 0);
  // Parses SVG bytes into a cached document.
  virtual ISVG LoadSvgFromData(const char* name, const void* data, int dataSize, const char* units = "px", float dpi = 72.0f);
  // Loads an SVG document by name.
  virtual ISVG LoadSvg(const char* name, const char* units = "px", float dpi = 72.0f);
  // The bytes of a resource or file, empty when none.
  virtual void ReadSvgData(const char* name, const char* type, HeapBuffer& data);

  // Decodes bytes into a new backend bitmap at the scale, or null.
  virtual APIBitmap* CreateBitmapFromMemory(const char* name, const void* data, int dataSize, int scale) = 0;
  // Decodes the image at a location into a new backend bitmap, or null.
  virtual APIBitmap* CreateBitmapFromLocation(const char* fileNameOrResID, int scale, EResourceLocation location,
                                   const char* ext) = 0;
  // A new layer bitmap of pixel size, or null.
  virtual APIBitmap* CreateLayerBitmap(int width, int height, float scale, double drawScale, bool cacheable = false) = 0;
  // Makes the backend's font from a platform font.
  virtual bool LoadBackendFont(const char* fontID, const PlatformFont* font) = 0;
  // Byte index of alpha within a 4-byte pixel.
  virtual int AlphaByteOffset() const = 0;
  // True when layer pixel rows run bottom-up.
  virtual bool LayerRowsFlipped() const = 0;
  // Measures text in the backend.
  virtual float MeasureTextBackend(const TextStyle& style, const char* text, Rect& bounds) const = 0;
  // Draws text in the backend.
  virtual void DrawTextBackend(const TextStyle& style, const char* text, const Rect& bounds,
                          const BlendSpec* blend = nullptr) = 0;
  // Draw scale x screen scale.
  virtual float GetBackingScale() const { return mDrawScale * mScreenScale; }

  // Attaching and the control list

  // Attaches a control under a tag (-1 none) and group; answers it, or null when the tag is taken.
  IControl* AttachControl(IControl* control, int ctrlTag = -1, const char* group = "");
  // Loads the image and inserts a bitmap control at index 0.
  void AttachBackground(const char* fileName);
  // The control with the tag, or null.
  IControl* GetControlWithTag(int ctrlTag) const;
  // The number of attached controls.
  int NControls() const { return mControls.GetSize(); }
  // The control at index, or null.
  IControl* GetControl(int index) const { return mControls.Get(index); }
  // Installs the control that shows every menu inside the editor; the slot owns it. False (the caller
  // keeps it) when it is null or the slot is taken.
  bool AttachPopupMenuControl(PopupMenuControl* control);
  // Installs the control that shows every text entry inside the editor; the slot owns it. False (the
  // caller keeps it) when it is null or the slot is taken.
  bool AttachTextEntryControl(TextEntryControl* control);
  // Installs the performance display, which BeginFrame feeds with frame durations; the slot owns it.
  // False (the caller keeps it) when it is null or the slot is taken.
  bool AttachPerformanceDisplay(PerformanceDisplayControl* control);
  // The installed performance display, or null.
  PerformanceDisplayControl* GetPerformanceDisplay() const { return mPerfDisplay; }
  // Seconds from the process's first frame timing to the start of the last frame timed (0 before).
  double GetLastFrameTime() const { return mPrevTimestamp; }
  // The installed popup-menu control, or null.
  PopupMenuControl* GetPopupMenuControl() const { return mPopupControl; }
  // The installed text-entry control, or null.
  TextEntryControl* GetTextEntryControl() const { return mTextEntryControl; }
  // Deletes every control and clears every pointer to them.
  void RemoveAllControls();
  // Empties the capture map, closes any open gesture and shows a hidden cursor.
  void ReleaseMouseCapture();
  // True when a pointer has captured the control.
  bool IsCaptured(const IControl* control) const;
  // Visits every control: the list, the performance display, the text-entry and popup-menu controls.
  void ForAllControls(const ControlFunc& func);
  // Visits the controls of one list, in order.
  static void ForEachControlInList(const PtrList<IControl>& list, const ControlFunc& func);
  // Visits the controls bound to the parameter.
  void ForMatchingControls(int paramIdx, const ControlFunc& func);
  // Marks every control dirty (no action).
  void SetAllControlsDirty();
  // Marks every control clean.
  void SetAllControlsClean();
  // Enables tooltips (and mouse-over tracking).
  void EnableTooltips(bool enable);
  // True when tooltips are shown.
  bool TooltipsEnabled() const { return mEnableTooltips; }
  // Enables mouse-over tracking.
  void EnableMouseOver(bool enable) { mEnableMouseOver = enable; }
  // Enables multi-touch capture.
  void EnableMultiTouch(bool enable) { mEnableMultiTouch = enable; }
  // Draws the union of the dirty rectangles in one pass.
  void SetStrictDrawing(bool strict) { mStrict = strict; }
  // Re-runs the layout after every resize.
  void SetLayoutOnResize(bool layout) { mLayoutOnResize = layout; }
  // Sets the key handler.
  void SetKeyHandlerFunc(KeyHandlerFunc func) { mKeyHandlerFunc = std::move(func); }
  // Sets the display-tick function.
  void SetDisplayTickFunc(DisplayTickFunc func) { mDisplayTickFunc = std::move(func); }

  // Size and scale

  // Resizes the editor (size clamped to the plug-in's limits, scale to 0.5..4).
  void Resize(int w, int h, float scale, bool needsResizeNativeWindow = true);
  // Stores the screen scale (a value that is not finite and above 0 counts as 1) and rescales.
  void SetScreenScale(float scale);
  // Ends a corner-resize drag.
  void RefreshAfterResize();
  // Starts a corner-resize drag (the corner control's mouse down).
  void StartResizeGesture()
  {
    mResizingInProcess = true;
    mResizeShiftHeld = false;
  }
  // A draw scale to apply when the pointer is released (0: none).
  void SetPendingScale(float scale) { mPendingScale = scale; }
  // True while a corner-resize drag runs.
  bool GetResizingInProcess() const { return mResizingInProcess; }
  // True while shift is held during a corner-resize drag.
  bool GetResizeShiftHeld() const { return mResizeShiftHeld; }
  // The resize mode: 0 scale, other size.
  int GetResizerMode() const { return mGUISizeMode; }
  // Sets the resize mode.
  void SetResizeMode(int mode) { mGUISizeMode = mode; }
  // Editor width in editor units.
  int Width() const { return mWidth; }
  // Editor height in editor units.
  int Height() const { return mHeight; }
  // Editor width in device pixels.
  int WindowWidth() const { return static_cast<int>(mWidth * GetBackingScale()); }
  // Editor height in device pixels.
  int WindowHeight() const { return static_cast<int>(mHeight * GetBackingScale()); }
  // The user's draw scale.
  float GetDrawScale() const { return mDrawScale; }
  // The screen scale.
  float ScreenScale() const { return mScreenScale; }
  // The frame rate.
  int FPS() const { return mFPS; }
  // The smallest draw scale.
  float GetMinScale() const { return mMinScale; }
  // The largest draw scale.
  float GetMaxScale() const { return mMaxScale; }
  // The delegate.
  IGEditorDelegate* GetDelegate() const { return mDelegate; }
  // The cursor kind in effect.
  ECursor GetCursor() const { return mCursorType; }
  // The mouse-over control, or null.
  IControl* GetMouseOver() const { return mMouseOver; }
  // The mouse-over control's list index, or -1.
  int GetMouseOverIdx() const { return mMouseOverIdx; }
  // The control whose text entry is open, or null.
  IControl* GetTextEntryOwner() const { return mInTextEntry; }
  // The control whose menu is open, or null.
  IControl* GetPopupOwner() const { return mInPopupMenu; }
  // The prompt menu.
  IPopupMenu& GetPromptMenu() { return mPromptPopupMenu; }
  // The platform drawing context (the window's device context).
  void* GetPlatformContext() const { return mPlatformContext; }
  // Sets the platform drawing context.
  void SetPlatformContext(void* context) { mPlatformContext = context; }
  // True while the cursor is hidden.
  bool CursorIsHidden() const { return mCursorHidden; }

  // Drawing pass

  // Appends one rectangle per dirty control; true when any was dirty.
  bool IsDirty(RectList& rects);
  // Draws the controls inside the rectangles (aligned and merged in place).
  void Draw(RectList& rects);
  // Draws one control clipped to a rectangle at a backing scale.
  void DrawControl(IControl* control, const Rect& bounds, float scale);

  // Drawing helpers

  // Draws frame (1-based) of a bitmap strip into bounds.
  void DrawBitmapFrame(const BitmapRef& bitmap, const Rect& bounds, int frame = 1, const BlendSpec* blend = nullptr);
  // Draws text in bounds with the style.
  void DrawText(const TextStyle& style, const char* text, const Rect& bounds, const BlendSpec* blend = nullptr);
  // The rotated box of a text rect and its alignment offsets in bounds.
  void ComputeTextRotation(const TextStyle& style, const Rect& bounds, Rect& rect, double& tx, double& ty) const;
  // Moves a rotated text rect into place within bounds.
  void AlignRotatedTextRect(const TextStyle& style, const Rect& bounds, Rect& rect) const;
  // Adds a rectangle to the path.
  void PathRect(const Rect& bounds);
  // Adds a rounded rectangle to the path.
  void PathRoundRect(const Rect& bounds, float ctl, float ctr, float cbl, float cbr);
  // Adds a circle to the path.
  void PathCircle(float cx, float cy, float r);
  // Adds a rotated ellipse to the path.
  void PathEllipse(float x, float y, float r1, float r2, float angle = 0.0f);
  // Adds a closed polygon to the path.
  void PathConvexPolygon(const float* x, const float* y, int nPoints);
  // Pushes a copy of the transform.
  void PathTransformSave();
  // Pops the transform.
  void PathTransformRestore();
  // Resets the transform to identity, optionally emptying the stack.
  void PathTransformReset(bool clearStates = false);
  // Translates later path operations.
  void PathTransformTranslate(float x, float y);
  // Scales later path operations.
  void PathTransformScale(float x, float y);
  // Rotates later path operations (degrees).
  void PathTransformRotate(float angle);
  // Clips to the rectangle within the current layer or region (all zero: the whole area).
  void PathClipToRect(const Rect& r = Rect());
  // Starts an offscreen layer over the pixel-aligned rect.
  void StartLayer(IControl* control, const Rect& r, bool cacheable = false);
  // Makes a layer the drawing target again.
  void PushLayer(Layer* layer);
  // Ends the top layer and hands it to the caller (null when none).
  Layer* PopLayer();
  // Draws an image's SVG shapes with the path operations.
  void DrawSvgShapes(const ISVG& svg, const BlendSpec* blend, const Colour* strokeColour, const Colour* fillColour);
  // The parameter along P -> Q at which it meets the line through A and B (NaN when parallel).
  static float SegmentIntersection(float ax, float ay, float bx, float by, float px, float py, float qx, float qy);
  // The transform in force.
  const Transform2D& GetTransform() const { return mTransform; }
  // The clip region of the control being drawn.
  const Rect& GetCurrentRegion() const { return mClipRECT; }
  // The number of layers on the stack.
  int LayerDepth() const { return static_cast<int>(mLayers.size()); }

  // Image loading helpers

  // Reloads a bitmap at ceil(backing scale).
  BitmapRef ReloadBitmapForScale(const BitmapRef& bitmap);
  // Looks for the image at the target scale, then the others; answers the location and sets path and sourceScale.
  EResourceLocation LocateImage(const char* name, const char* type, HeapString& result, int targetScale,
                                        int& sourceScale);
  // A cached bitmap of the name at another scale (search order of LocateImage), or null.
  APIBitmap* FindCachedBitmap(const char* name, int targetScale, int& sourceScale);
  // The scales tried for a target, in order.
  static std::vector<int> ImageSearchOrder(int targetScale);

  // Events

  // Pointers went down.
  void OnMouseDown(const std::vector<MouseInput>& points);
  // Pointers went up.
  void OnMouseUp(const std::vector<MouseInput>& points);
  // Pointers moved while down.
  void OnMouseDrag(const std::vector<MouseInput>& points);
  // A double click; true when a control was hit.
  bool OnMouseDoubleClick(float x, float y, const MouseModifiers& mod);
  // The pointer hovers; true when a control is under it.
  bool OnMouseOver(float x, float y, const MouseModifiers& mod);
  // The pointer left the editor.
  void OnMouseOut();
  // The wheel turned; true when a control was hit.
  bool OnMouseWheel(float x, float y, const MouseModifiers& mod, float delta);
  // A key went down; true when handled.
  bool OnKeyDown(float x, float y, const KeyInput& key);
  // A key went up; true when handled.
  bool OnKeyUp(float x, float y, const KeyInput& key);
  // A file was dropped.
  void OnDrop(const char* str, float x, float y);
  // Files were dropped.
  void OnDropMultiple(const std::vector<const char*>& paths, float x, float y);
  // The control under the point (capturing it for the touch when asked), or null.
  IControl* HitTest(float x, float y, bool capture, bool mouseOver = false, int64_t touchID = 0);
  // Opens a menu of display texts or a text entry for the control's parameter.
  void PromptUserInput(IControl& control, const Rect& bounds, int valIdx = 0);
  // Shows a menu for the control; answers the menu holding the choice, or null.
  IPopupMenu* CreatePopupMenu(IControl& control, IPopupMenu& menu, const Rect& bounds, int valIdx = 0,
                              bool isContext = false);
  // Opens a text entry for the control's value.
  void CreateTextEntry(IControl& control, const TextStyle& style, const Rect& bounds, const char* str = "",
                       int valIdx = 0);
  // A menu drawn by the editor closed: hands the menu holding the choice (null: none) to the control that opened it.
  void SetControlValueAfterPopupMenu(IPopupMenu* menu);
  // A text entry finished with the text.
  void OnTextEntryCompleted(const char* str);
  // A text entry was closed without a result.
  void ClearInTextEntryControl() { mInTextEntry = nullptr; }
#if VARNOOK_VST3
  // Shows the host's context menu for the parameter at (x, y) with the control's own items.
  virtual void ShowContextMenu(IControl& control, int paramIdx, float x, float y);
#endif
  // Builds the control's context menu and shows it at (x, y).
  void ShowContextMenu(IControl& control, float x, float y);
  // Gives the calling control's value to every other control bound to the same parameter.
  void UpdatePeerControls(IControl* caller, int callerValIdx);

protected:
  // Makes the control a holder of each bound parameter's gesture; a begin-edit goes out for
  // a parameter that had no holder.
  void BeginEdits(const IControl& control);
  // Lets go of each bound parameter's gesture; an end-edit goes out when its last holder let go.
  void EndEdits(const IControl& control);
  // Sends an end-edit for every open gesture.
  void EndAllEdits();
  // Attaches a control to a special slot as AttachControl does, without list or tag.
  void AttachSpecialControl(IControl& control);
  // The cache-adding half of RetainBitmap; false when the cache could not take it (the bitmap is then deleted).
  bool CacheBitmap(APIBitmap* bitmap, const char* name);
  // A BitmapRef of a cached bitmap.
  static BitmapRef MakeBitmapRef(APIBitmap* bitmap, const char* name, int nStates, bool framesAreHorizontal);
  // The loaded source bitmap at the target scale: cached as it is when it has that scale, else
  // scaled into a cached copy; a source the load created is cached or deleted. Empty when there is none.
  BitmapRef BitmapAtTargetScale(APIBitmap* source, bool created, const char* name, int nStates,
                                bool framesAreHorizontal, int targetScale);
  // The scale a target scale of 0 stands for.
  int AutoTargetScale(int targetScale) const;

  PtrList<IControl> mControls;
  std::unordered_map<int, IControl*> mCtrlTags;
  PerformanceDisplayControl* mPerfDisplay = nullptr;
  PopupMenuControl* mPopupControl = nullptr;
  TextEntryControl* mTextEntryControl = nullptr;
  IPopupMenu mPromptPopupMenu;
  ECursor mCursorType = ARROW;
  int mWidth;
  int mHeight;
  int mFPS;
  float mScreenScale = 1.0f;
  float mDrawScale;
  std::unordered_map<int64_t, IControl*> mCapturedMap;
  IControl* mMouseOver = nullptr;
  int mMouseOverIdx = -1;
  IControl* mInTextEntry = nullptr;
  int mTextEntryValIdx = -1;
  IControl* mInPopupMenu = nullptr;
  int mPopupMenuValIdx = -1;
  bool mIsContextMenu = false;
  void* mPlatformContext = nullptr;
  float mMouseDownX = -1.0f;
  float mMouseDownY = -1.0f;
  float mMinScale = 0.5f;
  float mMaxScale = 4.0f;
  bool mEnableMouseOver = false;
  bool mStrict = false;
  bool mEnableTooltips = false;
  bool mResizingInProcess = false;
  bool mLayoutOnResize = false;
  bool mEnableMultiTouch = false;
  int mGUISizeMode = 0;
  float mPendingScale = 0.0f;
  bool mResizeShiftHeld = false;
  double mPrevTimestamp = 0.0;
  KeyHandlerFunc mKeyHandlerFunc;
  DisplayTickFunc mDisplayTickFunc;
  IGEditorDelegate* mDelegate;
  bool mCursorHidden = false;
  bool mCursorLock = false;
  float mHiddenCursorX = -1.0f;
  float mHiddenCursorY = -1.0f;
  std::deque<Layer*> mLayers; // not owned: a layer belongs to whoever started or pushed it
  Rect mClipRECT;
  Transform2D mTransform;
  std::deque<Transform2D> mTransformStates;

private:
  // Parameters with a gesture this object began and has not yet ended, each with the number of
  // its holders (pointers, wheel turns, entries); the destructor drops them unsent.
  std::map<int, int> mOpenEdits;
};

} // namespace iplug::igraphics
