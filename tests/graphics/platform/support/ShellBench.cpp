#include "ShellBench.h"

#include <algorithm>
#include <fstream>

#include <stdlib.h>

namespace iplug::igraphics::test
{

void ResetShellState()
{
  win32standin::ResetDialogs();
  win32standin::ResetClipboard();
  win32standin::ResetShell();
  win32standin::ResetDragDrop();
  win32standin::SetGlobalAllocFails(false);
}

TempFolder::TempFolder()
{
  std::string pattern = (std::filesystem::temp_directory_path() / "varnook-shell-XXXXXX").string();
  // mkdtemp fills in the X's in place; on failure mPath stays empty.
  if (mkdtemp(pattern.data()))
    mPath = pattern;
}

TempFolder::~TempFolder()
{
  std::error_code ignored;
  // The error code overload keeps the destructor from throwing.
  std::filesystem::remove_all(mPath, ignored);
}

std::string TempFolder::Utf8(const std::string& name) const
{
  std::string path = (mPath / name).string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::u16string TempFolder::Win(const std::string& name) const
{
  const std::string path = Utf8(name);
  // Each byte becomes one UTF-16 unit.
  return std::u16string(path.begin(), path.end());
}

void TempFolder::Touch(const std::string& name) const { std::ofstream(mPath / name) << "x"; }

} // namespace iplug::igraphics::test
