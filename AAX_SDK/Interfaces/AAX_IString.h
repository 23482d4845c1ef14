#pragma once

#include <cstdint>

// A text that crosses between host and plug-in in either direction; the order of
// its operations is fixed because both sides call them.
class AAX_IString
{
public:
  virtual ~AAX_IString() = default;
  // The text's length in bytes.
  virtual uint32_t Length() const = 0;
  // The largest length the object accepts.
  virtual uint32_t MaxLength() const = 0;
  // The zero-terminated text, valid until the next change.
  virtual const char* Get() const = 0;
  // Replaces the text (null counts as empty).
  virtual void Set(const char* text) = 0;
  // Replaces the text (null counts as empty).
  virtual AAX_IString& operator=(const char* text) = 0;
  // Replaces the text by another string's.
  virtual AAX_IString& operator=(const AAX_IString& other) = 0;

protected:
  AAX_IString() = default;
  AAX_IString(const AAX_IString&) = default;
};
