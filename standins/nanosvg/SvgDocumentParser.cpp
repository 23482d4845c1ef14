/*
 * Reads an SVG document with expat and turns its elements into an NSVGimage. Parse runs expat,
 * which calls StartElement and EndElement for each element. These keep a stack of frames that
 * carry each element's inherited style and whether it is drawn. Shapes and gradients are collected
 * in builder and gradients as they are met. Finish then resolves the gradients and maps user space
 * onto the output size from the root's width, height, viewBox and preserveAspectRatio. Fail stops
 * expat, and any failure makes Parse return null.
 */
#include "SvgDocumentParser.h"

#include "SvgBasicShapes.h"
#include "SvgPathData.h"
#include "SvgTransform.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace nsvg {

namespace {

// Elements nested deeper than this are skipped with their content.
constexpr size_t kMaxDepth = 512;

const char* FindAttribute(const char** attributes, std::string_view name)
{
  // Expat passes attributes as a null-terminated array of name and value pairs, so names sit at
  // the even indices.
  for (int i = 0; attributes[i] != nullptr; i += 2)
  {
    if (name == attributes[i])
      return attributes[i + 1];
  }
  return nullptr;
}

// A length attribute in pixels; nothing when it is absent or malformed.
std::optional<float> LengthAttribute(const char** attributes, std::string_view name,
                                     float reference, float dpi, float fontSize)
{
  const char* text = FindAttribute(attributes, name);
  Length length;
  if (text == nullptr || !ParseLength(text, length))
    return std::nullopt;
  // The reference is what a percentage is taken of: the viewport width or height, or its diagonal
  // for circle radii.
  const float v = LengthToPixels(length, dpi, reference, fontSize);
  if (!std::isfinite(v))
    return std::nullopt;
  return v;
}

// The id a gradient's href names ("#id"), preferring href over xlink:href.
std::string ReferencedId(const char** attributes)
{
  const char* text = FindAttribute(attributes, "href");
  if (text == nullptr)
    text = FindAttribute(attributes, "xlink:href");
  if (text == nullptr)
    return {};
  const std::string_view reference = Trim(text);
  // A lone "#" or a reference to another document yields an empty id. "#a" yields "a".
  if (reference.size() < 2 || reference.front() != '#')
    return {};
  return std::string(reference.substr(1));
}

void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** attributes)
{
  auto* parser = static_cast<SvgDocumentParser*>(user);
  // Nothing may unwind through expat's C frames.
  try
  {
    parser->StartElement(name, attributes);
  }
  catch (...)
  {
    parser->Fail();
  }
}

void XMLCALL OnEnd(void* user, const XML_Char*)
{
  static_cast<SvgDocumentParser*>(user)->EndElement();
}

} // namespace

SvgDocumentParser::SvgDocumentParser(const char* units, float dpi)
    : units(units), dpi(std::isfinite(dpi) && dpi > 0.0f ? dpi : 96.0f)
{
  context.dpi = this->dpi;
}

NSVGimage* SvgDocumentParser::Parse(const char* text)
{
  const size_t length = std::strlen(text);
  // XML_Parse takes the length as an int, so longer text is refused rather than cut short.
  if (length > static_cast<size_t>(INT_MAX))
    return nullptr;
  XML_Parser xml = XML_ParserCreate(nullptr);
  if (xml == nullptr)
    return nullptr;
  // The expat handle is kept while parsing so that Fail can stop it. It is reset to null after
  // XML_ParserFree, so a later Fail does not touch a freed parser.
  parser = xml;
  XML_SetUserData(xml, this);
  XML_SetElementHandler(xml, OnStart, OnEnd);
  const bool parsed =
    XML_Parse(xml, text, static_cast<int>(length), XML_TRUE) == XML_STATUS_OK && !failed;
  XML_ParserFree(xml);
  parser = nullptr;
  // A document that parses but has no root element returns null, just like a failed parse.
  if (!parsed || !rootSeen)
    return nullptr;
  return Finish();
}

void SvgDocumentParser::Fail()
{
  if (failed)
    return;
  failed = true;
  if (parser != nullptr)
    XML_StopParser(static_cast<XML_Parser>(parser), XML_FALSE);
}

