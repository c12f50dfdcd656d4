#pragma once

#include <string>

namespace wx {

/// A glitter item; its sprite's texture goes to every glitter station.
struct GlitterItem {
    bool unlocked = false;      ///< run-time: rebuilt from the save at level start
    int levelLimit = 0;         ///< end level of the offer that unlocks it
    std::string glitterSprite;  ///< texture id
    std::string fillImage;      ///< picture id
    int price = 0;              ///< coins the shop sells it for; 0: not for coins
};

}  // namespace wx
