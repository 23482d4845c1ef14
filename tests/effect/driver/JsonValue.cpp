/*
 * Parses JSON text into a JsonValue tree by recursive descent. Reader keeps a byte position into
 * the text and the last error message. ReadValue skips whitespace, looks at the next character and
 * hands off to the object, array, string, literal or number reader; containers call ReadValue
 * again with depth + 1. ReadDocument then requires that only whitespace follows the top value and
 * prefixes any error with the byte offset where reading stopped. ParseJson resets the output
 * before reading, and Find looks up object members afterwards.
 */
#include "JsonValue.h"

#include <cctype>
#include <charconv>

namespace varnook::driver
{
namespace
{

// A recursive-descent reader over the text.
class Reader
{
public:
  explicit Reader(std::string_view text)
    : mText(text)
  {
  }

  bool ReadDocument(JsonValue& out, std::string& error)
  {
    if (!ReadValue(out, 0))
    {
      // The offset is mPos at the point of failure, so an error inside a nested value points into
      // that value rather than at the start of the document.
      error = mError + " at byte " + std::to_string(mPos);
      return false;
    }
    SkipSpace();
    // Rejects trailing content, so the text "1 2" fails at byte 2.
    if (mPos != mText.size())
    {
      error = "text after the value at byte " + std::to_string(mPos);
      return false;
    }
    return true;
  }

private:
  // The top value is read at depth 0, so 65 levels of nesting are accepted and a value at depth 65
  // fails.
  static constexpr int kMaxDepth = 64;

  bool Fail(const char* message)
  {
    mError = message;
    return false;
  }

  void SkipSpace()
  {
    while (mPos < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPos])))
      ++mPos;
  }

  // Whitespace is consumed even when the character does not match, so callers that retry can
  // assume it is gone.
  bool Take(char c)
  {
    SkipSpace();
    if (mPos < mText.size() && mText[mPos] == c)
    {
      ++mPos;
      return true;
    }
    return false;
  }

  // Matches literally at the current position without skipping whitespace; ReadValue has already
  // skipped it.
  bool TakeWord(std::string_view word)
  {
    if (mText.substr(mPos, word.size()) != word)
      return false;
    mPos += word.size();
    return true;
  }

  bool ReadValue(JsonValue& out, int depth)
  {
    if (depth > kMaxDepth)
      return Fail("nesting too deep");
    SkipSpace();
    if (mPos >= mText.size())
      return Fail("value expected");
    const char c = mText[mPos];
    if (c == '{')
      return ReadObject(out, depth);
    if (c == '[')
      return ReadArray(out, depth);
    if (c == '"')
    {
      out.kind = JsonValue::Kind::kString;
      return ReadString(out.text);
    }
    if (TakeWord("true") || TakeWord("false"))
    {
      out.kind = JsonValue::Kind::kBool;
      // c was read before TakeWord advanced, so a leading 't' can only mean true.
      out.boolean = c == 't';
      return true;
    }
    if (TakeWord("null"))
    {
      out.kind = JsonValue::Kind::kNull;
      return true;
    }
    return ReadNumber(out);
  }

  bool ReadNumber(JsonValue& out)
  {
    const char* begin = mText.data() + mPos;
    const char* end = mText.data() + mText.size();
    // std::from_chars ignores the locale; a range error or zero characters consumed both report
    // "number expected".
    const auto [next, ec] = std::from_chars(begin, end, out.number);
    if (ec != std::errc() || next == begin)
      return Fail("number expected");
    out.kind = JsonValue::Kind::kNumber;
    mPos += static_cast<size_t>(next - begin);
    return true;
  }

  bool ReadString(std::string& out)
  {
    // Steps over the opening quote, which the caller has already seen.
    ++mPos;
    while (mPos < mText.size())
    {
      const char c = mText[mPos++];
      if (c == '"')
        return true;
      if (c != '\\')
      {
        out.push_back(c);
        continue;
      }
      // A backslash as the last byte leaves the loop and reports an unterminated string.
      if (mPos >= mText.size())
        break;
      const char escaped = mText[mPos++];
      // Maps n, t, r, b and f to control characters; any other escaped character, including a
      // quote, backslash or slash, is kept as written.
      switch (escaped)
      {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case 'b':
        out.push_back('\b');
        break;
      case 'f':
        out.push_back('\f');
        break;
      case 'u':
        return Fail("\\u escapes are not supported");
      default:
        out.push_back(escaped);
      }
    }
    return Fail("unterminated string");
  }

  bool ReadArray(JsonValue& out, int depth)
  {
    ++mPos;
    out.kind = JsonValue::Kind::kArray;
    if (Take(']'))
      return true;
    do
    {
      // The item is appended first so the recursive read fills it in place; if it fails, the whole
      // parse fails.
      out.items.emplace_back();
      if (!ReadValue(out.items.back(), depth + 1))
        return false;
    } while (Take(','));
    // "[1,]" fails inside ReadValue, because after the comma ']' is read as a number and gives
    // "number expected".
    return Take(']') || Fail("',' or ']' expected");
  }

  bool ReadObject(JsonValue& out, int depth)
  {
    ++mPos;
    out.kind = JsonValue::Kind::kObject;
    if (Take('}'))
      return true;
    do
    {
      SkipSpace();
      std::string key;
      if (mPos >= mText.size() || mText[mPos] != '"' || !ReadString(key))
        return Fail("member name expected");
      if (!Take(':'))
        return Fail("':' expected");
      // members is a std::map, so keys end up sorted rather than in text order.
      if (!ReadValue(out.members[key], depth + 1))
        return false;
    } while (Take(','));
    return Take('}') || Fail("',' or '}' expected");
  }

  std::string_view mText;
  size_t mPos = 0;
  std::string mError;
};

} // namespace

// Returns null for any value that is not an object, so callers can chain lookups without checking
// the kind first.
const JsonValue* JsonValue::Find(const std::string& key) const
{
  if (kind != Kind::kObject)
    return nullptr;
  const auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

bool ParseJson(std::string_view text, JsonValue& out, std::string& error)
{
  // The reset clears anything left in out from an earlier parse.
  out = JsonValue();
  return Reader(text).ReadDocument(out, error);
}

} // namespace varnook::driver
