#pragma once
// Appending to a file of lines (analytics.jsonl) so that it only ever holds whole lines: a write
// that fails part way (a full disk) is taken back, and a torn last line left by an earlier crash
// is ended before the next line, never joined to it.

#include <string>

namespace wx {

/// Appends `line` and a newline to the file, creating it. Returns whether the whole line is in the
/// file; when not, the file is as it was and `error` receives the reason.
bool AppendLine(const std::string& path, const std::string& line, std::string* error = nullptr);

}  // namespace wx
