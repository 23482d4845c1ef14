#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkPathTypes.h"
#include "include/core/SkRRect.h"

#include <vector>

// A sequence of contours made of lines, quadratic and cubic Bezier segments (arcs become cubics).
class SkPath
{
public:
  // Segment kinds, each with the number of points it adds: move 1, line 1, quad 2, cubic 3, close 0.
  enum Verb : uint8_t
  {
    kMove_Verb,
    kLine_Verb,
    kQuad_Verb,
    kCubic_Verb,
    kClose_Verb,
  };

  // How addPath joins the added path.
  enum AddPathMode
  {
    kAppend_AddPathMode, // the added contours start anew
    kExtend_AddPathMode, // the first added contour continues the current one with a line
  };

  // An empty path with the winding fill rule.
  SkPath() = default;

  // The fill rule.
  SkPathFillType getFillType() const { return fFillType; }
  // Sets the fill rule.
  void setFillType(SkPathFillType ft) { fFillType = ft; }
  // Marks the path as rebuilt often (a hint; nothing is cached for any path here).
  SkPath& setIsVolatile(bool isVolatile)
  {
    fIsVolatile = isVolatile;
    return *this;
  }
  // The volatile hint.
  bool isVolatile() const { return fIsVolatile; }

  // Empties the path and forgets its storage (fill rule and volatile hint kept).
  SkPath& reset();
  // Empties the path, keeping its storage (fill rule and volatile hint kept).
  SkPath& rewind();
  // True when the path has no verbs.
  bool isEmpty() const { return fVerbs.empty(); }
  // Number of points.
  int countPoints() const { return int(fPoints.size()); }
  // Number of verbs.
  int countVerbs() const { return int(fVerbs.size()); }
  // Point at index (no check).
  SkPoint getPoint(int index) const { return fPoints[size_t(index)]; }
  // Writes the last point to lastPt (when not null) and answers true, or false for an empty path.
  bool getLastPt(SkPoint* lastPt) const;
  // The bounds of all points (control points included); empty for an empty path.
  SkRect getBounds() const;

  // Starts a contour at (x, y).
  SkPath& moveTo(SkScalar x, SkScalar y);
  // Starts a contour at p.
  SkPath& moveTo(SkPoint p) { return moveTo(p.fX, p.fY); }
  // Adds a line to (x, y); starts a contour at the last contour's start first when none is open.
  SkPath& lineTo(SkScalar x, SkScalar y);
  // Adds a line to p.
  SkPath& lineTo(SkPoint p) { return lineTo(p.fX, p.fY); }
  // Adds a quadratic Bezier segment.
  SkPath& quadTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2);
  // Adds a cubic Bezier segment.
  SkPath& cubicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar x3, SkScalar y3);
  // Closes the current contour (nothing when no contour is open).
  SkPath& close();

  // Adds an arc of the ellipse inscribed in oval, from startAngle over sweepAngle (degrees,
  // 0 along +x, positive clockwise on screen). When forceMoveTo is false and the path is not
  // empty, a line joins the current point to the arc's start; otherwise a contour starts there.
  // Sweeps of 360 degrees or more draw the whole ellipse.
  SkPath& arcTo(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle, bool forceMoveTo);
  // Adds an arc as a new contour; a sweep of 360 degrees or more adds the closed ellipse.
  SkPath& addArc(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle);
  // Adds a closed rectangle starting at its top-left corner.
  SkPath& addRect(const SkRect& rect, SkPathDirection dir = SkPathDirection::kCW);
  // Adds a closed ellipse inscribed in oval, starting at its right end.
  SkPath& addOval(const SkRect& oval, SkPathDirection dir = SkPathDirection::kCW);
  // Adds a closed circle (nothing for a radius that is not above 0).
  SkPath& addCircle(SkScalar x, SkScalar y, SkScalar radius, SkPathDirection dir = SkPathDirection::kCW);
  // Adds a closed rounded rectangle.
  SkPath& addRRect(const SkRRect& rrect, SkPathDirection dir = SkPathDirection::kCW);
  // Adds src's contours mapped through matrix.
  SkPath& addPath(const SkPath& src, const SkMatrix& matrix, AddPathMode mode = kAppend_AddPathMode);
  // Adds src's contours.
  SkPath& addPath(const SkPath& src, AddPathMode mode = kAppend_AddPathMode)
  {
    return addPath(src, SkMatrix::I(), mode);
  }
  // Writes this path mapped through matrix into dst (nothing when dst is null).
  void transform(const SkMatrix& matrix, SkPath* dst) const;
  // Maps every point through matrix.
  void transform(const SkMatrix& matrix) { transform(matrix, this); }
  // This path mapped through matrix.
  SkPath makeTransform(const SkMatrix& matrix) const;

  // The verbs in order.
  const std::vector<Verb>& verbs() const { return fVerbs; }
  // The points in order (each verb's points follow the previous verb's).
  const std::vector<SkPoint>& points() const { return fPoints; }

private:
  void injectMoveToIfNeeded();
  void appendArcSegments(const SkRect& oval, double startRad, double sweepRad);

  std::vector<Verb> fVerbs;
  std::vector<SkPoint> fPoints;
  // Index of the current contour's move point; -1 when no contour has been started.
  int fLastMoveIndex = -1;
  bool fContourOpen = false;
  SkPathFillType fFillType = SkPathFillType::kWinding;
  bool fIsVolatile = false;
};
