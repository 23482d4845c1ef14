// varnook_assetgen <font.ttf> <output folder>
//   draws the editor's images at 1x and 2x into the folder;
// varnook_assetgen --preview <font.ttf> <version> <image folder> <output folder>
//   composes preview pictures of the editor from those images.
#include "BackgroundPainter.h"
#include "Canvas.h"
#include "DrawingGeometry.h"
#include "KnobPainter.h"
#include "MeterPainter.h"
#include "Preview.h"
#include "SwitchPainter.h"
#include "Typeface.h"

#include <cstdio>
#include <string>

using namespace varnook_assetgen;

namespace
{

// The file name of an image at a scale: "@2x" before the extension at scale 2.
std::string ScaledName(const std::string& name, int scale)
{
  const std::string base = name.substr(0, name.rfind(".png"));
  return scale == 1 ? base + ".png" : base + "@" + std::to_string(scale) + "x.png";
}

bool Write(const Canvas& canvas, const std::string& folder, const std::string& name)
{
  // The file name follows the canvas's own scale, so the caller passes only the base name.
  const std::string path = folder + "/" + ScaledName(name, canvas.Scale());
  if (canvas.WritePng(path))
    return true;
  std::fprintf(stderr, "varnook_assetgen: cannot write %s\n", path.c_str());
  return false;
}

bool DrawImages(const Typeface& font, const std::string& folder)
{
  // Each Write runs before the && so a failed image does not stop the rest; ok stays false once
  // any write fails.
  bool ok = true;
  // Every image is drawn twice, once per scale, and each canvas lives in its own block so it is
  // released before the next is made.
  for (int scale : {1, 2})
  {
    {
      Canvas canvas(kEditorWidth, kEditorHeight, scale);
      BackgroundPainter(font).Paint(canvas);
      ok = Write(canvas, folder, kBackgroundImage) && ok;
    }
    {
      // The knob image is a grid of cells, columns by rows.
      Canvas canvas(kKnobCell * kKnobColumns, kKnobCell * kKnobRows, scale);
      KnobPainter().Paint(canvas);
      ok = Write(canvas, folder, kKnobImage) && ok;
    }
    {
      // Switch strips stack their frames vertically, one bounds height each; the casts drop any
      // fractional part of the bounds.
      Canvas canvas(static_cast<int>(kModeSwitch.bounds.Width()), static_cast<int>(kModeSwitch.bounds.Height()) * kModeFrames,
                    scale);
      SwitchPainter(font).PaintMode(canvas);
      ok = Write(canvas, folder, kModeImage) && ok;
    }
    {
      Canvas canvas(static_cast<int>(kOversampleSwitch.bounds.Width()),
                    static_cast<int>(kOversampleSwitch.bounds.Height()) * kOversampleFrames, scale);
      SwitchPainter(font).PaintOversample(canvas);
      ok = Write(canvas, folder, kOversampleImage) && ok;
    }
    {
      // One strip sized from the input meter serves both meters in the preview.
      Canvas canvas(static_cast<int>(kInputMeter.Width()),
                    static_cast<int>(kInputMeter.Height()) * kMeterFrames, scale);
      MeterPainter().Paint(canvas);
      ok = Write(canvas, folder, kMeterImage) && ok;
    }
  }
  return ok;
}

bool DrawPreviews(const Typeface& font, const std::string& version, const std::string& imageFolder,
                  const std::string& folder)
{
  // Two moments: a clipper at work, and the editor at rest with everything at its lowest.
  const struct
  {
    const char* name;
    PreviewState state;
  } previews[] = {
    {"vn_preview_active", {0.72, 0.95, 0.5, 0.0, 1.0, -9.5, -3.2}},
    {"vn_preview_rest", {0.0, 0.0, 0.0, 0.5, 0.0, -80.0, -80.0}},
  };
  const Preview preview(imageFolder, font, version);
  bool ok = true;
  for (const auto& p : previews)
  {
    for (int scale : {1, 2})
    {
      // ".png" is appended so ScaledName can put the scale suffix before it.
      const std::string path = folder + "/" + ScaledName(std::string(p.name) + ".png", scale);
      // A failed preview is reported and the remaining ones are still composed.
      if (!preview.Compose(p.state, scale, path))
      {
        std::fprintf(stderr, "varnook_assetgen: cannot compose %s\n", path.c_str());
        ok = false;
      }
    }
  }
  return ok;
}

} // namespace

int main(int argc, char** argv)
{
  // Preview mode needs exactly five arguments after the program name with "--preview" first;
  // otherwise exactly two are expected.
  const bool preview = argc == 6 && std::string(argv[1]) == "--preview";
  if (!preview && argc != 3)
  {
    std::fprintf(stderr, "usage: varnook_assetgen <font.ttf> <output folder>\n"
                         "       varnook_assetgen --preview <font.ttf> <version> <image folder> <output folder>\n");
    // Exit status 2 means wrong usage; 1 below means a drawing or writing failure.
    return 2;
  }
  const char* fontPath = preview ? argv[2] : argv[1];
  bool ok = false;
  {
    // The font lives in its own block so its destructor, which resets Cairo's static data, runs
    // after all drawing is done.
    const Typeface font(fontPath);
    if (!font.Valid())
      std::fprintf(stderr, "varnook_assetgen: cannot open the font %s\n", fontPath);
    else
      ok = preview ? DrawPreviews(font, argv[3], argv[4], argv[5]) : DrawImages(font, argv[2]);
  }
  return ok ? 0 : 1;
}
