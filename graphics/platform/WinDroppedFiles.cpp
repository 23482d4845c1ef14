/*
 * Turns a shell drop into UTF-8 paths and hands them to IGraphics at the drop point in editor
 * units. DeliverDroppedFiles reads the paths and the point before DragFinish frees the drop.
 */
#include "WinDroppedFiles.h"

#include "TextConversion.h"

namespace iplug::igraphics
{

namespace
{

constexpr UINT kAllFiles = 0xFFFFFFFF;

} // namespace

std::vector<HeapString> ReadDroppedPaths(HDROP drop)
{
  std::vector<HeapString> paths;
  // Index 0xFFFFFFFF asks DragQueryFileW for the number of files.
  const UINT count = DragQueryFileW(drop, kAllFiles, nullptr, 0);
  std::vector<char16_t> name;
  for (UINT i = 0; i < count; i++)
  {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    if (length == 0)
      continue;
    // DragQueryFileW's length leaves out the terminator, so one more unit is allocated and passed.
    name.assign(static_cast<size_t>(length) + 1, 0);
    if (DragQueryFileW(drop, i, name.data(), length + 1) == 0)
      continue;
    Utf16ToUtf8String(paths.emplace_back(), name.data());
  }
  return paths;
}

void DeliverDroppedPaths(IGraphics& graphics, const std::vector<HeapString>& paths, float x, float y)
{
  if (paths.size() == 1)
  {
    graphics.OnDrop(paths.front().Get(), x, y);
    return;
  }
  if (paths.empty())
    return;
  std::vector<const char*> texts;
  texts.reserve(paths.size());
  for (const HeapString& path : paths)
    texts.push_back(path.Get());
  graphics.OnDropMultiple(texts, x, y);
}

void DeliverDroppedFiles(IGraphics& graphics, HDROP drop)
{
  const std::vector<HeapString> paths = ReadDroppedPaths(drop);
  POINT point{};
  DragQueryPoint(drop, &point);
  const float scale = graphics.GetBackingScale();
  // At backing scale 2 a drop at pixel (200, 100) lands at (100, 50).
  DeliverDroppedPaths(graphics, paths, static_cast<float>(point.x) / scale, static_cast<float>(point.y) / scale);
  DragFinish(drop);
}

} // namespace iplug::igraphics
