#pragma once

namespace iplug
{

// The framework's trace hook: trace points pass their function name, line and a
// printf format with arguments. It produces no output in either deliverable and
// nothing may depend on it; the attribute keeps the formats checked.
inline void TraceLine(const char* /*function*/, int /*line*/, const char* /*format*/, ...) __attribute__((format(printf, 3, 4)));
inline void TraceLine(const char*, int, const char*, ...) {}

} // namespace iplug
