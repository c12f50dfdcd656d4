/*
 * Looks a level's background id up in a small table and paints the matching gradient, so adding a
 * table entry is enough to make a new id valid for both functions.
 */
#include "game/ui/LevelBackgrounds.h"

#include "engine/render/ProceduralTextures.h"
#include "game/ui/UiBuild.h"

#include <array>
#include <utility>

namespace wx {

namespace {

// Each background's colour overhead (gold: the bonus rounds').
constexpr std::array<std::pair<const char*, int>, 4> kBackgrounds{{
    {"sky", 0x7cc6ff},
    {"dusk", 0xa98bff},
    {"night", 0x1f2a5c},
    {"gold", 0xffb020},
}};

const std::pair<const char*, int>* Find(const std::string& id) {
    for (const auto& b : kBackgrounds)
        if (id == b.first) return &b;
    return nullptr;
}

}  // namespace

bool IsLevelBackground(const std::string& id) {
    return Find(id) != nullptr;
}

std::shared_ptr<Texture> LevelBackground(const std::string& id, const glm::vec4& fogColor) {
    const auto* b = Find(id);
    if (!b) return nullptr;
    // Four pixels of width suffice because the colour changes only with height.
    return ProceduralTextures::VerticalGradient(4, 256, fogColor, Rgb(b->second));
}

}  // namespace wx
