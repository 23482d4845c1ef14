// The AAX description values of Varnook.
#include "AAXDescriptionConfig.h"

namespace iplug
{
namespace
{

// Native and AudioSuite type ids, paired by index; DescribeConfig takes one of each per channel
// configuration.
constexpr AAX_CTypeID kNativeIds[] = {AAX_FourCC("TMN1"), AAX_FourCC("TMN2")};
constexpr AAX_CTypeID kAudioSuiteIds[] = {AAX_FourCC("TMA1"), AAX_FourCC("TMA2")};

} // namespace

const AAXDescriptionConfig& GetAAXDescriptionConfig()
{
  // Built once on first call and answered by reference for the rest of the process.
  static const AAXDescriptionConfig config{"Varnook\nVarn Ok\nVrnk", 2, kNativeIds, kAudioSuiteIds, 2,
                                           "audio.marlpit.aax.varnook", "Varnook Midi"};
  return config;
}

} // namespace iplug
