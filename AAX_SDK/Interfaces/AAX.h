#pragma once

#include <cstdint>

// A result of the AAX library: 0 success, negative named errors.
using AAX_Result = int32_t;
// A four-character code; the first character is the most significant byte.
using AAX_CTypeID = uint32_t;
// A field index of the render record.
using AAX_CFieldIndex = int32_t;
// A property id of a property map.
using AAX_EProperty = int32_t;
// A property value of a property map.
using AAX_CPropertyValue = int32_t;
// A parameter id text.
using AAX_CParamID = const char*;
// A pointer-sized property value.
using AAX_CPointerPropertyValue = const void*;

// The four-character code of a text such as "elck".
constexpr AAX_CTypeID AAX_FourCC(const char (&text)[5])
{
  return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}

// Size of a parameter id buffer, the terminator included.
inline constexpr int32_t eParameterDefaultMaxIdentifierSize = 32;

// Four-character codes that cross between host and plug-in.
// Notifications the host sends: rendering offline starts, rendering offline ends, the
// track's name (data: an AAX string), the preview state (data: a 32-bit flag).
inline constexpr AAX_CTypeID kAAX_Notification_OfflineOn = AAX_FourCC("AXof");
inline constexpr AAX_CTypeID kAAX_Notification_OfflineOff = AAX_FourCC("AXox");
inline constexpr AAX_CTypeID kAAX_Notification_TrackName = AAX_FourCC("AXtn");
inline constexpr AAX_CTypeID kAAX_Notification_PreviewState = AAX_FourCC("ASPv");
// Notification the plug-in sends: a parameter's name changed (data: its id text).
inline constexpr AAX_CTypeID kAAX_Notification_ParameterNameChanged = AAX_FourCC("AXpn");
// Id of the effect-parameters base's default state chunk ("Complete Controls State").
inline constexpr AAX_CTypeID kAAX_Chunk_ControlsState = AAX_FourCC("elck");
