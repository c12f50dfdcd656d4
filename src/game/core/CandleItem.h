#pragma once

#include <string>

namespace wx {

/// A candle shape item; meshes and pictures are ids of procedural assets.
struct CandleItem {
    bool unlocked = false;      ///< run-time: rebuilt from the save at level start
    int levelLimit = 0;         ///< end level of the offer that unlocks it
    std::string candleMesh;     ///< mesh id given to every candle
    std::string fillImage;      ///< picture id (shop icon, offer picture)
    std::string unfilledImage;  ///< picture id behind the unfilled part of the offer
    int price = 0;              ///< coins the shop sells it for; 0: not for coins
};

}  // namespace wx
