#pragma once

#include <cstdint>

namespace varnook
{

// Scoped flush-to-zero and denormals-are-zero for the effect's audio,
// parameter and initialisation code: decaying values never turn denormal,
// which would slow the per-sample work down by orders of magnitude.
class DenormalGuard
{
public:
  // Saves the SSE control and status word and switches both modes on.
  DenormalGuard();
  // Restores the saved word unless Restore already did.
  ~DenormalGuard();
  DenormalGuard(const DenormalGuard&) = delete;
  DenormalGuard& operator=(const DenormalGuard&) = delete;

  // Loads the saved word back now.
  void Restore();

  // The bits that are ORed into the control word: flush-to-zero (0x8000) and denormals-are-zero (0x40).
  static constexpr uint32_t kFlushBits = 0x8040;

private:
  uint32_t mSaved;
  bool mActive = true;
};

} // namespace varnook
