// The list of the classes the system provides: user32's EDIT and comctl32's tooltip.
#include <windows.h>

#include <commctrl.h>

#include <array>

#include "SystemClasses.h"

namespace win32standin::detail {

namespace {

constexpr std::array<SystemClass, 2> kSystemClasses{
    {{WC_EDITW, EditProc, "user32.dll"}, {TOOLTIPS_CLASSW, TooltipProc, "comctl32.dll"}}};

}  // namespace

std::span<const SystemClass> SystemClasses() { return kSystemClasses; }

}  // namespace win32standin::detail
