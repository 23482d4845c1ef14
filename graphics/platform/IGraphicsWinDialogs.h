#pragma once

// The dialog, clipboard and shell half of IGraphicsWin. Included by IGraphicsWin.h.

namespace iplug::igraphics
{

template <class Backend>
int IGraphicsWin<Backend>::ShowMessageBox(const char*, const char*, int, std::function<void(int)> completion)
{
  this->ReleaseMouseCapture();
  if (completion)
    completion(2);
  return 2;
}

template <class Backend>
void IGraphicsWin<Backend>::PromptForFile(HeapString& fileName, HeapString& path, int, const char*,
                                          std::function<void(const HeapString&, const HeapString&)> completion)
{
  fileName.Set("");
  if (mWindow && completion)
    completion(fileName, path);
  this->ReleaseMouseCapture();
}

template <class Backend>
void IGraphicsWin<Backend>::PromptForDirectory(HeapString& dir,
                                               std::function<void(const HeapString&, const HeapString&)> completion)
{
  dir.Set("");
  if (completion)
    completion(HeapString(), dir);
  this->ReleaseMouseCapture();
}

template <class Backend>
bool IGraphicsWin<Backend>::PromptForColour(Colour&, const char*, std::function<void(const Colour&)>)
{
  this->ReleaseMouseCapture();
  return false;
}

template <class Backend>
bool IGraphicsWin<Backend>::OpenURL(const char*, const char*, const char*, const char*)
{
  return false;
}

template <class Backend>
bool IGraphicsWin<Backend>::ReadClipboardText(HeapString& text)
{
  text.Set("");
  return false;
}

template <class Backend>
bool IGraphicsWin<Backend>::WriteClipboardText(const char*)
{
  return false;
}

} // namespace iplug::igraphics
