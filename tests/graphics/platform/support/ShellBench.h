#pragma once

// The window bench with the stand-in's dialogs, clipboard, shell and drag and
// drop reset before and after, and a temporary folder for file choosers.

#include "WindowBench.h"

#include <filesystem>
#include <string>

namespace iplug::igraphics::test
{

// Resets the modal scripts, the clipboard, the shell and global memory failures.
void ResetShellState();

// A fresh folder under the system's temporary folder, removed at the end.
class TempFolder
{
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The Windows form (backslashes) of a path in the folder; "" gives the folder with its separator.
  std::u16string Win(const std::string& name = "") const;
  // The UTF-8 form of Win.
  std::string Utf8(const std::string& name = "") const;
  // Creates an empty file in the folder.
  void Touch(const std::string& name) const;

private:
  std::filesystem::path mPath;
};

// A window bench whose shell state is reset around it.
class ShellBench : public WindowBench
{
public:
  // Resets the shell state before the bench is used.
  ShellBench() { ResetShellState(); }
  // Resets it again for the next test.
  ~ShellBench() { ResetShellState(); }
};

} // namespace iplug::igraphics::test
