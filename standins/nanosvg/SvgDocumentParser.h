#pragma once

#include "SvgGradients.h"
#include "SvgImageBuilder.h"
#include "SvgNumbers.h"
#include "SvgStyle.h"
#include "nanosvg.h"

#include <optional>
#include <string_view>
#include <vector>

namespace nsvg {

// Reads an SVG document with expat: the root's size and viewBox, groups with their inherited
// properties and transforms, the basic shapes and paths, gradients with their stops. Elements it
// does not know are skipped with everything inside them (gradients in there still count).
class SvgDocumentParser
{
public:
  // units and dpi as for nsvgParse.
  SvgDocumentParser(const char* units, float dpi);

  // Parses the NUL-terminated text; null when it is not well-formed XML with an <svg> root.
  NSVGimage* Parse(const char* text);

  // Called by expat for each start tag.
  void StartElement(std::string_view name, const char** attributes);
  // Called by expat for each end tag.
  void EndElement();
  // Stops the parse: the result will be null.
  void Fail();

private:
  // One open element.
  struct Frame
  {
    Style style;           // its properties
    bool rendered = true;  // its shapes are drawn (not inside defs, a gradient or an unknown element)
    bool gradient = false; // it is a gradient, so stops belong to it
  };

  void ReadRoot(const char** attributes);
  void ApplyPresentation(Style& style, const char** attributes) const;
  void AddShape(std::string_view name, const char** attributes, const Style& style);
  void AddGradient(bool radial, const char** attributes);
  void AddStop(const char** attributes, const Style& style);
  double Coordinate(const char** attributes, const char* name, float reference,
                    const Style& style) const;
  NSVGimage* Finish();

  const char* units;
  float dpi;
  void* parser = nullptr;       // the expat parser during Parse
  bool failed = false;
  bool rootSeen = false;
  int ignoredDepth = 0;         // elements nested too deeply, skipped
  std::vector<Frame> frames;
  LengthContext context;        // percentages of the viewport, physical units at dpi
  std::optional<float> width;   // root width in pixels
  std::optional<float> height;  // root height in pixels
  bool hasViewBox = false;
  double viewBox[4] = {};       // min x, min y, width, height
  int alignX = 1;               // preserveAspectRatio: 0 min, 1 mid, 2 max; -1 for none
  int alignY = 1;
  bool slice = false;           // preserveAspectRatio slice rather than meet
  ImageBuilder builder;
  GradientStore gradients;
};

} // namespace nsvg
