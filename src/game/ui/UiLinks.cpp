/*
 * Fills the screens' link table with small functions that forward to the item and upgrade
 * managers, so the screens need not know those classes. Each call sets only its own manager's
 * links and replaces what they held.
 */
#include "game/ui/UiLinks.h"

#include "game/progression/ItemManager.h"
#include "game/progression/UpgradeManager.h"

namespace wx {

void LinkItemManager(UiLinks& links, ItemManager& itemManager) {
    // The functions hold a plain pointer, which does not keep the manager alive.
    ItemManager* m = &itemManager;
    links.GetCurrentCandleIndex = [m] { return m->GetCurrentCandleIndex(); };
    links.GetCurrentGlitterIndex = [m] { return m->GetCurrentGlitterIndex(); };
    links.SetCurrentCandle = [m](int index) { m->SetCurrentCandle(index); };
    links.SetCurrentGlitter = [m](int index) { m->SetCurrentGlitter(index); };
    links.ClaimWouldGrant = [m](ItemTypes type, int index) { return m->ClaimWouldGrant(type, index); };
}

void LinkUpgradeManager(UiLinks& links, UpgradeManager& upgradeManager) {
    // The upgrade manager must likewise outlive the last purchase call made through these links.
    UpgradeManager* m = &upgradeManager;
    links.BuyLongerStackUpgrade = [m] { m->BuyLongerStackUpgrade(); };
    links.BuyBonusUpgrade = [m] { m->BuyBonusUpgrade(); };
}

}  // namespace wx
