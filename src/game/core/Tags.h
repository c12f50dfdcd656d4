#pragma once

#include "engine/core/Tags.h"

namespace wx::tags {

/// The game's object tags (the engine's, such as `kMainCamera`, come with the include). The
/// texts are the names scenes and tests know the objects by: keep them.
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kCollectableCandle = "CollectableCandle";
inline constexpr const char* kCollectedCandle = "CollectedCandle";
inline constexpr const char* kPlatform = "Platform";
inline constexpr const char* kFinish = "Finish";
inline constexpr const char* kCrusher = "Crusher";
inline constexpr const char* kRibbon = "Ribbon";
/// Anything pressable: a press on it does not start the run.
inline constexpr const char* kButton = "Button";

}  // namespace wx::tags
