/*
 * Keeps three records of the cosmetic items in step: the unlocked flags in the shared settings,
 * the owned lists and chosen indices in the save, and the meshes and textures on scene objects.
 * InitItems rebuilds the flags from the save, and ClaimWouldGrant relies on them afterwards.
 * Claims and choices change the save's record in place, write it out and then repaint the scene
 * through RefreshSceneItems. They begin with ReadSave, which also sets the pointer that Save
 * writes from. The offer getters only read the offer table, where row order decides between rows
 * that both match.
 */
#include "game/progression/ItemManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/core/AssetCatalog.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/core/Tags.h"
#include "game/persistence/SaveData.h"
#include "game/stack/CollectableCandle.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/track/GlitterDropper.h"

#include <algorithm>
#include <cstdint>

namespace wx {

namespace {

bool InCatalogue(size_t size, int index) {
    // The sign is tested before the cast, because -1 as a size_t would be a huge number rather
    // than a negative one.
    return index >= 0 && static_cast<size_t>(index) < size;
}

/// The index to wear: the saved one when the catalogue has it, else item 0.
size_t Worn(size_t size, int index) {
    // An empty catalogue gives 0 as well, so a caller that indexes with the result has to rule out
    // an empty list first.
    return InCatalogue(size, index) ? static_cast<size_t>(index) : 0;
}

size_t CatalogueSize(const GameSettings& s, ItemTypes type) {
    switch (type) {
        case ItemTypes::Glitter:
            return s.glitterItems.size();
        case ItemTypes::CandleMesh:
            return s.candleItems.size();
        case ItemTypes::Ribbon:
            return s.ribbonItems.size();
    }
    // A value outside the enum counts as an empty catalogue, so InCatalogue refuses any index for
    // it.
    return 0;
}

void Unlock(GameSettings& s, ItemTypes type, int index) {
    // Saved lists are passed in unchecked by InitItems; an index beyond a shortened catalogue is
    // dropped here while the save keeps it.
    if (!InCatalogue(CatalogueSize(s, type), index)) return;
    const auto i = static_cast<size_t>(index);
    switch (type) {
        case ItemTypes::Glitter:
            s.glitterItems[i].unlocked = true;
            break;
        case ItemTypes::CandleMesh:
            s.candleItems[i].unlocked = true;
            break;
        case ItemTypes::Ribbon:
            s.ribbonItems[i].unlocked = true;
            break;
    }
}

std::vector<int>& Owned(SaveData& d, ItemTypes type) {
    // Returns a reference into the save record, so appending to it changes the live save, which
    // reaches storage when Save runs. Glitter shares the final return, which also gives the
    // function a result for values outside the enum.
    switch (type) {
        case ItemTypes::CandleMesh:
            return d.candleUpgradesPurchased;
        case ItemTypes::Ribbon:
            return d.ribbonUpgradesPurchased;
        case ItemTypes::Glitter:
            break;
    }
    return d.glitterUpgradesPurchased;
}

int& Chosen(SaveData& d, ItemTypes type) {
    switch (type) {
        case ItemTypes::CandleMesh:
            return d.chosenCandleIndex;
        case ItemTypes::Ribbon:
            return d.chosenRibbonIndex;
        case ItemTypes::Glitter:
            break;
    }
    return d.chosenGlitterIndex;
}

/// Appends a claimed index. A list at its length limit is first rid of repeats (a longer one would
/// be refused when the save is read), and an index it already holds is not added again.
void AppendOwned(std::vector<int>& owned, int index) {
    if (owned.size() >= SaveData::kMaxListLength) {
        std::vector<int> once;
        for (int i : owned)
            if (std::find(once.begin(), once.end(), i) == once.end()) once.push_back(i);
        owned = std::move(once);
        if (std::find(owned.begin(), owned.end(), index) != owned.end()) return;
    }
    owned.push_back(index);
}

/// The first offer of the kind that is not over by `level`.
const ItemOffer* OfferFor(const GameSettings& s, ItemTypes type, int level) {
    // The start level is not tested, so an offer that has not begun yet can be returned. Rows are
    // taken in table order, not by nearest end, so the table has to list earlier offers of a kind
    // first for them to be shown first.
    for (const ItemOffer& o : s.itemOfferTable)
        if (o.endLevel >= level && o.unlockType == type) return &o;
    return nullptr;
}

/// (level - start + extra) / (end - start + 1), from 64-bit differences so no content overflows.
float Progress(const ItemOffer& o, int level, int extra) {
    // For an offer over levels 3 to 7, level 5 gives 2/5 = 0.4 with extra 0 and 3/5 = 0.6 with
    // extra 1. At level 7 with extra 1 the result is exactly 1.
    const int64_t done = int64_t{level} - o.startLevel + extra;
    // The floor of 1 keeps a row whose end lies before its start from dividing by zero or turning
    // the sign around.
    const int64_t span = std::max<int64_t>(int64_t{o.endLevel} - o.startLevel + 1, 1);
    return static_cast<float>(done) / static_cast<float>(span);
}

}  // namespace

SaveData* ItemManager::ReadSave() {
    // Fetched again on each call, so a cleared root also clears the cached pointer and Save then
    // does nothing.
    _saveData = persistentManagerRoot ? &persistentManagerRoot->SaveSystem().Data() : nullptr;
    return _saveData;
}

void ItemManager::Save() {
    if (persistentManagerRoot && _saveData) persistentManagerRoot->SaveSystem().SaveTheData(*_saveData);
}

void ItemManager::InitItems() {
    SaveData* save = ReadSave();
    if (!gameSettings) return;
    // The flags live in the shared settings, which outlast a level scene, so they are cleared
    // before the save's lists are applied. Otherwise an item unlocked under an earlier save state
    // would stay unlocked.
    for (CandleItem& item : gameSettings->candleItems) item.unlocked = false;
    for (GlitterItem& item : gameSettings->glitterItems) item.unlocked = false;
    for (RibbonItem& item : gameSettings->ribbonItems) item.unlocked = false;
    if (save) {
        for (ItemTypes type : {ItemTypes::CandleMesh, ItemTypes::Ribbon, ItemTypes::Glitter})
            for (int index : Owned(*save, type)) Unlock(*gameSettings, type, index);
    }
    RefreshSceneItems();
}

void ItemManager::RefreshSceneItems() {
    SaveData* save = ReadSave();
    if (!gameSettings || !save) return;
    const GameSettings& s = *gameSettings;
    Scene& scene = GetScene();

    // Each kind is handled on its own: an empty catalogue leaves that kind's objects as they are,
    // and the check keeps the index 0 that Worn falls back to within the list.
    if (!s.candleItems.empty()) {
        const auto mesh =
            CandleMesh(s.candleItems[Worn(s.candleItems.size(), save->chosenCandleIndex)].candleMesh);
        // The renderer takes the shape directly: a worn shape is no door's work and adds no value.
        // Every candle in the scene now, wherever it came from, so searched.
        for (CollectableCandle* candle : scene.FindObjectsOfType<CollectableCandle>())
            if (auto* renderer = candle->GetComponent<MeshRenderer>()) renderer->mesh = mesh;
    }
    if (!s.ribbonItems.empty()) {
        const auto mesh =
            RibbonMesh(s.ribbonItems[Worn(s.ribbonItems.size(), save->chosenRibbonIndex)].ribbonMesh);
        // Every ribbon worn in the scene now.
        for (SceneObject* ribbon : scene.FindAllWithTag(tags::kRibbon))
            if (auto* renderer = ribbon->GetComponent<MeshRenderer>()) renderer->mesh = mesh;
    }
    if (!s.glitterItems.empty()) {
        const auto texture = GlitterTexture(
            s.glitterItems[Worn(s.glitterItems.size(), save->chosenGlitterIndex)].glitterSprite);
        // Every glitter station the level has placed by now.
        for (GlitterDropper* station : scene.FindObjectsOfType<GlitterDropper>())
            station->SetTexture(texture);
    }
}

std::optional<ItemOffer> ItemManager::GetCurrentCandleOffer(int levelNumber, float& fillAmount,
                                                            float& lastFillAmount) const {
    if (!gameSettings) return std::nullopt;
    const ItemOffer* offer = OfferFor(*gameSettings, ItemTypes::CandleMesh, levelNumber);
    if (!offer) return std::nullopt;
    // Only the earlier progress is clamped. For an offer over levels 5 to 9 at level 2, it is -3/5
    // held to 0, while fillAmount becomes -2/5 = -0.4.
    lastFillAmount = std::clamp(Progress(*offer, levelNumber, 0), 0.0f, 1.0f);
    fillAmount = Progress(*offer, levelNumber, 1);
    return *offer;
}

std::optional<ItemOffer> ItemManager::GetCurrentGlitterOffer(int levelNumber, float& fillAmount) const {
    if (!gameSettings) return std::nullopt;
    const ItemOffer* offer = OfferFor(*gameSettings, ItemTypes::Glitter, levelNumber);
    if (!offer) return std::nullopt;
    fillAmount = Progress(*offer, levelNumber, 1);
    return *offer;
}

std::optional<ItemOffer> ItemManager::GetCurrentOffer(int levelNumber) const {
    if (!gameSettings) return std::nullopt;
    // Unlike OfferFor, this needs an exact end level and ignores the kind, so when two rows end at
    // the same level the later one is never returned.
    for (const ItemOffer& o : gameSettings->itemOfferTable)
        if (o.endLevel == levelNumber) return o;
    return std::nullopt;
}

void ItemManager::ClaimOffer(const ItemOffer& itemOffer) {
    SaveData* save = ReadSave();
    if (!gameSettings || !save) return;
    // Storing an index the catalogue lacks would only be skipped at every later start.
    if (!InCatalogue(CatalogueSize(*gameSettings, itemOffer.unlockType), itemOffer.unlockIndex)) return;
    // The flag serves the running game and the owned list serves the next InitItems, so both must
    // change together. The choice is set before the refresh, which reads it to decide what the
    // scene wears.
    Unlock(*gameSettings, itemOffer.unlockType, itemOffer.unlockIndex);
    AppendOwned(Owned(*save, itemOffer.unlockType), itemOffer.unlockIndex);
    Chosen(*save, itemOffer.unlockType) = itemOffer.unlockIndex;
    if (SoundManager* sound = soundManager.Get()) sound->Play(sounds::kUnlock);
    Save();
    RefreshSceneItems();
}

void ItemManager::ClaimItemByOfferEndLevel(int lastClickedOfferEndLevel) {
    if (const auto offer = GetCurrentOffer(lastClickedOfferEndLevel)) ClaimOffer(*offer);
}

bool ItemManager::ClaimWouldGrant(ItemTypes type, int index) const {
    if (!gameSettings || !InCatalogue(CatalogueSize(*gameSettings, type), index)) return false;
    const auto i = static_cast<size_t>(index);
    // The shop names an item by its level limit alone, and ClaimItemByOfferEndLevel looks up the
    // offer from that number, so this check repeats the same lookup.
    int levelLimit = 0;
    switch (type) {
        case ItemTypes::CandleMesh:
            if (gameSettings->candleItems[i].unlocked) return false;
            levelLimit = gameSettings->candleItems[i].levelLimit;
            break;
        case ItemTypes::Glitter:
            if (gameSettings->glitterItems[i].unlocked) return false;
            levelLimit = gameSettings->glitterItems[i].levelLimit;
            break;
        case ItemTypes::Ribbon:
            return false;  // ribbons have no level limit to claim by
    }
    const auto offer = GetCurrentOffer(levelLimit);
    // If a candle row and a glitter row both end at level 10 and the candle row comes first, the
    // claim unlocks the candle, so the glitter item gets false here.
    return offer && offer->unlockType == type && offer->unlockIndex == index;
}

void ItemManager::SetChosen(ItemTypes type, int index) {
    SaveData* save = ReadSave();
    if (!gameSettings || !save || !InCatalogue(CatalogueSize(*gameSettings, type), index)) return;
    // The unlocked flag is not consulted, so an item that is not owned would be worn as well.
    Chosen(*save, type) = index;
    Save();
    RefreshSceneItems();
}

void ItemManager::SetCurrentCandle(int index) {
    SetChosen(ItemTypes::CandleMesh, index);
}
void ItemManager::SetCurrentGlitter(int index) {
    SetChosen(ItemTypes::Glitter, index);
}
void ItemManager::SetCurrentRibbon(int index) {
    SetChosen(ItemTypes::Ribbon, index);
}

int ItemManager::GetCurrentCandleIndex() {
    const SaveData* save = ReadSave();
    if (!save || !gameSettings) return 0;
    // Uses the same fallback as RefreshSceneItems, so the index reported matches the item put on
    // the scene even when the saved one is out of range.
    return static_cast<int>(Worn(gameSettings->candleItems.size(), save->chosenCandleIndex));
}

int ItemManager::GetCurrentGlitterIndex() {
    const SaveData* save = ReadSave();
    if (!save || !gameSettings) return 0;
    return static_cast<int>(Worn(gameSettings->glitterItems.size(), save->chosenGlitterIndex));
}

}  // namespace wx
