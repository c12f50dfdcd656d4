/*
 * Checks how owned and chosen items travel between the save record, the catalogue's unlocked flags
 * and the objects in a scene. InitItems rebuilds the flags from the record and dresses the
 * objects; claiming or choosing an item changes the record, writes it to disk and dresses the
 * active objects again. The tests therefore compare the record in memory, the file and the looks.
 * Offers are found by level in a table whose order matters, because two of them end on the same
 * level.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/core/AssetCatalog.h"
#include "game/core/GameSettings.h"
#include "game/core/Looks.h"
#include "game/core/Tags.h"
#include "game/progression/ItemManager.h"
#include "game/stack/CollectableCandle.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/track/CandleFactory.h"
#include "game/track/GlitterDropper.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace wx::test {
namespace {

// Both start and end belong to the offer, so one from 4 to 6 fills in three steps.
ItemOffer Offer(ItemTypes type, int index, int start, int end) {
    return {type, false, index, start, end};
}

// Three items of each kind; a candle and a glitter offer both end on level 6 (candle first),
// and the second candle offer leaves a gap (levels 7 and 8).
GameSettings Catalogue() {
    GameSettings s;
    s.candleItems = {{false, 0, "mesh_candle_pillar", "pic_a", "pic_a_u"},
                     {false, 6, "mesh_candle_star", "pic_b", "pic_b_u"},
                     {false, 10, "mesh_candle_heart", "pic_c", "pic_c_u"}};
    s.glitterItems = {{false, 0, "tex_glitter_sparkle", "pic_g"},
                      {false, 6, "tex_glitter_stars", "pic_h"},
                      {false, 8, "tex_glitter_hearts", "pic_i"}};
    s.ribbonItems = {{false, "mesh_ribbon_bow", "pic_r"}, {false, "mesh_ribbon_satin", "pic_s"}};
    // The end level of each offer equals the level limit of its item above: candle 1 has limit 6
    // and its offer ends on 6. The claim checks rely on this match and on the candle standing
    // before the glitter.
    s.itemOfferTable = {Offer(ItemTypes::CandleMesh, 1, 4, 6), Offer(ItemTypes::Glitter, 1, 2, 6),
                        Offer(ItemTypes::Glitter, 2, 7, 8), Offer(ItemTypes::CandleMesh, 2, 9, 10)};
    return s;
}

// Wires an ItemManager to a catalogue and a save by hand. Tests set up the record and the objects
// first and then call InitItems, which reads both.
struct ItemScene {
    SceneTestContext c;
    GameSettings settings = Catalogue();
    PersistentManagerRoot* root = nullptr;
    ItemManager* items = nullptr;

    ItemScene() {
        root = &c.GetScene().Create("Root").AddComponent<PersistentManagerRoot>();
        items = &c.GetScene().Create("Items").AddComponent<ItemManager>();
        items->gameSettings = &settings;
        items->persistentManagerRoot = root;
    }
    // A reference to the record in memory, so a test can edit it before InitItems as if it had
    // been loaded that way.
    SaveData& Live() { return root->SaveSystem().Data(); }
    // Reads the file anew, so it differs from Live() when a change was made in memory but not
    // saved. Without a usable file it gives the default record.
    SaveData OnDisk() { return root->SaveSystem().LoadSaveData().value_or(SaveData{}); }
    CollectableCandle& Candle(bool active = true) {
        SceneObject& o = CreateCandle(c.GetScene(), {}, {0, 0, 0}, &settings);
        o.SetActive(active);
        return *o.GetComponent<CollectableCandle>();
    }
    MeshRenderer& Ribbon(bool active = true, const char* tag = tags::kRibbon) {
        SceneObject& o = c.GetScene().Create("Ribbon");
        o.SetTag(tag);
        auto& r = o.AddComponent<MeshRenderer>();
        o.SetActive(active);
        return r;
    }
    GlitterDropper& Station(bool active = true) {
        SceneObject& o = c.GetScene().Create("Glitter");
        auto& g = o.AddComponent<GlitterDropper>();
        o.SetActive(active);
        return g;
    }
};

// Expected looks come from the same asset lookups by name. The tests compare pointers, so a lookup
// has to return the same object for the same name each time.
std::shared_ptr<Mesh> ShapeOf(const GameSettings& s, size_t i) {
    return CandleMesh(s.candleItems[i].candleMesh);
}
std::shared_ptr<Mesh> RibbonOf(const GameSettings& s, size_t i) {
    return RibbonMesh(s.ribbonItems[i].ribbonMesh);
}
std::shared_ptr<Texture> GlitterOf(const GameSettings& s, size_t i) {
    return GlitterTexture(s.glitterItems[i].glitterSprite);
}

TEST(ItemManager, AFreshSaveOwnsAndWearsItemZeroOfEachKind) {
    ItemScene s;
    for (auto& item : s.settings.candleItems) item.unlocked = true;  // left over from an earlier level
    CollectableCandle& candle = s.Candle();
    MeshRenderer& ribbon = s.Ribbon();
    GlitterDropper& station = s.Station();
    // Taken before InitItems, so that dressing the candle can be shown to leave its price alone.
    const float price = candle.Price();

    s.items->InitItems();

    EXPECT_TRUE(s.settings.candleItems[0].unlocked);
    EXPECT_TRUE(s.settings.glitterItems[0].unlocked);
    EXPECT_TRUE(s.settings.ribbonItems[0].unlocked);
    // These flags were set by hand above, so InitItems must clear flags as well as set them; the
    // settings can carry them over from an earlier level.
    EXPECT_FALSE(s.settings.candleItems[1].unlocked || s.settings.candleItems[2].unlocked);
    EXPECT_FALSE(s.settings.glitterItems[1].unlocked || s.settings.ribbonItems[1].unlocked);
    EXPECT_EQ(candle.GetComponent<MeshRenderer>()->mesh, ShapeOf(s.settings, 0));
    EXPECT_EQ(ribbon.mesh, RibbonOf(s.settings, 0));
    EXPECT_EQ(station.candleTexture, GlitterOf(s.settings, 0));
    // Wearing a shape is not a shape door: no value, and a door still pays later.
    EXPECT_FLOAT_EQ(candle.Price(), price);
    EXPECT_FALSE(candle.MeshChanged());
}

TEST(ItemManager, StoredIndicesOutsideTheCatalogueAreSkippedAndWornOnesFallBackToItemZero) {
    ItemScene s;
    // The catalogue has three candles, so 99 and -1 are out of range and the repeated 2 counts
    // once. Candles 0 and 2 end up owned.
    s.Live().candleUpgradesPurchased = {0, 2, 2, 99, -1};
    s.Live().glitterUpgradesPurchased = {7};
    s.Live().chosenCandleIndex = 99;
    s.Live().chosenGlitterIndex = -4;
    // There are two ribbons, so 2 is the first index past the end.
    s.Live().chosenRibbonIndex = 2;
    CollectableCandle& candle = s.Candle();
    MeshRenderer& ribbon = s.Ribbon();
    GlitterDropper& station = s.Station();

    s.items->InitItems();

    EXPECT_TRUE(s.settings.candleItems[0].unlocked);
    EXPECT_FALSE(s.settings.candleItems[1].unlocked);
    EXPECT_TRUE(s.settings.candleItems[2].unlocked);
    // The only stored glitter index is invalid, so none is owned. Glitter 0 is still worn below:
    // the fallback look does not depend on owning it.
    for (const auto& g : s.settings.glitterItems) EXPECT_FALSE(g.unlocked);
    EXPECT_EQ(candle.GetComponent<MeshRenderer>()->mesh, ShapeOf(s.settings, 0));
    EXPECT_EQ(ribbon.mesh, RibbonOf(s.settings, 0));
    EXPECT_EQ(station.candleTexture, GlitterOf(s.settings, 0));
    // The shop indexes its buttons with these.
    EXPECT_EQ(s.items->GetCurrentCandleIndex(), 0);
    EXPECT_EQ(s.items->GetCurrentGlitterIndex(), 0);
}

TEST(ItemManager, OfferProgressFillsLevelByLevelAndSkipsToTheNextOffer) {
    ItemScene s;
    struct Case {
        int level;
        bool found;
        int endLevel;
        float lastFill, fill;
    };
    // The fill is (level - start + 1) / (end - start + 1), and the last fill is the same sum for
    // the level before, held at zero. For the offer from 4 to 6, level 5 gives 2/3 with 1/3 before
    // it. Level 7 already looks at the offer from 9 to 10 and gives (7 - 9 + 1) / 2 = -0.5.
    const Case cases[] = {
        {1, true, 6, 0.0f, -2.0f / 3.0f},  // before the range: the win screen skips its fill
        {4, true, 6, 0.0f, 1.0f / 3.0f},
        {5, true, 6, 1.0f / 3.0f, 2.0f / 3.0f},
        {6, true, 6, 2.0f / 3.0f, 1.0f},
        {7, true, 10, 0.0f, -0.5f},  // a gap: the next offer, not started yet
        {8, true, 10, 0.0f, 0.0f},
        {10, true, 10, 0.5f, 1.0f},
        {11, false, 0, 42.0f, 42.0f},  // after the last offer the floats stay as they were
    };
    for (const Case& k : cases) {
        // No offer here can give a fill of 42, so finding it afterwards shows that the variable
        // was not written.
        float fill = 42.0f, last = 42.0f;
        const auto offer = s.items->GetCurrentCandleOffer(k.level, fill, last);
        ASSERT_EQ(offer.has_value(), k.found) << "level " << k.level;
        if (offer) {
            EXPECT_EQ(offer->unlockType, ItemTypes::CandleMesh);
            EXPECT_EQ(offer->endLevel, k.endLevel) << "level " << k.level;
        }
        EXPECT_FLOAT_EQ(last, k.lastFill) << "level " << k.level;
        EXPECT_FLOAT_EQ(fill, k.fill) << "level " << k.level;
    }

    float fill = 0;
    ASSERT_TRUE(s.items->GetCurrentGlitterOffer(3, fill));
    // The glitter offer runs from 2 to 6, so level 3 is the second of five steps.
    EXPECT_FLOAT_EQ(fill, 2.0f / 5.0f);
    ASSERT_TRUE(s.items->GetCurrentGlitterOffer(8, fill));
    EXPECT_FLOAT_EQ(fill, 1.0f);
    fill = 42.0f;
    EXPECT_FALSE(s.items->GetCurrentGlitterOffer(9, fill));
    EXPECT_FLOAT_EQ(fill, 42.0f);
}

TEST(ItemManager, OffersEndingOnTheSameLevelAreClaimedInTableOrder) {
    ItemScene s;
    s.items->InitItems();
    ASSERT_TRUE(s.items->GetCurrentOffer(6));
    EXPECT_EQ(s.items->GetCurrentOffer(6)->unlockType, ItemTypes::CandleMesh);
    // Level 5 lies inside two offers but ends neither. This lookup goes by the end level alone.
    EXPECT_FALSE(s.items->GetCurrentOffer(5));

    s.items->ClaimItemByOfferEndLevel(6);
    EXPECT_TRUE(s.settings.candleItems[1].unlocked);
    // One call claims one offer. The glitter offer that also ends on level 6 stays unclaimed,
    // because the candle offer comes first in the table.
    EXPECT_FALSE(s.settings.glitterItems[1].unlocked);
    EXPECT_EQ(s.OnDisk().candleUpgradesPurchased, (std::vector<int>{0, 1}));

    const SaveData before = s.OnDisk();
    s.items->ClaimItemByOfferEndLevel(5);  // no offer ends there
    EXPECT_EQ(s.OnDisk(), before);
}

TEST(ItemManager, AClaimIsWornAtOnceOnActiveObjectsAndSaved) {
    ItemScene s;
    CollectableCandle& candle = s.Candle();
    // The parked candle and the station that is switched off exist before the claims, so their
    // unchanged looks show that inactive objects are skipped.
    CollectableCandle& parked = s.Candle(false);
    GlitterDropper& station = s.Station();
    GlitterDropper& offStation = s.Station(false);
    s.items->InitItems();

    s.items->ClaimOffer(Offer(ItemTypes::CandleMesh, 2, 9, 10));
    s.items->ClaimOffer(Offer(ItemTypes::Glitter, 1, 2, 6));
    EXPECT_EQ(candle.GetComponent<MeshRenderer>()->mesh, ShapeOf(s.settings, 2));
    EXPECT_EQ(parked.GetComponent<MeshRenderer>()->mesh, Meshes().candle)
        << "inactive objects keep their look";
    EXPECT_EQ(station.candleTexture, GlitterOf(s.settings, 1));
    EXPECT_EQ(offStation.candleTexture, nullptr);
    EXPECT_EQ(s.items->GetCurrentCandleIndex(), 2);
    EXPECT_EQ(s.items->GetCurrentGlitterIndex(), 1);

    // Claiming an owned item appends it again; it stays owned once.
    s.items->ClaimOffer(Offer(ItemTypes::CandleMesh, 2, 9, 10));
    const SaveData disk = s.OnDisk();
    EXPECT_EQ(disk.candleUpgradesPurchased, (std::vector<int>{0, 2, 2}));
    EXPECT_EQ(disk.glitterUpgradesPurchased, (std::vector<int>{0, 1}));
    EXPECT_EQ(disk.chosenCandleIndex, 2);
    EXPECT_EQ(disk.chosenGlitterIndex, 1);

    // The next level rebuilds the same flags from the file alone.
    for (auto& item : s.settings.candleItems) item.unlocked = false;
    s.items->InitItems();
    EXPECT_TRUE(s.settings.candleItems[2].unlocked);
    EXPECT_FALSE(s.settings.candleItems[1].unlocked);
}

TEST(ItemManager, AClaimIsOfferedOnlyWhenItWouldUnlockTheItem) {
    ItemScene s;
    // Candle 0 is left out on purpose, so only candle 2 is owned.
    s.Live().candleUpgradesPurchased = {2};
    s.Live().glitterUpgradesPurchased = {};
    s.items->InitItems();
    // A claim goes by the item's level limit: it takes the first table offer that ends there,
    // whatever its kind. Candle 1 and glitter 1 both have limit 6, and that lookup gives the
    // candle, so only the candle would be granted. Glitter 2 has limit 8, where its own offer is
    // the only one.
    const struct {
        ItemTypes type;
        int index;
        bool grants;
        const char* why;
    } cases[] = {
        {ItemTypes::CandleMesh, 1, true, "its own offer ends on its limit"},
        {ItemTypes::CandleMesh, 2, false, "owned already"},
        {ItemTypes::CandleMesh, 3, false, "not in the catalogue"},
        {ItemTypes::Glitter, 0, false, "no offer ends on level 0"},
        {ItemTypes::Glitter, 1, false, "the candle offer ending on 6 comes first"},
        {ItemTypes::Glitter, 2, true, "its own offer"},
        {ItemTypes::Ribbon, 1, false, "ribbons are not claimed by limit"},
    };
    for (const auto& c : cases) EXPECT_EQ(s.items->ClaimWouldGrant(c.type, c.index), c.grants) << c.why;
}

TEST(ItemManager, AFullOwnedListDropsRepeatsInsteadOfGrowingPastItsLimit) {
    ItemScene s;
    // Fills the list to its limit with one repeated index. One more entry would make the file's
    // list too long, and the next load would then reset it to its default and forget what is
    // owned.
    s.Live().candleUpgradesPurchased.assign(SaveData::kMaxListLength, 2);
    s.items->InitItems();
    s.items->ClaimOffer(Offer(ItemTypes::CandleMesh, 1, 4, 6));
    // The repeats shrink to a single 2 and then 1 is added. The second claim finds plenty of room
    // and simply appends another 1.
    EXPECT_EQ(s.OnDisk().candleUpgradesPurchased, (std::vector<int>{2, 1}));
    s.items->ClaimOffer(Offer(ItemTypes::CandleMesh, 1, 4, 6));
    EXPECT_EQ(s.OnDisk().candleUpgradesPurchased, (std::vector<int>{2, 1, 1}))
        << "below the limit, as always";
}

TEST(ItemManager, ChoosingSavesAndRefreshesAndIndicesOutsideTheCatalogueChangeNothing) {
    ItemScene s;
    MeshRenderer& ribbon = s.Ribbon();
    // An active renderer without the ribbon tag: its mesh stays null, which shows that ribbons are
    // picked by tag.
    MeshRenderer& untagged = s.Ribbon(true, tags::kUntagged);
    CollectableCandle& candle = s.Candle();
    s.items->InitItems();

    s.items->SetCurrentRibbon(1);
    s.items->SetCurrentCandle(2);
    EXPECT_EQ(ribbon.mesh, RibbonOf(s.settings, 1));
    EXPECT_EQ(untagged.mesh, nullptr);
    EXPECT_EQ(candle.GetComponent<MeshRenderer>()->mesh, ShapeOf(s.settings, 2));
    EXPECT_EQ(s.OnDisk().chosenRibbonIndex, 1);
    EXPECT_EQ(s.OnDisk().chosenCandleIndex, 2);

    const SaveData before = s.OnDisk();
    // There are three glitters, so 3 is the first index past the end. The calls below try a
    // negative index and an offer for a ribbon that does not exist.
    s.items->SetCurrentGlitter(3);
    s.items->SetCurrentCandle(-1);
    s.items->ClaimOffer(Offer(ItemTypes::Ribbon, 5, 1, 1));
    EXPECT_EQ(s.OnDisk(), before);
    // The record in memory is checked too, because a bad index left there would reach the file
    // with the next save.
    EXPECT_EQ(s.Live(), before);
}

}  // namespace
}  // namespace wx::test
