#pragma once

#include "AAX_IString.h"

#include <string>

// The library's text object: one byte string behind the host-facing string interface.
class AAX_CString : public AAX_IString
{
public:
  // An empty text.
  AAX_CString() = default;
  // A copy of a zero-terminated text (null gives an empty text).
  AAX_CString(const char* text);
  // A copy of another string.
  AAX_CString(const AAX_CString& other) = default;
  // A copy of any host-facing string's text.
  explicit AAX_CString(const AAX_IString& other);
  // Copies the other's text.
  AAX_CString& operator=(const AAX_CString& other);
  // Swaps the two texts.
  AAX_CString& operator=(AAX_CString&& other) noexcept;

  uint32_t Length() const override { return static_cast<uint32_t>(mText.size()); }
  uint32_t MaxLength() const override { return 0xFFFFFFFEu; }
  const char* Get() const override { return mText.c_str(); }
  void Set(const char* text) override { mText = text ? text : ""; }
  AAX_IString& operator=(const char* text) override;
  AAX_IString& operator=(const AAX_IString& other) override;

  // Empties the text.
  void Clear() { mText.clear(); }
  // True when the text is empty.
  bool Empty() const { return mText.empty(); }
  // Removes count characters from position (or all after it); a position past the end throws std::out_of_range.
  void Erase(uint32_t position, uint32_t count);
  // Sets out to at most length characters from position; a position past the end throws std::out_of_range.
  void SubString(uint32_t position, uint32_t length, AAX_IString* out) const;
  // Appends another string's text up to its first zero byte.
  AAX_CString& operator+=(const AAX_CString& other);
  // Appends a number in fixed-point notation with precision decimals, independent of the process locale.
  void AppendNumber(double number, int32_t precision);
  // Reads a number from the start of the text (leading white space skipped, the rest ignored); false and 0 when none.
  bool ToDouble(double* out) const;
  // The standard string itself.
  const std::string& StdString() const { return mText; }

  // Byte-wise equality.
  bool operator==(const AAX_CString& other) const { return mText == other.mText; }
  // Byte-wise inequality.
  bool operator!=(const AAX_CString& other) const { return mText != other.mText; }
  // Byte-wise order of the texts as unsigned bytes.
  bool operator<(const AAX_CString& other) const;
  // The character at a position below the length.
  char operator[](uint32_t position) const { return mText[position]; }

private:
  std::string mText;
};
