/*
 * Builds the editor test plug-in. Config asks for a 300 x 200 editor that the host may resize
 * within 100..900 by 50..600. The constructor installs a factory that makes recording graphics at
 * the current editor size, and a layout function that attaches one MenuControl bound to parameter
 * 0. The overrides append each key, host size and screen scale to public vectors; sizes and scales
 * are then passed on to the base.
 */
#include "TestViewPlug.h"

#include "IGraphics.h"
#include "IPopupMenu.h"
#include "RecordingGraphics.h"

namespace varnook_test
{

void MenuControl::BuildContextMenu(iplug::igraphics::IPopupMenu& menu)
{
  using iplug::igraphics::IPopupMenu;
  menu.AddItem("A");
  auto* sub = new IPopupMenu();
  // B1 lives in the submenu, which then becomes item B of the outer menu, so a choice can come
  // from one level down.
  sub->AddItem("B1");
  menu.AddItem(new IPopupMenu::Item("B", sub));
  menu.AddSeparator();
}

iplug::PlugConfig TestViewPlug::Config()
{
  iplug::PlugConfig config;
  config.nParams = 1;
  config.channelIO = "2-2";
  config.pluginName = "Test View";
  config.makerName = "Tests";
  config.uniqueId = iplug::FourCC("TVew");
  config.makerId = iplug::FourCC("Tsts");
  config.hasUI = true;
  config.editorWidth = 300;
  config.editorHeight = 200;
  config.minWidth = 100;
  config.maxWidth = 900;
  config.minHeight = 50;
  config.maxHeight = 600;
  config.hostResize = true;
  return config;
}

TestViewPlug::TestViewPlug()
  : IPlugVST3(iplug::InstanceInfo{}, Config())
{
  GetParam(0)->DefineDouble("Gain", 0.0, -12.0, 12.0, 0.1, "dB");
  SetGraphicsFactory([this] {
    // The editor size is read when the factory runs, not when the lambda is made, so an editor
    // opened after a resize starts at the current size.
    return new iplug::igraphics::test::RecordingGraphics(*this, GetEditorWidth(), GetEditorHeight());
  });
  SetLayoutFunction([this](iplug::igraphics::IGraphics* graphics) {
    // The pointer AttachControl returns is cast back to the MenuControl made on this line, so
    // tests can read its choices.
    control = static_cast<MenuControl*>(graphics->AttachControl(new MenuControl(0)));
  });
}

void TestViewPlug::OnHostWindowResized(int width, int height)
{
  hostSizes.emplace_back(width, height);
  IPlugVST3::OnHostWindowResized(width, height);
}

bool TestViewPlug::HandleKeyDown(const iplug::KeyInput& key)
{
  keysDown.push_back(key);
  // Press and release both answer keyTaken, so a test flips one flag to have the editor refuse
  // keys.
  return keyTaken;
}

bool TestViewPlug::HandleKeyUp(const iplug::KeyInput& key)
{
  keysUp.push_back(key);
  return keyTaken;
}

void TestViewPlug::SetEditorScreenScale(float scale)
{
  screenScales.push_back(scale);
  IPlugVST3::SetEditorScreenScale(scale);
}

} // namespace varnook_test
