#pragma once
// The pictures behind a level by the ids level files name ("sky", "dusk", "night"): a gradient
// from the level's fog colour at the horizon up to the id's own colour overhead, so the far
// track melts into the sky.

#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace wx {

/// True when `id` names a background.
bool IsLevelBackground(const std::string& id);
/// The background `id` over a horizon of `fogColor`; nullptr for an unknown id.
std::shared_ptr<Texture> LevelBackground(const std::string& id, const glm::vec4& fogColor);

}  // namespace wx
