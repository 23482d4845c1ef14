#pragma once

// The SVG model the graphics layer draws: an image of shapes, each a list of paths made of cubic
// Bezier segments with a fill paint, a stroke paint and the stroke settings. Coordinates are in
// the units asked of nsvgParse, the viewBox already applied; colours are packed 0xAABBGGRR.

// Kind of a paint.
enum NSVGpaintType
{
  NSVG_PAINT_NONE = 0,            // nothing is painted
  NSVG_PAINT_COLOR = 1,           // a solid colour
  NSVG_PAINT_LINEAR_GRADIENT = 2, // a linear gradient
  NSVG_PAINT_RADIAL_GRADIENT = 3  // a radial gradient
};

// How a gradient continues beyond its first and last stop.
enum NSVGspreadType
{
  NSVG_SPREAD_PAD = 0,     // the end colours extend
  NSVG_SPREAD_REFLECT = 1, // the gradient mirrors back and forth
  NSVG_SPREAD_REPEAT = 2   // the gradient starts over
};

// Corner shape of a stroke.
enum NSVGlineJoin
{
  NSVG_JOIN_MITER = 0, // sharp, limited by the miter limit
  NSVG_JOIN_ROUND = 1, // rounded
  NSVG_JOIN_BEVEL = 2  // cut off
};

// End shape of a stroke.
enum NSVGlineCap
{
  NSVG_CAP_BUTT = 0,  // ends at the end point
  NSVG_CAP_ROUND = 1, // a half disc beyond the end point
  NSVG_CAP_SQUARE = 2 // a half square beyond the end point
};

// Which areas of a self-intersecting outline a fill covers.
enum NSVGfillRule
{
  NSVG_FILLRULE_NONZERO = 0, // non-zero winding number
  NSVG_FILLRULE_EVENODD = 1  // odd crossing count
};

// Shape flags.
enum NSVGflags
{
  NSVG_FLAGS_VISIBLE = 0x01 // the shape is drawn
};

// One colour stop of a gradient.
struct NSVGgradientStop
{
  unsigned int color; // 0xAABBGGRR, alpha = stop-opacity
  float offset;       // 0 to 1, never below the previous stop's offset
};

// A resolved gradient. xform maps image coordinates into the gradient's unit space
// (x' = xform[0] x + xform[2] y + xform[4], y' = xform[1] x + xform[3] y + xform[5]), where a
// linear gradient runs from (0, 0) at offset 0 to (0, 1) at offset 1 and a radial gradient has
// its centre at (0, 0) and radius 1.
struct NSVGgradient
{
  float xform[6];          // image coordinates -> unit space: xx, yx, xy, yy, tx, ty
  char spread;             // NSVGspreadType
  float fx, fy;            // radial focal point in unit space ((0, 0) = the centre); 0 for linear
  int nstops;              // number of stops, 2 or more
  NSVGgradientStop* stops; // the stops, in offset order
};

// A fill or stroke paint.
struct NSVGpaint
{
  signed char type; // NSVGpaintType
  union
  {
    unsigned int color;     // NSVG_PAINT_COLOR: 0xAABBGGRR, alpha = fill- or stroke-opacity
    NSVGgradient* gradient; // the gradient kinds: owned by the shape
  };
};

// One subpath: a start point followed by three points (control 1, control 2, end) per cubic.
struct NSVGpath
{
  float* pts;       // x, y pairs: 1 + 3k points
  int npts;         // number of points (not floats)
  char closed;      // 1 when the subpath ends with a close
  float bounds[4];  // tight bounds of the curve: min x, min y, max x, max y
  NSVGpath* next;   // next subpath of the shape, or null
};

// One drawn element.
struct NSVGshape
{
  char id[64];                // the element's id, cut to 63 bytes
  NSVGpaint fill;             // fill paint
  NSVGpaint stroke;           // stroke paint (none when the stroke width is 0)
  float opacity;              // product of the element's and its groups' opacity, 0 to 1
  float strokeWidth;          // stroke width in image units
  float strokeDashOffset;     // dash phase in image units
  float strokeDashArray[8];   // dash and gap lengths in image units
  char strokeDashCount;       // entries in use, 0 = solid
  char strokeLineJoin;        // NSVGlineJoin
  char strokeLineCap;         // NSVGlineCap
  float miterLimit;           // miter limit, 1 or more
  char fillRule;              // NSVGfillRule
  unsigned char flags;        // NSVGflags
  float bounds[4];            // union of the paths' bounds
  NSVGpath* paths;            // first subpath
  NSVGshape* next;            // next shape in drawing order, or null
};

// A parsed document.
struct NSVGimage
{
  float width;       // document width in the requested units, finite
  float height;      // document height in the requested units, finite
  NSVGshape* shapes; // first shape in drawing order, or null
};

// Parses NUL-terminated SVG text. units names the unit of the result's coordinates ("px", "pt",
// "pc", "mm", "cm", "in"; anything else is px) and dpi the pixels per inch that physical units
// convert with (96 when not positive and finite). Answers null when the text is not well-formed
// XML with an <svg> root. The text is not modified. Free the result with nsvgDelete.
NSVGimage* nsvgParse(char* input, const char* units, float dpi);

// Frees an image from nsvgParse with its shapes, paths and gradients; null is ignored.
void nsvgDelete(NSVGimage* image);