void SvgDocumentParser::StartElement(std::string_view name, const char** attributes)
{
  if (failed)
    return;
  // Past kMaxDepth, each nested start only raises ignoredDepth. EndElement lowers it again, so the
  // stack never grows beyond the limit and the whole subtree is skipped.
  if (ignoredDepth > 0 || frames.size() >= kMaxDepth)
  {
    ++ignoredDepth;
    return;
  }
  if (frames.empty())
  {
    // The root has to be svg. rootSeen turns down a second element that arrives at the top level.
    if (rootSeen || name != "svg")
    {
      Fail();
      return;
    }
    rootSeen = true;
    ReadRoot(attributes);
  }

  Frame frame;
  if (!frames.empty())
  {
    // A child starts from its parent's inheritable style and from the parent's drawn flag, so
    // anything inside defs or a gradient stays undrawn.
    frame.style = frames.back().style.ForChild();
    frame.rendered = frames.back().rendered;
  }
  ApplyPresentation(frame.style, attributes);
  // Group opacity accumulates: a 0.5 group inside a 0.5 group draws at 0.25.
  frame.style.opacity *= frame.style.ownOpacity;
  if (const char* transform = FindAttribute(attributes, "transform"))
  {
    Affine local;
    if (ParseTransform(transform, local))
      frame.style.transform = frame.style.transform * local;
  }

  if (name == "path" || name == "rect" || name == "circle" || name == "ellipse" ||
           name == "line" || name == "polyline" || name == "polygon")
  {
    if (frame.rendered)
      AddShape(name, attributes, frame.style);
  }
  else if (name == "linearGradient" || name == "radialGradient")
  {
    AddGradient(name == "radialGradient", attributes);
    frame.gradient = true;
    frame.rendered = false;
  }
  else if (name == "stop")
  {
    // Stops count only directly under a gradient element. The root check guarantees that frames is
    // not empty here.
    if (frames.back().gradient)
      AddStop(attributes, frame.style);
    frame.rendered = false;
  }
  else if (name != "svg" && name != "g")
  {
    // defs and every element this parser does not draw.
    frame.rendered = false;
  }
  frames.push_back(std::move(frame));
}

void SvgDocumentParser::EndElement()
{
  if (ignoredDepth > 0)
  {
    --ignoredDepth;
    return;
  }
  if (!frames.empty())
    frames.pop_back();
}

void SvgDocumentParser::ReadRoot(const char** attributes)
{
  if (const char* text = FindAttribute(attributes, "viewBox"))
  {
    std::string_view rest = text;
    float v[4] = {};
    bool ok = true;
    for (int i = 0; i < 4 && ok; ++i)
    {
      if (i > 0)
        SkipSeparators(rest);
      ok = ReadNumber(rest, v[i]);
    }
    // All four numbers must be present, nothing may follow them, and the width and height must be
    // positive. A viewBox of "0 0 0 10" is ignored.
    if (ok && Trim(rest).empty() && v[2] > 0.0f && v[3] > 0.0f)
    {
      hasViewBox = true;
      std::copy(v, v + 4, viewBox);
    }
  }
  if (const char* text = FindAttribute(attributes, "preserveAspectRatio"))
  {
    std::string_view rest = Trim(text);
    if (rest.substr(0, 5) == "defer")
      rest = Trim(rest.substr(5));
    const std::string_view align = rest.substr(0, rest.find(' '));
    static constexpr std::string_view kAligns[] = {"xMinYMin", "xMidYMin", "xMaxYMin",
                                                   "xMinYMid", "xMidYMid", "xMaxYMid",
                                                   "xMinYMax", "xMidYMax", "xMaxYMax"};
    if (align == "none")
      alignX = alignY = -1;
    for (int i = 0; i < 9; ++i)
    {
      if (align == kAligns[i])
      {
        // The table runs row by row, so "xMaxYMid" at index 5 gives alignX 2 and alignY 1, the
        // factors by which Finish spreads the leftover space.
        alignX = i % 3;
        alignY = i / 3;
      }
    }
    // Anything after the align word other than "slice", including nothing, gives meet.
    slice = Trim(rest.substr(align.size())) == "slice";
  }
  // Percentages of the root size are of the viewBox; without one they say nothing.
  const float fontSize = Style().fontSize;
  const auto size = [&](const char* name, double reference) -> std::optional<float> {
    const char* text = FindAttribute(attributes, name);
    Length length;
    if (text == nullptr || !ParseLength(text, length) ||
        (length.unit == LengthUnit::Percent && !hasViewBox))
      return std::nullopt;
    const float v = LengthToPixels(length, dpi, static_cast<float>(reference), fontSize);
    if (!(v > 0.0f) || !std::isfinite(v))
      return std::nullopt;
    return v;
  };
  width = size("width", viewBox[2]);
  height = size("height", viewBox[3]);
  // User space measures the viewBox when there is one, otherwise the declared size, otherwise 0.
  // Percentage lengths in shapes then resolve against that.
  context.viewportWidth = hasViewBox ? static_cast<float>(viewBox[2]) : width.value_or(0.0f);
  context.viewportHeight = hasViewBox ? static_cast<float>(viewBox[3]) : height.value_or(0.0f);
}

