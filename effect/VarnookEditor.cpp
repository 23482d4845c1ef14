// The editor side of Varnook: the graphics object at the remembered display
// scale, the layout of its controls, and the window hooks.
#include "Varnook.h"

#include "DisplayScaleFile.h"
#include "EditorGeometry.h"
#include "IBGridMarlpitKnobControl.h"
#include "IBMarlpitSwitchControl.h"
#include "IBitmapMeterControl.h"
#include "IGraphics.h"
#include "IRasterScaleCornerDragControl.h"

#include <windows.h>

#include <cmath>
#include <cstdlib>

using namespace iplug::igraphics;

namespace
{

// The module holding the effect's code, whose resources hold the editor's images and font.
void* EffectModule()
{
  // GetModuleHandleExW looks up the module that contains the address of this static, which is the
  // effect's own module even inside a host process. Because the reference count is left unchanged,
  // there is no handle to free.
  HMODULE module = nullptr;
  static const int anchor = 0;
  // When the lookup fails, the result is null.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&anchor), &module))
    return nullptr;
  return module;
}

// A style of the editor's font: size, colour and alignment along the line (0 left, 1 centred, 2 right), centred across.
TextStyle EditorText(float size, const Colour& colour, int32_t align)
{
  TextStyle style;
  style.SetFont("Roboto-Regular");
  style.size = size;
  style.colour = colour;
  style.entryBackground = COLOR_WHITE;
  style.entryForeground = COLOR_BLACK;
  style.angle = 0.0f;
  style.align = align;
  style.valign = 1;
  return style;
}

// A rectangle of the editor's geometry as the graphics layer's rectangle.
Rect ToRect(const varnook::editor::Box& box)
{
  // The fields are converted to float in the order left, top, right, bottom.
  return Rect{static_cast<float>(box.left), static_cast<float>(box.top), static_cast<float>(box.right),
              static_cast<float>(box.bottom)};
}

// Enables a control's value prompts and gives it its entry origin and hit rectangle.
template <typename Control>
void ApplyPlace(Control& control, const varnook::editor::Place& place)
{
  control.SetPromptDisabled(false);
  control.SetEntryOrigin(static_cast<float>(place.entryX), static_cast<float>(place.entryY));
  // Clicks are taken from place.hit, which can differ from the drawn bounds the control was built
  // with.
  control.SetTargetRECT(ToRect(place.hit));
}

// A control of the layout: where it stands, its parameter and its tag.
struct PlacedControl
{
  // Because the tables below are constexpr, each Place referenced here must be an object with
  // static storage duration.
  const varnook::editor::Place& place;
  int param;
  int tag;
};

// The order of the rows is the order in which the controls are attached.
constexpr PlacedControl kSwitches[] = {
  {varnook::editor::kModeSwitch, kMode, kCtrlTagModeSwitch},
  {varnook::editor::kOversampleSwitch, kOversample, kCtrlTagOversampleSwitch},
};

constexpr PlacedControl kKnobs[] = {
  {varnook::editor::kThresholdKnob, kThreshold, kCtrlTagThresholdKnob},
  {varnook::editor::kCeilingKnob, kCeiling, kCtrlTagCeilingKnob},
  {varnook::editor::kSoftClipKnob, kSoftClip, kCtrlTagSoftClipKnob},
};

// The difference between the editor's size at a scale and a window's size, in pixels.
long SizeError(float scale, int width, int height)
{
  // If the editor were 400 by 300, a window of 600 by 452 at scale 1.5 would give |600 − 600| +
  // |450 − 452| = 2.
  return std::labs(std::lround(scale * Varnook::kEditorWidth) - width) +
         std::labs(std::lround(scale * Varnook::kEditorHeight) - height);
}

} // namespace

IGraphics* Varnook::CreateEditorGraphics()
{
  float scale = 1.0f;
  float remembered = 1.0f;
  // The scale stays 1 when nothing remembered can be read, and a remembered value is passed
  // through LimitDisplayScale first.
  if (varnook::ReadDisplayScale(kDisplayScaleKey, remembered))
    scale = varnook::LimitDisplayScale(remembered);
  // With no factory there is no editor, even when a scale was read.
  if (!mEditorGraphicsFactory)
    return nullptr;
  IGraphics* graphics = mEditorGraphicsFactory(*this, kEditorWidth, kEditorHeight, 60, scale);
  if (graphics)
    graphics->SetInstanceHandle(EffectModule());
  return graphics;
}

