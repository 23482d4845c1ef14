/*
 * Provides the C entry points: nsvgParse runs the parser and turns any exception into a null
 * result, and nsvgDelete frees each shape through DeleteShape before the image itself.
 */
#include "nanosvg.h"

#include "SvgDocumentParser.h"
#include "SvgImageBuilder.h"

NSVGimage* nsvgParse(char* input, const char* units, float dpi)
{
  if (input == nullptr)
    return nullptr;
  try
  {
    nsvg::SvgDocumentParser parser(units, dpi);
    return parser.Parse(input);
  }
  catch (...)
  {
    return nullptr;
  }
}

void nsvgDelete(NSVGimage* image)
{
  if (image == nullptr)
    return;
  NSVGshape* shape = image->shapes;
  while (shape != nullptr)
  {
    // The next link is read before the shape is freed.
    NSVGshape* next = shape->next;
    nsvg::DeleteShape(shape);
    shape = next;
  }
  delete image;
}