void SvgDocumentParser::ApplyPresentation(Style& style, const char** attributes) const
{
  const char* declarations = nullptr;
  for (int i = 0; attributes[i] != nullptr; i += 2)
  {
    // The style attribute is only remembered during the loop, so it can be applied after every
    // presentation attribute, whatever order the attributes come in.
    if (std::strcmp(attributes[i], "style") == 0)
      declarations = attributes[i + 1];
    else
      ApplyProperty(style, attributes[i], attributes[i + 1], context);
  }
  // Declarations in the style attribute win over presentation attributes.
  if (declarations != nullptr)
    ApplyStyleAttribute(style, declarations, context);
}

double SvgDocumentParser::Coordinate(const char** attributes, const char* name, float reference,
                                     const Style& style) const
{
  // An absent or malformed coordinate counts as 0.
  return LengthAttribute(attributes, name, reference, dpi, style.fontSize).value_or(0.0f);
}

void SvgDocumentParser::AddShape(std::string_view name, const char** attributes,
                                 const Style& style)
{
  const float w = context.viewportWidth;
  const float h = context.viewportHeight;
  const float diagonal = context.Diagonal();
  PathBuilder path;
  if (name == "path")
  {
    if (const char* data = FindAttribute(attributes, "d"))
      ParsePathData(data, path);
  }
  else if (name == "rect")
  {
    const double rw = Coordinate(attributes, "width", w, style);
    const double rh = Coordinate(attributes, "height", h, style);
    // A missing or negative corner radius takes the other one.
    std::optional<float> rx = LengthAttribute(attributes, "rx", w, dpi, style.fontSize);
    std::optional<float> ry = LengthAttribute(attributes, "ry", h, dpi, style.fontSize);
    if (rx && *rx < 0.0f)
      rx.reset();
    if (ry && *ry < 0.0f)
      ry.reset();
    if (!rx)
      rx = ry;
    if (!ry)
      ry = rx;
    // Radii are limited to half the rectangle. Width 6 with rx="5" and no ry gives corners of 3 by
    // 3.
    const double cornerX = std::min<double>(rx.value_or(0.0f), rw / 2.0);
    const double cornerY = std::min<double>(ry.value_or(0.0f), rh / 2.0);
    AddRect(path, Coordinate(attributes, "x", w, style), Coordinate(attributes, "y", h, style), rw,
            rh, cornerX, cornerY);
  }
  else if (name == "circle")
  {
    // A circle's percentage radius is taken of the viewport diagonal, not of its width or height.
    const double r = Coordinate(attributes, "r", diagonal, style);
    AddEllipse(path, Coordinate(attributes, "cx", w, style), Coordinate(attributes, "cy", h, style),
               r, r);
  }
  else if (name == "ellipse")
  {
    AddEllipse(path, Coordinate(attributes, "cx", w, style), Coordinate(attributes, "cy", h, style),
               Coordinate(attributes, "rx", w, style), Coordinate(attributes, "ry", h, style));
  }
  else if (name == "line")
  {
    AddLine(path, Coordinate(attributes, "x1", w, style), Coordinate(attributes, "y1", h, style),
            Coordinate(attributes, "x2", w, style), Coordinate(attributes, "y2", h, style));
  }
  else
  {
    if (const char* points = FindAttribute(attributes, "points"))
      AddPolyline(path, points, name == "polygon");
  }
  const char* id = FindAttribute(attributes, "id");
  // Every drawn shape element reaches the builder, even when its path comes out empty. A missing
  // id is passed as an empty string.
  builder.AddShape(style, id != nullptr ? id : "", path.Finish());
}

