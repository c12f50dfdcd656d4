#pragma once

namespace wx {

/// The build's version as replays carry it: a replay plays back only on the version that made it,
/// so this changes whenever play may change.
inline constexpr const char* kGameVersion = "0.9.0";

}  // namespace wx
