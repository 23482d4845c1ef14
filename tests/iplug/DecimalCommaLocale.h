#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

// Switches the process to a locale whose decimal separator is a comma for the
// lifetime of the object and restores the previous locale afterwards. The
// build generates such a locale for the tests when the system can
// (VARNOOK_TEST_LOCPATH); otherwise an installed one is used when present.
class DecimalCommaLocale
{
public:
  DecimalCommaLocale()
  {
#ifdef VARNOOK_TEST_LOCPATH
    setenv("LOCPATH", VARNOOK_TEST_LOCPATH, 1);
#endif
    const char* previous = std::setlocale(LC_ALL, nullptr);
    mPrevious = previous ? previous : "C";
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"})
      if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',')
      {
        mActive = true;
        break;
      }
  }
  ~DecimalCommaLocale() { std::setlocale(LC_ALL, mPrevious.c_str()); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  // True when a decimal-comma locale is in force.
  bool Active() const { return mActive; }

private:
  std::string mPrevious;
  bool mActive = false;
};