void SvgDocumentParser::AddGradient(bool radial, const char** attributes)
{
  GradientDefinition g;
  g.radial = radial;
  if (const char* id = FindAttribute(attributes, "id"))
    g.id = id;
  g.href = ReferencedId(attributes);
  // The linear list is padded with a null at the fifth slot, so one loop over five slots serves
  // both kinds. Linear gradients skip the fifth slot, and coordinates stay indexed by position.
  static constexpr const char* kLinear[] = {"x1", "y1", "x2", "y2", nullptr};
  static constexpr const char* kRadial[] = {"cx", "cy", "r", "fx", "fy"};
  for (int i = 0; i < 5; ++i)
  {
    const char* name = radial ? kRadial[i] : kLinear[i];
    const char* text = name != nullptr ? FindAttribute(attributes, name) : nullptr;
    Length length;
    if (text != nullptr && ParseLength(text, length))
      g.coordinates[i] = length;
  }
  if (const char* text = FindAttribute(attributes, "gradientUnits"))
  {
    const std::string_view units = Trim(text);
    // Unknown values leave userSpace and, below, spread as they were in the definition.
    if (units == "userSpaceOnUse")
      g.userSpace = true;
    else if (units == "objectBoundingBox")
      g.userSpace = false;
  }
  if (const char* text = FindAttribute(attributes, "gradientTransform"))
  {
    Affine transform;
    if (ParseTransform(text, transform))
      g.transform = transform;
  }
  if (const char* text = FindAttribute(attributes, "spreadMethod"))
  {
    const std::string_view spread = Trim(text);
    if (spread == "pad")
      g.spread = NSVG_SPREAD_PAD;
    else if (spread == "reflect")
      g.spread = NSVG_SPREAD_REFLECT;
    else if (spread == "repeat")
      g.spread = NSVG_SPREAD_REPEAT;
  }
  gradients.Add(std::move(g));
}

void SvgDocumentParser::AddStop(const char** attributes, const Style& style)
{
  float offset = 0.0f;
  Length length;
  const char* text = FindAttribute(attributes, "offset");
  if (text != nullptr && ParseLength(text, length))
    offset = length.unit == LengthUnit::Percent ? length.value / 100.0f : length.value;
  const unsigned int alpha = static_cast<unsigned int>(
    std::lround(static_cast<float>(style.stopColour >> 24) * style.stopOpacity));
  gradients.AddStop((style.stopColour & 0x00FFFFFFu) | (alpha << 24), offset);
}

NSVGimage* SvgDocumentParser::Finish()
{
  // Gradients are resolved before placement. Finish is meant to run once per parse, after every
  // element has been read.
  builder.ResolveGradients(gradients, context);

  double w = width.value_or(0.0f);
  double h = height.value_or(0.0f);
  Affine placement;
  if (hasViewBox)
  {
    const double vw = viewBox[2];
    const double vh = viewBox[3];
    // A missing dimension follows the viewBox's aspect ratio.
    if (!width && !height)
    {
      w = vw;
      h = vh;
    }
    else if (!width)
      w = h * vw / vh;
    else if (!height)
      h = w * vh / vw;
    double sx = w / vw;
    double sy = h / vh;
    double tx = 0.0;
    double ty = 0.0;
    if (alignX >= 0)
    {
      // Meet takes the smaller scale and slice the larger. A 200×200 box showing a 100×50 viewBox
      // with xMidYMid meet gives a scale of 2, tx 0 and ty (200 − 100) × 0.5 × 1 = 50.
      sx = sy = slice ? std::max(sx, sy) : std::min(sx, sy);
      tx = (w - vw * sx) * 0.5 * alignX;
      ty = (h - vh * sy) * 0.5 * alignY;
    }
    placement = Affine::Translate(tx, ty) * Affine::Scale(sx, sy) *
                Affine::Translate(-viewBox[0], -viewBox[1]);
  }
  else if (!width || !height)
  {
    // Without a size or a viewBox, the drawing's extent from the origin.
    double bounds[4] = {};
    if (builder.UserBounds(bounds))
    {
      if (!width)
        w = std::max(0.0, bounds[2]);
      if (!height)
        h = std::max(0.0, bounds[3]);
    }
  }
  // Pixels are converted to the requested units last, so the placement and the output size both
  // come out in those units.
  const double unitScale = 1.0 / UnitNameToPixels(units, dpi);
  builder.Place(Affine::Scale(unitScale, unitScale) * placement);
  // Sizes are limited to stay within the float range.
  return builder.Release(static_cast<float>(std::min(w * unitScale, 1e30)),
                         static_cast<float>(std::min(h * unitScale, 1e30)));
}

} // namespace nsvg
