// The system version and VerifyVersionInfoW's comparisons.
#include <windows.h>

#include <mutex>

#include "win32_standin.h"

namespace {

struct Version {
  // The reported system version defaults to 10.0.19045 with no service pack.
  DWORD major = 10;
  DWORD minor = 0;
  DWORD build = 19045;
  WORD servicePackMajor = 0;
  WORD servicePackMinor = 0;
};

std::mutex gMutex;
Version gVersion;

// The condition stored for a type bit: three bits per field, in the order of the bits.
int ConditionOf(DWORDLONG mask, DWORD typeBit) {
  int index = 0;
  while (index < 32 && !((typeBit >> index) & 1)) ++index;
  return static_cast<int>((mask >> (3 * index)) & 7);
}

bool Holds(int condition, int comparison) {
  switch (condition) {
    case VER_EQUAL: return comparison == 0;
    case VER_GREATER: return comparison > 0;
    case VER_GREATER_EQUAL: return comparison >= 0;
    case VER_LESS: return comparison < 0;
    case VER_LESS_EQUAL: return comparison <= 0;
    // An unknown condition, including 0, never holds.
    default: return false;
  }
}

int Compare(DWORD system, DWORD wanted) { return system < wanted ? -1 : system > wanted ? 1 : 0; }

}  // namespace

ULONGLONG VerSetConditionMask(ULONGLONG ConditionMask, DWORD TypeMask, BYTE Condition) {
  // Only the low 8 type bits have a field; each set bit has its 3-bit field cleared and replaced
  // by the low 3 bits of Condition.
  for (int index = 0; index < 8; ++index) {
    if (!((TypeMask >> index) & 1)) continue;
    ConditionMask &= ~(ULONGLONG{7} << (3 * index));
    ConditionMask |= ULONGLONG{Condition & 7u} << (3 * index);
  }
  return ConditionMask;
}

BOOL VerifyVersionInfoW(LPOSVERSIONINFOEXW lpVersionInformation, DWORD dwTypeMask, DWORDLONG dwlConditionMask) {
  if (!lpVersionInformation || dwTypeMask == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Version system;
  {
    std::lock_guard lock(gMutex);
    // The version is copied under the lock so the comparisons run without holding it.
    system = gVersion;
  }
  const OSVERSIONINFOEXW& wanted = *lpVersionInformation;
  // Major, minor and service-pack numbers form one version, compared as a
  // whole under the condition of its most significant field asked for.
  const struct {
    DWORD bit;
    DWORD system;
    DWORD wanted;
  } parts[] = {{VER_MAJORVERSION, system.major, wanted.dwMajorVersion},
               {VER_MINORVERSION, system.minor, wanted.dwMinorVersion},
               {VER_SERVICEPACKMAJOR, system.servicePackMajor, wanted.wServicePackMajor},
               {VER_SERVICEPACKMINOR, system.servicePackMinor, wanted.wServicePackMinor}};
  int comparison = 0;
  int condition = 0;
  for (const auto& part : parts) {
    if (!(dwTypeMask & part.bit)) continue;
    // The condition comes from the first field asked for, the comparison from the first asked
    // field that differs.
    if (condition == 0) condition = ConditionOf(dwlConditionMask, part.bit);
    if (comparison == 0) comparison = Compare(part.system, part.wanted);
  }
  // Example: system 10.0 against 10.2 with major and minor asked: major is equal, minor gives -1,
  // so a greater-or-equal condition taken from major fails. No stored condition means the four
  // version fields match.
  bool matches = condition == 0 || Holds(condition, comparison);
  if (dwTypeMask & VER_BUILDNUMBER)
    matches = matches && Holds(ConditionOf(dwlConditionMask, VER_BUILDNUMBER), Compare(system.build, wanted.dwBuildNumber));
  if (dwTypeMask & VER_PLATFORMID)
    matches = matches && Holds(ConditionOf(dwlConditionMask, VER_PLATFORMID),
                               Compare(VER_PLATFORM_WIN32_NT, wanted.dwPlatformId));
  if (!matches) {
    SetLastError(ERROR_OLD_WIN_VERSION);
    return FALSE;
  }
  return TRUE;
}

namespace win32standin {

void SetWindowsVersion(DWORD major, DWORD minor, DWORD build, WORD servicePackMajor) {
  std::lock_guard lock(gMutex);
  // The service-pack minor number is always reset to 0.
  gVersion = Version{major, minor, build, servicePackMajor, 0};
}

}  // namespace win32standin
