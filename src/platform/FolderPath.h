#pragma once

#include <string>

namespace wx {

/// Whether `path` names a file inside `folder` by plain steps: it starts with the folder and a
/// slash, and no step after that is empty, "." or "..". Paths from outside (the browser's stored
/// copies) are checked so before anything is written there.
bool IsPlainPathInside(const std::string& folder, const std::string& path);

}  // namespace wx