void Varnook::LayoutEditor(IGraphics* graphics)
{
  // With no graphics object, nothing is laid out and mEditorReady is left unchanged.
  if (!graphics)
    return;
  namespace geometry = varnook::editor;
  // Mouse-over must be on for the controls' hover handlers to be called.
  graphics->EnableMouseOver(true);
  graphics->AttachBackground(geometry::kBackgroundImage);
  // The font is registered under the name that EditorText selects, before the first text control
  // is attached.
  graphics->LoadFontFile("Roboto-Regular", "Roboto-Regular.ttf");

  // The text is kept in a member so that the pointer handed to the control refers to storage that
  // lives as long as this object.
  mVersionText = "4.1.0";
  graphics->AttachControl(new ITextControl(ToRect(geometry::kVersionText), mVersionText.c_str(),
                                           EditorText(13.0f, Colour{255, 219, 211, 199}, 2), COLOR_TRANSPARENT,
                                           false));

  // The knob image is loaded as a single frame; the grid layout of its frames is given to each
  // knob control instead.
  const BitmapRef knob = graphics->LoadBitmapByName(geometry::kKnobImage, 1, false, 0);
  const BitmapRef barSwitch = graphics->LoadBitmapByName(geometry::kModeImage, geometry::kModeFrames, false, 0);
  const BitmapRef vu = graphics->LoadBitmapByName(geometry::kMeterImage, geometry::kMeterFrames, false, 0);
  const BitmapRef osSwitch =
    graphics->LoadBitmapByName(geometry::kOversampleImage, geometry::kOversampleFrames, false, 0);

  for (const PlacedControl& row : kSwitches)
  {
    // The mode row gets the bar switch image, and any other row gets the oversample image.
    auto* control = new IBMarlpitSwitchControl(ToRect(row.place.bounds), row.param == kMode ? barSwitch : osSwitch,
                                               row.param);
    // If attaching fails, the control is destroyed here and the next row is tried, with no
    // placement applied.
    if (!graphics->AttachControl(control, row.tag))
    {
      IControl::Destroy(control);
      continue;
    }
    ApplyPlace(*control, row.place);
  }

  for (const PlacedControl& row : kKnobs)
  {
    auto* control = new IBGridMarlpitKnobControl(ToRect(row.place.bounds), knob, row.param, geometry::kKnobFrames,
                                                 geometry::kKnobColumns, 0, 4.0);
    if (!graphics->AttachControl(control, row.tag))
    {
      IControl::Destroy(control);
      continue;
    }
    control->SetAdjusting(false);
    control->SetValueLabelEnabled(false);
    // With no action, SetDirty only clamps the value and marks the knob for redraw, and nothing is
    // sent to the parameter.
    control->SetDirty(false, -1);
    ApplyPlace(*control, row.place);
    control->SetHideCursorOnDrag(false);
  }

  // The rectangles and the tags are parallel arrays, and index i pairs each meter with its tag.
  const Rect meters[] = {ToRect(geometry::kInputMeter), ToRect(geometry::kOutputMeter)};
  const int meterTags[] = {kCtrlTagInputMeter, kCtrlTagOutputMeter};
  for (int i = 0; i < 2; ++i)
  {
    // Both meters share the same bitmap and mMeterBreakpoints.
    auto* control = new IBitmapMeterControl(meters[i], vu, mMeterBreakpoints, 2000.0f, 10.0f, -1, 0.0f, kBlendDefault);
    if (!graphics->AttachControl(control, meterTags[i]))
      IControl::Destroy(control);
  }

  // The corner control covers the whole editor and offers scales from 1 to 2 in steps of 0.25.
  graphics->AttachControl(new IRasterScaleCornerDragControl(
    Rect{0, 0, static_cast<float>(graphics->Width()), static_cast<float>(graphics->Height())}, 20.0f,
    {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}, Colour{10, 0, 0, 0}, Colour{255, 0, 0, 0}, Colour{255, 0, 0, 0},
    EditorText(12.0f, Colour{255, 255, 255, 255}, 1)));

  // The release store means that a reader who loads true with acquire ordering also sees every
  // control attached above.
  mEditorReady.store(true, std::memory_order_release);
}

void Varnook::OnHostWindowResized(int width, int height)
{
  IGraphics* graphics = GetGraphics();
  // A missing editor or an empty window size leaves the resize to the base delegate.
  if (!graphics || width < 1 || height < 1)
  {
    IGEditorDelegate::OnHostWindowResized(width, height);
    return;
  }
  const float byWidth = static_cast<float>(width) / kEditorWidth;
  const float byHeight = static_cast<float>(height) / kEditorHeight;
  // Each axis suggests a scale, and the one giving a smaller total pixel error wins, with ties
  // going to width. If the editor were 400 by 300 and the window 600 by 460, width gives scale 1.5
  // and 600 by 450, an error of 10. Height gives about 1.533 and 613 by 460, an error of 13, so
  // width wins.
  const float scale = SizeError(byHeight, width, height) < SizeError(byWidth, width, height) ? byHeight : byWidth;
  // The base size stays fixed; only the scale changes, and it is limited before use.
  graphics->Resize(kEditorWidth, kEditorHeight, varnook::LimitDisplayScale(scale), false);
}

void Varnook::OnEditorClosing()
{
  // The draw scale is saved when the editor closes, so CreateEditorGraphics opens at it next time;
  // with no graphics object, nothing is written.
  if (IGraphics* graphics = GetGraphics())
    varnook::WriteDisplayScale(kDisplayScaleKey, graphics->GetDrawScale());
}
