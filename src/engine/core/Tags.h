#pragma once

namespace wx::tags {

/// Tags the engine itself reads. Their texts are names the scenes are built with: keep them.
inline constexpr const char* kUntagged = "Untagged";
inline constexpr const char* kMainCamera = "MainCamera";

}  // namespace wx::tags
