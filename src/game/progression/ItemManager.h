#pragma once
// The cosmetic items: which ones the player owns and wears, the level-end offers that unlock new
// ones, and putting the worn items on the scene. An item is its index in its catalogue list.
// Stored indices that fall outside their catalogue (a shortened catalogue) are skipped, and a
// worn index outside it wears item 0 instead.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ItemOffer.h"

#include <optional>

namespace wx {

struct GameSettings;
struct SaveData;
class PersistentManagerRoot;
class SoundManager;

class ItemManager : public Component {
public:
    /// The shared settings record (catalogues and offer table); set with the scene.
    GameSettings* gameSettings = nullptr;
    /// Holds the save; set with the scene (it outlives every level scene). None: nothing is saved.
    PersistentManagerRoot* persistentManagerRoot = nullptr;
    Ref<SoundManager> soundManager;  ///< an unlock is heard

    /// Rebuilds every item's `unlocked` flag from the save and puts the worn items on the scene.
    /// Called once per level start, after the upgrade data (which spawns the starting candles).
    void InitItems();
    /// Gives every active candle the worn shape, every active "Ribbon" object the worn ribbon and
    /// every active glitter station the worn glitter. Inactive objects keep what they have.
    void RefreshSceneItems();

    /// The candle offer for `levelNumber` (the level just won): the first candle row of the offer
    /// table ending at or after it. `lastFillAmount` gets the progress before this level (0 … 1),
    /// `fillAmount` the progress with it (unclamped: below 0 when the offer starts later). With no
    /// such offer both floats are left as they are.
    std::optional<ItemOffer> GetCurrentCandleOffer(int levelNumber, float& fillAmount,
                                                   float& lastFillAmount) const;
    /// The same for glitter; only the progress with this level is given.
    std::optional<ItemOffer> GetCurrentGlitterOffer(int levelNumber, float& fillAmount) const;
    /// The first offer of any kind ending exactly at `levelNumber`.
    std::optional<ItemOffer> GetCurrentOffer(int levelNumber) const;

    /// Unlocks the offer's item (appending its index to the owned list), wears it, saves and
    /// refreshes the scene. An offer naming no item of its catalogue changes nothing.
    void ClaimOffer(const ItemOffer& itemOffer);
    /// Claims the first offer ending at `lastClickedOfferEndLevel`; nothing when there is none.
    void ClaimItemByOfferEndLevel(int lastClickedOfferEndLevel);
    /// Whether the shop's claim of a candle or glitter item (by its level limit) would unlock it:
    /// the item is in its catalogue, not owned yet, and the first offer ending at its limit is its
    /// own. No video is offered for an item for which this is false.
    bool ClaimWouldGrant(ItemTypes type, int index) const;

    /// Wears the item (ownership is the caller's business), saves and refreshes the scene. An index
    /// outside the catalogue changes nothing.
    void SetCurrentCandle(int index);
    void SetCurrentGlitter(int index);
    void SetCurrentRibbon(int index);
    /// The worn item's index, always one of the catalogue (0 when the save names none of it).
    int GetCurrentCandleIndex();
    int GetCurrentGlitterIndex();

private:
    /// The save system's live record, re-read each time (nullptr without a persistent root).
    SaveData* ReadSave();
    void Save();
    void SetChosen(ItemTypes type, int index);

    SaveData* _saveData = nullptr;
};

}  // namespace wx
