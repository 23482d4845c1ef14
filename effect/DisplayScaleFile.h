#pragma once

#include <string>

namespace varnook
{

// The per-user file that remembers the editor's display scale between
// sessions, shared by both deliverables: one line "%.4f\n" in
// "<roaming app data>\Marlpit Audio\Preferences\<key>-display-scale.txt".
// Paths are built with backslashes between folders; this platform turns them
// into its own separators when it touches the file system.

// The smallest display scale the editor takes.
inline constexpr float kMinDisplayScale = 0.5f;
// The largest display scale the editor takes.
inline constexpr float kMaxDisplayScale = 4.0f;

// The preference folder under the user's roaming application-data folder (as
// the shell gives it), ending in a backslash, or empty when the shell gives none.
std::string PreferencesFolder();
// The file path for a key (characters not allowed in file names become
// underscores), or empty for an empty key or without a preference folder.
std::string DisplayScalePrefPath(const char* key);
// Reads the scale: true when the first line holds a finite number above 0,
// optionally surrounded by white space. Independent of the process locale.
bool ReadDisplayScale(const char* key, float& scale);
// Writes the scale (finite, above 0) through a temporary file in the same
// folder renamed over the old one, so that readers and other writers only ever
// see a whole file. Independent of the process locale. True when written.
bool WriteDisplayScale(const char* key, float scale);
// A scale limited to 0.5 to 4; a value that is not a number gives 1.
float LimitDisplayScale(float scale);

} // namespace varnook
