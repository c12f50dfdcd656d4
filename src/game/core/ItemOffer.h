#pragma once

#include "game/core/ItemTypes.h"

namespace wx {

/// A level-end offer: the item it unlocks and the range of level numbers that fill it.
struct ItemOffer {
    ItemTypes unlockType = ItemTypes::Glitter;
    bool isFree = false;  ///< carried with the row; nothing depends on it
    int unlockIndex = 0;  ///< index into the catalogue of unlockType
    int startLevel = 0;   ///< first level of the range (inclusive)
    int endLevel = 0;     ///< last level (inclusive); also the key a claim uses
};

}  // namespace wx
