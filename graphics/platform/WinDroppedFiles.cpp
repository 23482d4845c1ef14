#include "WinDroppedFiles.h"

#include "TextConversion.h"

namespace iplug::igraphics
{

namespace
{

constexpr UINT kAllFiles = 0xFFFFFFFF;
// A dropped file name is read into 1025 units and converted into 1025 bytes, both terminated.
constexpr int32_t kNameUnits = 1025;
constexpr int32_t kNameBytes = 1024;

} // namespace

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
  const UINT count = DragQueryFileW(drop, kAllFiles, nullptr, 0);
  std::vector<HeapString> paths(count);
  for (UINT i = 0; i < count; i++)
  {
    char16_t name[kNameUnits] = {};
    DragQueryFileW(drop, i, name, kNameUnits);
    Utf16FieldToUtf8(paths[i], name, kNameUnits, kNameBytes);
  }
  POINT point{};
  DragQueryPoint(drop, &point);
  const float scale = graphics.GetBackingScale();
  DeliverDroppedPaths(graphics, paths, static_cast<float>(point.x) / scale, static_cast<float>(point.y) / scale);
  DragFinish(drop);
}

} // namespace iplug::igraphics
