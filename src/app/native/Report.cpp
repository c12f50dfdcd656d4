#include "app/native/Report.h"

#include "app/App.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "engine/data/JsonText.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/RunStarter.h"
#include "game/core/ScreenTexts.h"
#include "game/levelend/LevelEndWall.h"
#include "game/levelend/LevelEndWallLayer.h"
#include "game/session/SessionManager.h"
#include "game/stack/CollectableCandle.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/stack/Rolling.h"
#include "game/startup/PersistentManagerRoot.h"
#include "platform/CalendarDay.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace wx {

// The report reads the scene from outside, whichever builder made it (the game's scenes, a tool's
// or a test's level) and whatever loads came before: what it reports is found by search.

const char* LevelOutcome(const Scene& scene) {
    if (const SessionManager* session = scene.FindObjectOfType<SessionManager>()) {
        switch (session->GetOutcome()) {
            case SessionManager::Outcome::Completed:
                return "completed";
            case SessionManager::Outcome::Lost:
                return "lost";
            case SessionManager::Outcome::Running:
                return "running";
        }
    }
    const RunStarter* run = scene.FindObjectOfType<RunStarter>();
    if (!run) return "running";
    switch (run->GetOutcome()) {
        case RunStarter::Outcome::Completed:
            return "completed";
        case RunStarter::Outcome::Lost:
            return "lost";
        case RunStarter::Outcome::Running:
            break;
    }
    return "running";
}

namespace {

// The chain from the character outwards: each candle's layers, price and pose.
nlohmann::json ChainReport(const Scene& scene) {
    nlohmann::json chain = {{"length", 0}, {"candles", nlohmann::json::array()}};
    const auto* stack = scene.FindObjectOfType<FrontStackMovementManager>();
    if (!stack) return chain;
    chain["length"] = stack->stackable.size();
    for (const Ref<Rigidbody>& link : stack->stackable) {
        const Rigidbody* body = link.Get();
        const auto* candle = body ? body->GetComponent<CollectableCandle>() : nullptr;
        const auto* rolling = body ? body->GetComponent<Rolling>() : nullptr;
        if (!candle) continue;
        chain["candles"].push_back({{"layers", candle->LayerCount()},
                                    {"price", candle->Price()},
                                    {"upright", rolling && rolling->GetVertical()}});
    }
    return chain;
}

nlohmann::json LayerScore(const LevelEndWallLayer* layer) {
    return layer ? nlohmann::json(static_cast<int>(layer->GetScore())) : nlohmann::json(nullptr);
}

// The tower and the wall as the level end left them; null before a level end has started.
nlohmann::json LevelEndReport(const SessionManager* session) {
    if (!session || !session->LevelCompletedOnce() || !session->levelEndWall) return nullptr;
    const LevelEndWall& wall = *session->levelEndWall.Get();
    return {{"towerHeight", session->moneyTower ? session->moneyTower->GetTransform().Position().y : 0.0f},
            {"litLayer", LayerScore(wall.HighestLitLayer())},
            {"goldLayer", LayerScore(wall.GoldLayer())},
            {"highScoreMarkerHeight", wall.HighScoreIndicatorHeight()}};
}

nlohmann::json PlayerReport(const Scene& scene) {
    const auto* player = scene.FindObjectOfType<PlayerMovementController>();
    if (!player) return nullptr;
    const glm::vec3 p = player->GetTransform().Position();
    return {{"position", {p.x, p.y, p.z}}};
}

}  // namespace

bool RunLostProgress(App& app) {
    auto* root = app.GetEngine().GetScene().FindObjectOfType<PersistentManagerRoot>();
    return root && !root->SaveSystem().ProgressKept();
}

int BonusRoundInPlay(const Scene& scene) {
    const auto* session = scene.FindObjectOfType<SessionManager>();
    return session ? session->BonusRound() : 0;
}

