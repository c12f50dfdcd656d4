/*
 * Draws the shop from the catalogue and the UI links, and acts on presses. WayToWin sorts an item
 * into one of five ways, and both sides rest on it: RefreshButtons turns the way into frame, icon,
 * caption and whether the button can be pressed, and Pick turns it into wearing, buying or a
 * video. Level, coins and choices are read through the links on each call, so anything that
 * changes them elsewhere needs a RefreshUI to be seen.
 */
#include "game/ui/ShopUIController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameSettings.h"
#include "game/core/ScreenTexts.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/UiLinks.h"

namespace wx {

namespace {

// Relies on the layout making the icon the button's first child; a button without children, or
// whose first child has no image, gives null.
UiImage* IconOf(UiButton* button) {
    Transform* child = button->GetTransform().Child(0);
    return child ? child->Owner().GetComponent<UiImage>() : nullptr;
}

// An unowned item is offered only when its claim would unlock it (a video for nothing is worse
// than a locked frame).
bool Claimable(const UiLinks& links, ItemTypes type, int index) {
    // With no ClaimWouldGrant linked, the claim is taken to grant the item.
    return !links.ClaimWouldGrant || links.ClaimWouldGrant(type, index);
}

// An unset link reads as 0: no coins, level 0 or the first item.
int Call(const std::function<int()>& f) {
    return f ? f() : 0;
}

enum class Way { Owned, Coins, Video, Offer, Locked };

// How the player wins the item now. Before its offer is over only the offer gives it.
template <class Item>
Way WayToWin(const Item& item, ItemTypes type, int index, int level, int coins, const UiLinks& links) {
    // Tested before the owned flag: an item with limit 5 is still an offer at level 5, even if
    // unlocked, and can be owned, bought or claimed from level 6 on.
    if (item.levelLimit >= level) return Way::Offer;
    if (item.unlocked) return Way::Owned;
    // Coins come before the video, so an item the balance can pay for is never put behind one.
    if (SellsForCoins(item, level, coins)) return Way::Coins;
    if (Claimable(links, type, index)) return Way::Video;
    return Way::Locked;
}

template <class Item>
std::string Caption(const Item& item, Way way) {
    // A price of 0 or less means no price. A video item priced 300 reads "300 / " and the ad
    // badge, one without a price the badge alone; a locked item without a price has an empty
    // caption.
    const std::string price = item.price > 0 ? std::to_string(item.price) : "";
    switch (way) {
        case Way::Owned:
            return "";
        case Way::Offer:
            return Texts().offerAtPrefix + std::to_string(item.levelLimit);
        case Way::Video:
            return price.empty() ? Texts().adBadge : price + " / " + Texts().adBadge;
        case Way::Coins:
        case Way::Locked:
            break;
    }
    return price;
}

template <class Item>
void RefreshButtons(const std::vector<Item>& items, ItemTypes type, const std::vector<UiButton*>& buttons,
                    const std::vector<UiText*>& captions, int level, int chosen,
                    const ShopUIController& shop) {
    // The links are used unchecked here; RefreshUI returns early when either is missing.
    const int coins = Call(shop.sessionManager->GetCoins);
    for (size_t i = 0; i < items.size() && i < buttons.size(); ++i) {
        UiButton* button = buttons[i];
        if (!button) continue;
        button->Object().SetActive(true);
        UiImage* frame = button->GetComponent<UiImage>();
        UiImage* icon = IconOf(button);
        const Way way = WayToWin(items[i], type, static_cast<int>(i), level, coins, *shop.itemManager);
        if (i < captions.size() && captions[i]) captions[i]->text = Caption(items[i], way);
        const bool open = way == Way::Owned || way == Way::Coins || way == Way::Video;
        if (icon) {
            // Items on offer or locked hide their picture and show only the frame.
            icon->SetEnabled(open);
            if (open) icon->sprite = ItemPicture(items[i].fillImage);
        }
        if (frame)
            frame->sprite = way == Way::Video ? shop.adLockedSprite
                            : open            ? shop.unlockedSprite
                                              : shop.lockedSprite;
        button->interactable = open;
    }
    // Runs after the loop so that the selected frame replaces the one just set by way. Only the
    // frame changes; whether the button can be pressed stays as the loop left it.
    if (chosen >= 0 && static_cast<size_t>(chosen) < buttons.size() && buttons[static_cast<size_t>(chosen)])
        if (UiImage* frame = buttons[static_cast<size_t>(chosen)]->GetComponent<UiImage>())
            frame->sprite = shop.selectedSprite;
}

template <class Item>
const Item* At(const std::vector<Item>& items, int index) {
    return index >= 0 && static_cast<size_t>(index) < items.size() ? &items[static_cast<size_t>(index)]
                                                                   : nullptr;
}

// A press on an item: wear it when owned, else buy it, else claim it through a video.
template <class Item>
void Pick(ShopUIController& shop, const std::vector<Item>& items, ItemTypes type, int index,
          const std::function<void(int)>& wear) {
    const Item* item = At(items, index);
    if (!item || !shop.itemManager) return;
    const UiLinks& links = *shop.itemManager;
    const int level = shop.sessionManager ? Call(shop.sessionManager->GetCurrentLevel) : 0;
    const int coins = shop.sessionManager ? Call(shop.sessionManager->GetCoins) : 0;
    // The way is worked out again at the press, because coins or level may have changed since the
    // buttons were drawn.
    switch (WayToWin(*item, type, index, level, coins, links)) {
        case Way::Owned:
            if (wear) wear(index);
            shop.RefreshUI();
            break;
        case Way::Coins:
            // Redraws only after a purchase that went through; a refused one leaves the shop as it
            // was.
            if (shop.sessionManager && shop.sessionManager->BuyItem &&
                shop.sessionManager->BuyItem(type, index))
                shop.RefreshUI();
            break;
        case Way::Video:
            // The claim is passed on by the item's level limit, not its index. Nothing is redrawn
            // here, so the shop shows the outcome only at the next RefreshUI.
            if (shop.sessionManager && shop.sessionManager->OnItemRewardedClicked)
                shop.sessionManager->OnItemRewardedClicked(item->levelLimit);
            break;
        case Way::Offer:
        case Way::Locked:
            break;
    }
}

}  // namespace

void ShopUIController::RefreshUI() {
    if (!gameSettings || !itemManager || !sessionManager) return;
    const int level = Call(sessionManager->GetCurrentLevel);
    const int candle = Call(itemManager->GetCurrentCandleIndex);
    const int glitter = Call(itemManager->GetCurrentGlitterIndex);
    RefreshButtons(gameSettings->candleItems, ItemTypes::CandleMesh, candleButtons, candleCaptions, level,
                   candle, *this);
    RefreshButtons(gameSettings->glitterItems, ItemTypes::Glitter, glitterButtons, glitterCaptions, level,
                   glitter, *this);
    if (!previewImage) return;
    // The tab's own flag is read, so this also works while the whole screen is inactive. Without
    // an active candle tab the glitter choice is shown, and an index outside the catalogue leaves
    // the preview as it was.
    if (candleTab && candleTab->ActiveSelf()) {
        if (const CandleItem* item = At(gameSettings->candleItems, candle))
            previewImage->sprite = ItemPicture(item->fillImage);
    } else if (const GlitterItem* item = At(gameSettings->glitterItems, glitter)) {
        previewImage->sprite = ItemPicture(item->fillImage);
    }
}

// The tabs are switched before the refresh, because RefreshUI picks the preview by which tab is
// active.
void ShopUIController::SwitchToCandleTab() {
    if (candleTab) candleTab->SetActive(true);
    if (glitterTab) glitterTab->SetActive(false);
    RefreshUI();
}

void ShopUIController::SwitchToGlitterTab() {
    if (glitterTab) glitterTab->SetActive(true);
    if (candleTab) candleTab->SetActive(false);
    RefreshUI();
}

void ShopUIController::SetCurrentCandle(int index) {
    if (!gameSettings || !itemManager) return;
    Pick(*this, gameSettings->candleItems, ItemTypes::CandleMesh, index, itemManager->SetCurrentCandle);
}

void ShopUIController::SetCurrentGlitter(int index) {
    if (!gameSettings || !itemManager) return;
    Pick(*this, gameSettings->glitterItems, ItemTypes::Glitter, index, itemManager->SetCurrentGlitter);
}

}  // namespace wx
