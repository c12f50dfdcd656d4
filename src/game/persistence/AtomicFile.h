#pragma once

#include <functional>
#include <string>

namespace wx {

/// Replaces the file with the text so that a crash at any moment leaves either the old or the
/// new content: write "<path>.tmp" (made anew: whatever stood at that name is removed, never
/// written through), flush it to disk, rename it over the old file. `beforeRename`
/// (for tests) runs after the flush; returning false stops there, as a crash would. Returns
/// whether the new content is in place; `error` receives the reason when not.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string* error = nullptr,
                         const std::function<bool()>& beforeRename = {});

}  // namespace wx
