#pragma once
// The shop: a candle tab and a glitter tab, each a grid of item buttons in catalogue order, and a
// preview of the chosen item of the open tab. An item shows once the player has passed its level
// limit; owned items are chosen with a press, the others bought with coins when the balance reaches
// their price, else claimed through a rewarded video (only when the claim would unlock them;
// otherwise they stay locked). An item whose offer is still to come is won from that offer. Each
// caption says which way a locked item is won. It keeps no state: every rebuild reads the
// catalogue, the owned flags, the coins and the choices afresh.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace wx {

/// Whether the shop sells a look for coins now: its offer is over (coins never buy what the win
/// screen is about to hand out), it is not owned, it has a price and the coins reach it.
template <class Item>
bool SellsForCoins(const Item& item, int level, int coins) {
    return item.levelLimit < level && !item.unlocked && item.price > 0 && coins >= item.price;
}

class SceneObject;
class UiButton;
class UiImage;
class UiText;
struct GameSettings;
struct UiLinks;

class ShopUIController : public Component {
public:
    using Sprite = std::shared_ptr<Texture>;

    // Set with the scene. The tabs, buttons and preview are the shop's own, built with it; the links
    // are the canvas's UI manager's, gone only with the canvas the shop is part of.
    SceneObject* glitterTab = nullptr;
    SceneObject* candleTab = nullptr;  ///< the active one of the two decides the preview
    /// One per item, in catalogue order; each has its frame image and, as its first child, the icon.
    std::vector<UiButton*> candleButtons;
    std::vector<UiButton*> glitterButtons;
    /// Under each button, in the same order: the price, the video, or the level of its offer.
    std::vector<UiText*> candleCaptions;
    std::vector<UiText*> glitterCaptions;
    const UiLinks* itemManager = nullptr;  ///< current indices and choices
    GameSettings* gameSettings = nullptr;
    Sprite unlockedSprite, lockedSprite, selectedSprite, adLockedSprite;
    const UiLinks* sessionManager = nullptr;  ///< the current level and the rewarded claim
    UiImage* previewImage = nullptr;

    void RefreshUI();
    void SwitchToCandleTab();
    void SwitchToGlitterTab();
    /// Chooses an owned candle item, buys one not owned yet whose price the coins reach, or starts
    /// its rewarded claim.
    void SetCurrentCandle(int index);
    void SetCurrentGlitter(int index);
};

}  // namespace wx
