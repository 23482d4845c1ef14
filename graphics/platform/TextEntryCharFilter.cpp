/*
 * Filters typed characters by the type of the parameter being edited.
 */
#include "TextEntryCharFilter.h"

namespace iplug::igraphics
{

bool TextEntryAcceptsChar(const IParam* param, char16_t c)
{
  if (c == u'\b')
    return true;
  const ParamType type = param ? param->Type() : kTypeNone;
  if (type == kTypeNone)
    return c != u'\r' && c != u'\n';
  const bool numeric = (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
  // So "-1.5" is kept whole for a double, but an int parameter drops its '.'.
  return numeric || (type == kTypeDouble && c == u'.');
}

} // namespace iplug::igraphics