std::string ReportText(App& app, Platform& platform, const std::vector<BotPurchase>& purchases,
                       const std::vector<BotRunStart>& runStarts) {
    Engine& engine = app.GetEngine();
    nlohmann::json report;
    report["outcome"] = LevelOutcome(engine.GetScene());
    report["chain"] = ChainReport(engine.GetScene());
    const auto* price = engine.GetScene().FindObjectOfType<PriceManager>();
    report["totalPrice"] = price ? price->GetPrice() : 0.0f;
    const auto* session = engine.GetScene().FindObjectOfType<SessionManager>();
    report["score"] = session ? session->LevelScore() : 0;
    report["coinsShown"] = session ? session->CoinsShown() : 0;
    report["language"] = LanguageCode(CurrentLanguage());
    if (nlohmann::json end = LevelEndReport(session); !end.is_null()) report["levelEnd"] = end;
    report["player"] = PlayerReport(engine.GetScene());
    report["frames"] = engine.GetTime().drawnFrames;
    report["ticks"] = engine.GetTime().frameCount;
    report["gameTime"] = engine.GetTime().time;
    // The save as the file holds it (null when there is none or it does not parse).
    nlohmann::json save = nullptr;
    auto* root = engine.GetScene().FindObjectOfType<PersistentManagerRoot>();
    if (root) {
        if (const auto text = ReadTextFile(root->SaveSystem().SavePath(), SaveSystem::kMaxFileSize))
            save = ParseJsonText(*text).value_or(nlohmann::json(nullptr));
        report["levelNumber"] = root->SaveSystem().Data().levelNumber;
        report["uniqueLevel"] = root->SaveSystem().Data().lastPlayedUniqueLevel;
    }
    // A bonus round in play: the won level it follows (the level numbers stay the sequence's).
    report["bonusRound"] = BonusRoundInPlay(engine.GetScene());
    report["save"] = save;
    nlohmann::json bought = nlohmann::json::array();
    for (const BotPurchase& p : purchases)
        bought.push_back({{"level", p.level}, {"what", p.what}, {"price", p.price}});
    // The daily streak as the save holds it: days claimed in a row and the day of the last claim.
    nlohmann::json daily = {{"streak", 0}, {"lastClaim", nullptr}};
    if (root && root->SaveSystem().Data().dailyLastClaim > 0)
        daily = {{"streak", root->SaveSystem().Data().dailyStreak},
                 {"lastClaim", DateText(root->SaveSystem().Data().dailyLastClaim)}};
    nlohmann::json runs = nlohmann::json::array();
    for (const BotRunStart& r : runStarts) {
        runs.push_back({{"level", r.level}, {"coins", r.coins}});
        if (r.bonus) runs.back()["bonus"] = true;
    }
    report["economy"] = {{"coins", root ? root->SaveSystem().Data().coin : 0},
                         {"purchases", bought},
                         {"runs", runs},
                         {"daily", daily}};
    report["saveFailed"] = RunLostProgress(app);
    nlohmann::json analytics = nlohmann::json::array();
    size_t analyticsDropped = 0;
    if (PublisherServices* services = app.Services()) {
        for (const auto& line : services->analytics.Lines())
            analytics.push_back(ParseJsonText(line).value_or(line));
        analyticsDropped = services->analytics.LinesDropped();
    }
    report["analytics"] = analytics;
    report["analyticsDropped"] = analyticsDropped;
    report["log"] = platform.LogLines();
    report["logDropped"] = platform.LogLinesDropped();
    nlohmann::json haptics = nlohmann::json::array();
    for (HapticKind k : platform.HapticsPlayed()) haptics.push_back(HapticKindName(k));
    report["haptics"] = haptics;
    report["hapticsDropped"] = platform.HapticsDropped();
    nlohmann::json sounds = nlohmann::json::array();
    for (const Mixer::Played& p : app.GetEngine().Audio().PlayedSounds()) sounds.push_back(p.name);
    report["sounds"] = sounds;
    report["soundsDropped"] = app.GetEngine().Audio().PlayedDropped();
    report["soundStartsPerSecondAtWorst"] = app.GetEngine().Audio().MostStartsInASecond();
    report["stateHash"] = StateHashHex(StateHash(engine.GetScene()));
    return JsonToText(report, 2);
}

bool WriteReport(const std::string& path, App& app, Platform& platform,
                 const std::vector<BotPurchase>& purchases, const std::vector<BotRunStart>& runStarts) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ReportText(app, platform, purchases, runStarts) << '\n';
    if (!out) {
        platform.Log("Could not write the report to " + path);
        return false;
    }
    return true;
}

}  // namespace wx
