#pragma once

#include "AAX.h"

namespace iplug
{

// What the AAX description tells the host beyond the plug-in's configuration: the
// names (longest first), the category, one pair of type ids per channel
// configuration, the effect id and the MIDI node name.
struct AAXDescriptionConfig
{
  const char* names;             // newline-separated names, longest first
  uint32_t category;             // the host's category value
  const AAX_CTypeID* nativeIds;  // type id for property 13, one per channel configuration
  const AAX_CTypeID* audioSuiteIds; // type id for property 14, one per channel configuration
  int32_t typeIdCount;           // entries in each table
  const char* effectId;          // reverse-domain effect id
  const char* midiNodeName;      // name of the input and output MIDI nodes
};

// The AAX description values of the plug-in this module is built for.
const AAXDescriptionConfig& GetAAXDescriptionConfig();

} // namespace iplug
