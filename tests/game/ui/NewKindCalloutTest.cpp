/*
 * Plays a short level with two wax droppers and a knife, and checks which kinds of track piece the
 * callout card introduces. The first test starts from a fresh save and follows the card, the list
 * of called out kinds and the save file to the end of the run. The second starts from a save that
 * already holds one kind and another language.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiText.h"
#include "game/core/ScreenTexts.h"
#include "game/core/TrackKinds.h"
#include "game/session/SessionManager.h"
#include "game/ui/NewKindCallout.h"
#include "support/GameTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wx::test {
namespace {

// Two wax droppers across the track, then a knife beside it, and the finish.
const char* kLevel = R"({"objects": [{"type": "platform", "position": [0, 0, 60], "size": [6, 1, 140]},
    {"type": "waxDropper", "position": [0, 0, 30], "size": [5, 2, 3], "color": "#ff6fa5"},
    {"type": "waxDropper", "position": [0, 0, 45], "size": [5, 2, 3], "color": "#4ecdc4"},
    {"type": "knife", "position": [2.4, 0, 70], "size": [0.1, 1.4, 1.2]},
    {"type": "finishLine", "position": [0, 0, 90], "size": [6, 3, 1]}]})";

NewKindCallout& Callout(GameTestContext& g) {
    return *g.GetScene().FindObjectOfType<NewKindCallout>();
}
std::string Shown(GameTestContext& g, const char* label) {
    return g.GetScene().FindByName(label)->GetComponent<UiText>()->text;
}

TEST(NewKindCallout, EachKindIsIntroducedOnceAsTheRunNearsItAndTheSaveKeepsItWithItsNextWrite) {
    GameTestContext g(kLevel);
    NewKindCallout& callout = Callout(g);
    const SceneObject& card = *g.GetScene().FindByName("NewKindCard");
    g.Seconds(2);
    EXPECT_FALSE(card.ActiveSelf()) << "nothing is called out before the run starts";
    g.TapTrack();
    // The card is polled while the run moves, so the text checks below read it while the first
    // dropper at z 30 is being introduced.
    ASSERT_TRUE(g.Until([&] { return card.ActiveSelf(); }, 3));
    const ScreenTexts& en = TextsFor(Language::English);
    const auto dropper = static_cast<size_t>(TrackKind::WaxDropper);
    EXPECT_EQ(Shown(g, "NewKindName"), en.kindNames[dropper]);
    EXPECT_EQ(Shown(g, "NewKindLine"), en.kindLines[dropper]);
    EXPECT_TRUE(g.SavedFile().introducedKinds.empty()) << "the file gets it with the next write";
    // The file is read only after the run has left Running, since the kinds were still absent from
    // it when the card appeared.
    ASSERT_TRUE(g.Until([&] { return g.Session()->GetOutcome() != SessionManager::Outcome::Running; }, 30));
    // Three pieces give two entries, in the order met: the droppers at 30 and 45 share one, the
    // knife at 70 adds the other.
    EXPECT_EQ(callout.CalledOut(), (std::vector<TrackKind>{TrackKind::WaxDropper, TrackKind::Knife}))
        << "the second dropper is not called out again";
    EXPECT_EQ(g.SavedFile().introducedKinds, (std::vector<std::string>{"waxDropper", "knife"}));
}

TEST(NewKindCallout, AKindTheSaveHasMetIsNotCalledOutAgainAndTheCardSpeaksTheSavesLanguage) {
    GameTestContext g(kLevel, R"({"introducedKinds": ["waxDropper"], "language": "zh"})");
    NewKindCallout& callout = Callout(g);
    g.TapTrack();
    // The first entry to appear must already be the knife, which shows that both droppers were
    // passed in silence.
    ASSERT_TRUE(g.Until([&] { return !callout.CalledOut().empty(); }, 10));
    EXPECT_EQ(callout.CalledOut(), std::vector<TrackKind>{TrackKind::Knife});
    const ScreenTexts& zh = TextsFor(Language::Chinese);
    EXPECT_EQ(Shown(g, "NewKindName"), zh.kindNames[static_cast<size_t>(TrackKind::Knife)]);
    EXPECT_EQ(Shown(g, "NewKindBadgeText"), zh.newKindBadge);
}

}  // namespace
}  // namespace wx::test
