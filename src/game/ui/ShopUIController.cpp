/*
 * Rebuilds the shop's two button grids and the preview picture from the catalogue, and turns a
 * press on an item into a choice or a rewarded claim. RefreshUI reads the level and both chosen
 * indices through the links, then hands each grid to RefreshButtons; the tab switches end in it so
 * that the preview follows the open tab. A press on an unlocked item goes to the item manager's
 * link and then redraws, while a press on another one only asks the session's link for a claim.
 * One number serves throughout as catalogue position, button position and the index passed to the
 * links.
 */
#include "game/ui/ShopUIController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameSettings.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/UiLinks.h"

namespace wx {

namespace {

// Null when the button has no child; RefreshButtons tests the result before each use.
UiImage* IconOf(UiButton* button) {
    Transform* child = button->GetTransform().Child(0);
    return child ? child->Owner().GetComponent<UiImage>() : nullptr;
}

// An unowned item is offered only when its claim would unlock it (a video for nothing is worse
// than a locked frame).
bool Claimable(const UiLinks& links, ItemTypes type, int index) {
    return !links.ClaimWouldGrant || links.ClaimWouldGrant(type, index);
}

template <class Item>
void RefreshButtons(const std::vector<Item>& items, ItemTypes type, const std::vector<UiButton*>& buttons,
                    int level, int chosen, const ShopUIController& shop) {
    // The shorter list sets the end: with 6 items and 4 buttons only the first 4 items are drawn,
    // and with more buttons than items the extra buttons keep whatever state they had.
    for (size_t i = 0; i < items.size() && i < buttons.size(); ++i) {
        UiButton* button = buttons[i];
        if (!button) continue;
        button->Object().SetActive(true);
        UiImage* frame = button->GetComponent<UiImage>();
        UiImage* icon = IconOf(button);
        // The comparison is strict: an item with levelLimit 5 stays locked at level 5 and shows at
        // level 6. The limit holds for unlocked items too, and Claimable is asked only about those
        // not unlocked.
        if (items[i].levelLimit < level &&
            (items[i].unlocked || Claimable(*shop.itemManager, type, static_cast<int>(i)))) {
            if (icon) {
                icon->SetEnabled(true);
                icon->sprite = ItemPicture(items[i].fillImage);
            }
            if (frame) frame->sprite = items[i].unlocked ? shop.unlockedSprite : shop.adLockedSprite;
            button->interactable = true;
        } else {
            if (icon) icon->SetEnabled(false);
            if (frame) frame->sprite = shop.lockedSprite;
            button->interactable = false;
        }
    }
    // Runs after the loop, which has already given this button another frame; done earlier, the
    // mark would be overwritten. An index of -1, or one past the grid, marks nothing.
    if (chosen >= 0 && static_cast<size_t>(chosen) < buttons.size() && buttons[static_cast<size_t>(chosen)])
        if (UiImage* frame = buttons[static_cast<size_t>(chosen)]->GetComponent<UiImage>())
            frame->sprite = shop.selectedSprite;
}

template <class Item>
const Item* At(const std::vector<Item>& items, int index) {
    // The pointer leads into the vector itself, so it holds only while the vector is not resized.
    return index >= 0 && static_cast<size_t>(index) < items.size() ? &items[static_cast<size_t>(index)]
                                                                   : nullptr;
}

// An unset link reads as 0: as a level this locks items whose limit is 0 or more, and as a choice
// it means the first item.
int Call(const std::function<int()>& f) {
    return f ? f() : 0;
}

}  // namespace

void ShopUIController::RefreshUI() {
    if (!gameSettings || !itemManager || !sessionManager) return;
    const int level = Call(sessionManager->GetCurrentLevel);
    const int candle = Call(itemManager->GetCurrentCandleIndex);
    const int glitter = Call(itemManager->GetCurrentGlitterIndex);
    RefreshButtons(gameSettings->candleItems, ItemTypes::CandleMesh, candleButtons, level, candle, *this);
    RefreshButtons(gameSettings->glitterItems, ItemTypes::Glitter, glitterButtons, level, glitter, *this);
    if (!previewImage) return;
    // Without a candle tab, or with it inactive, the glitter item is previewed. A choice outside
    // the catalogue leaves the last picture in place.
    if (candleTab && candleTab->ActiveSelf()) {
        if (const CandleItem* item = At(gameSettings->candleItems, candle))
            previewImage->sprite = ItemPicture(item->fillImage);
    } else if (const GlitterItem* item = At(gameSettings->glitterItems, glitter)) {
        previewImage->sprite = ItemPicture(item->fillImage);
    }
}

void ShopUIController::SwitchToCandleTab() {
    // The tabs change before RefreshUI because it reads the candle tab's active flag to pick the
    // preview.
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
    const CandleItem* item = At(gameSettings->candleItems, index);
    if (!item) return;
    // The choice is made before the redraw, since RefreshUI reads it back through
    // GetCurrentCandleIndex.
    if (item->unlocked) {
        if (itemManager->SetCurrentCandle) itemManager->SetCurrentCandle(index);
        RefreshUI();
    } else if (sessionManager && sessionManager->OnItemRewardedClicked &&
               Claimable(*itemManager, ItemTypes::CandleMesh, index)) {
        // The claim carries the item's level limit, not its index, so two items with equal limits
        // would send the same value.
        sessionManager->OnItemRewardedClicked(item->levelLimit);
    }
}

void ShopUIController::SetCurrentGlitter(int index) {
    if (!gameSettings || !itemManager) return;
    const GlitterItem* item = At(gameSettings->glitterItems, index);
    if (!item) return;
    // Works as SetCurrentCandle does, on the glitter catalogue and links.
    if (item->unlocked) {
        if (itemManager->SetCurrentGlitter) itemManager->SetCurrentGlitter(index);
        RefreshUI();
    } else if (sessionManager && sessionManager->OnItemRewardedClicked &&
               Claimable(*itemManager, ItemTypes::Glitter, index)) {
        sessionManager->OnItemRewardedClicked(item->levelLimit);
    }
}

}  // namespace wx
