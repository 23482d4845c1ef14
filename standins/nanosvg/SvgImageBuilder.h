#pragma once

#include "SvgGradients.h"
#include "SvgPathBuilder.h"
#include "SvgStyle.h"
#include "SvgTransform.h"
#include "nanosvg.h"

#include <string_view>
#include <vector>

namespace nsvg {

// Builds the NSVGimage of a document: shapes in drawing order with their paints, gradients
// resolved once the document is complete, and finally everything placed in the viewport.
class ImageBuilder
{
public:
  ImageBuilder();
  ~ImageBuilder();
  ImageBuilder(const ImageBuilder&) = delete;
  ImageBuilder& operator=(const ImageBuilder&) = delete;

  // Appends a shape drawn with style from subpaths in the element's own user space; nothing when
  // there are no subpaths. Gradient paints wait for ResolveGradients.
  void AddShape(const Style& style, std::string_view id, std::vector<Subpath> subpaths);

  // Turns every gradient reference into a gradient, a colour or nothing.
  void ResolveGradients(const GradientStore& gradients, const LengthContext& context);

  // Bounds (min x, min y, max x, max y) of all shapes in document user space; false when there is
  // no shape.
  bool UserBounds(double (&bounds)[4]) const;

  // Maps every shape and gradient by placement (document user space -> result units; a scale and
  // a translation), computes the bounds, and drops paths that are not finite there.
  void Place(const Affine& placement);

  // Hands over the image with the given size (0 where not finite); the builder is done then.
  NSVGimage* Release(float width, float height);

private:
  // A paint whose gradient is resolved at the end of the document.
  struct PendingGradient
  {
    NSVGpaint* paint;      // the shape's fill or stroke
    PaintSpec spec;        // what the property asked for
    float opacity;         // fill- or stroke-opacity
    double localBounds[4]; // the shape's bounds in its own user space
    Affine transform;      // its user space -> document user space
  };

  // A resolved gradient waiting for its placement.
  struct PlacedPaint
  {
    NSVGpaint* paint; // holds the gradient
    Affine unitToUser; // the gradient's unit space -> document user space
  };

  void SetPaint(NSVGpaint& paint, const PaintSpec& spec, float opacity, unsigned int currentColour,
                const double (&localBounds)[4], const Affine& transform);

  NSVGimage* image;
  NSVGshape* last = nullptr;
  std::vector<PendingGradient> pending;
  std::vector<PlacedPaint> placed;
};

// Frees a shape with its paths and gradients.
void DeleteShape(NSVGshape* shape);

} // namespace nsvg
