#pragma once

// The text-entry and popup-menu half of IGraphicsWin. Included by IGraphicsWin.h.

namespace iplug::igraphics
{

template <class Backend>
void IGraphicsWin<Backend>::CreateTextEntryWindow(int, const TextStyle&, const Rect&, int, const char*)
{
}

template <class Backend>
void IGraphicsWin<Backend>::CancelTextEntry()
{
}

template <class Backend>
IPopupMenu* IGraphicsWin<Backend>::ShowPopupMenu(IPopupMenu&, const Rect&, bool&)
{
  return nullptr;
}

} // namespace iplug::igraphics
