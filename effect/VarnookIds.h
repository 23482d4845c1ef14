#pragma once

// The effect's parameter indices.
enum ParamIndex : int
{
  kThreshold = 0,
  kCeiling = 1,
  kSoftClip = 2,
  kMode = 3,
  kOversample = 4,
  kNumParams = 5
};

// The tags of the editor's controls: the two meters, the three knobs and the two switches.
enum ControlTag : int
{
  kCtrlTagInputMeter = 0,
  kCtrlTagOutputMeter = 1,
  kCtrlTagThresholdKnob = 2,
  kCtrlTagCeilingKnob = 3,
  kCtrlTagSoftClipKnob = 4,
  kCtrlTagModeSwitch = 5,
  kCtrlTagOversampleSwitch = 6
};
