#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnook::driver
{

// A parsed JSON value: null, boolean, number, string, array or object.
// Numbers are read with std::from_chars, so they round-trip exactly and do
// not depend on the process locale.
struct JsonValue
{
  // The kind of value.
  enum class Kind
  {
    kNull,
    kBool,
    kNumber,
    kString,
    kArray,
    kObject
  };

  Kind kind = Kind::kNull;                       // what the value is
  bool boolean = false;                          // a boolean's value
  double number = 0.0;                           // a number's value
  std::string text;                              // a string's value
  std::vector<JsonValue> items;                  // an array's items
  std::map<std::string, JsonValue> members;      // an object's members

  // The member with the key, or null when this is no object or lacks it.
  const JsonValue* Find(const std::string& key) const;
};

// Parses a whole JSON text; false (with a message in error) when it is malformed.
bool ParseJson(std::string_view text, JsonValue& out, std::string& error);

} // namespace varnook::driver
