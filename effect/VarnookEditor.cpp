// The editor side of Varnook: the graphics object at the remembered display
// scale, the layout of its controls, and the window hooks.
#include "Varnook.h"

#include "DisplayScaleFile.h"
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
  HMODULE module = nullptr;
  static const int anchor = 0;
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

struct SwitchPlace
{
  Rect bounds;
  const char* bitmap;
  int param;
  int tag;
  float entryX, entryY;
  Rect hit;
};

struct KnobPlace
{
  Rect bounds;
  int param;
  int tag;
  float entryX, entryY;
  Rect hit;
};

constexpr SwitchPlace kSwitches[] = {
  {{255, 259, 367, 315}, "vn_bar_switch.png", kMode, kCtrlTagModeSwitch, 255, 259, {276, 260, 325, 284}},
  {{255, 285, 367, 341}, "vn_os_switch.png", kOversample, kCtrlTagOversampleSwitch, 255, 285, {276, 286, 325, 310}},
};

constexpr KnobPlace kKnobs[] = {
  {{62, 61, 226, 185}, kThreshold, kCtrlTagThresholdKnob, 111, 102, {93, 72, 166, 145}},
  {{232, 104, 396, 228}, kCeiling, kCtrlTagCeilingKnob, 281, 145, {263, 115, 336, 188}},
  {{399, 61, 563, 185}, kSoftClip, kCtrlTagSoftClipKnob, 448, 102, {430, 72, 503, 145}},
};

// The difference between the editor's size at a scale and a window's size, in pixels.
long SizeError(float scale, int width, int height)
{
  return std::labs(std::lround(scale * Varnook::kEditorWidth) - width) +
         std::labs(std::lround(scale * Varnook::kEditorHeight) - height);
}

} // namespace

IGraphics* Varnook::CreateEditorGraphics()
{
  float scale = 1.0f;
  float remembered = 1.0f;
  if (varnook::ReadDisplayScale(kDisplayScaleKey, remembered))
    scale = varnook::LimitDisplayScale(remembered);
  if (!mEditorGraphicsFactory)
    return nullptr;
  IGraphics* graphics = mEditorGraphicsFactory(*this, kEditorWidth, kEditorHeight, 60, scale);
  if (graphics)
    graphics->SetInstanceHandle(EffectModule());
  return graphics;
}

void Varnook::LayoutEditor(IGraphics* graphics)
{
  if (!graphics)
    return;
  graphics->EnableMouseOver(true);
  graphics->AttachBackground("vn_bg.png");
  graphics->LoadFontFile("Roboto-Regular", "Roboto-Regular.ttf");

  mVersionText = "4.1.0";
  graphics->AttachControl(new ITextControl(Rect{492, 31, 578, 44}, mVersionText.c_str(),
                                           EditorText(13.0f, Colour{255, 219, 211, 199}, 2), COLOR_TRANSPARENT,
                                           false));

  const BitmapRef knob = graphics->LoadBitmapByName("vn_knob_128.png", 1, false, 0);
  const BitmapRef barSwitch = graphics->LoadBitmapByName("vn_bar_switch.png", 3, false, 0);
  const BitmapRef vu = graphics->LoadBitmapByName("vn_vu.png", 70, false, 0);
  const BitmapRef osSwitch = graphics->LoadBitmapByName("vn_os_switch.png", 2, false, 0);

  for (const SwitchPlace& place : kSwitches)
  {
    auto* control = new IBMarlpitSwitchControl(place.bounds, place.param == kMode ? barSwitch : osSwitch, place.param);
    if (!graphics->AttachControl(control, place.tag))
    {
      IControl::Destroy(control);
      continue;
    }
    control->SetPromptDisabled(false);
    control->SetEntryOrigin(place.entryX, place.entryY);
    control->SetTargetRECT(place.hit);
  }

  for (const KnobPlace& place : kKnobs)
  {
    auto* control = new IBGridMarlpitKnobControl(place.bounds, knob, place.param, 128, 10, 0, 4.0);
    if (!graphics->AttachControl(control, place.tag))
    {
      IControl::Destroy(control);
      continue;
    }
    control->SetPromptDisabled(false);
    control->SetAdjusting(false);
    control->SetValueLabelEnabled(false);
    control->SetDirty(false, -1);
    control->SetEntryOrigin(place.entryX, place.entryY);
    control->SetTargetRECT(place.hit);
    control->SetHideCursorOnDrag(false);
  }

  const Rect meters[] = {{52, 233, 206, 311}, {396, 233, 550, 311}};
  const int meterTags[] = {kCtrlTagInputMeter, kCtrlTagOutputMeter};
  for (int i = 0; i < 2; ++i)
  {
    auto* control = new IBitmapMeterControl(meters[i], vu, mMeterBreakpoints, 2000.0f, 10.0f, -1, 0.0f, kBlendDefault);
    if (!graphics->AttachControl(control, meterTags[i]))
      IControl::Destroy(control);
  }

  graphics->AttachControl(new IRasterScaleCornerDragControl(
    Rect{0, 0, static_cast<float>(graphics->Width()), static_cast<float>(graphics->Height())}, 20.0f,
    {1.0f, 1.25f, 1.5f, 1.75f, 2.0f}, Colour{10, 0, 0, 0}, Colour{255, 0, 0, 0}, Colour{255, 0, 0, 0},
    EditorText(12.0f, Colour{255, 255, 255, 255}, 1)));

  mEditorReady.store(true, std::memory_order_release);
}

void Varnook::OnHostWindowResized(int width, int height)
{
  IGraphics* graphics = GetGraphics();
  if (!graphics || width < 1 || height < 1)
  {
    IGEditorDelegate::OnHostWindowResized(width, height);
    return;
  }
  const float byWidth = static_cast<float>(width) / kEditorWidth;
  const float byHeight = static_cast<float>(height) / kEditorHeight;
  const float scale = SizeError(byHeight, width, height) < SizeError(byWidth, width, height) ? byHeight : byWidth;
  graphics->Resize(kEditorWidth, kEditorHeight, varnook::LimitDisplayScale(scale), false);
}

void Varnook::OnEditorClosing()
{
  if (IGraphics* graphics = GetGraphics())
    varnook::WriteDisplayScale(kDisplayScaleKey, graphics->GetDrawScale());
}
