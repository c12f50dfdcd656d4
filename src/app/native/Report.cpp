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
#include <map>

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

// A missing layer becomes null, which keeps it apart from a layer whose score is 0.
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
    // nlohmann::json turns a list of pairs that start with a string into an object and the three
    // bare floats into an array, so this is "position" with [x, y, z].
    return {{"position", {p.x, p.y, p.z}}};
}

// The report is made as text a member at a time, and its long lists an entry at a time: a
// thousand analytics lines, runs and log lines held as one document of values would take several
// times the memory of their text, at the very end of a long run. The text is what the library
// writes for the whole document with an indent of 2, keys in its order.
using Members = std::map<std::string, std::string>;

template <class T>
std::string Text(const T& value) {
    return JsonToText(nlohmann::json(value), 2);
}

// A value's text moved in by one level: its later lines start two spaces further in.
void AppendIndented(std::string& out, const std::string& text) {
    for (char c : text) {
        out += c;
        if (c == '\n') out += "  ";
    }
}

std::string ObjectText(const Members& members) {
    if (members.empty()) return "{}";
    std::string out = "{";
    for (const auto& [key, text] : members) {
        out += out.size() > 1 ? ",\n  " : "\n  ";
        out += Text(key);
        out += ": ";
        AppendIndented(out, text);
    }
    return out + "\n}";
}

template <class Item>
std::string ListText(size_t count, Item&& item) {
    if (count == 0) return "[]";
    std::string out = "[";
    for (size_t i = 0; i < count; ++i) {
        out += i > 0 ? ",\n  " : "\n  ";
        AppendIndented(out, JsonToText(item(i), 2));
    }
    return out + "\n]";
}

}  // namespace

// Without a persistent root there is no save system to ask, and the answer is false.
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
    Members report;
    report["outcome"] = Text(LevelOutcome(engine.GetScene()));
    report["chain"] = Text(ChainReport(engine.GetScene()));
    const auto* price = engine.GetScene().FindObjectOfType<PriceManager>();
    report["totalPrice"] = Text(price ? price->GetPrice() : 0.0f);
    const auto* session = engine.GetScene().FindObjectOfType<SessionManager>();
    report["score"] = Text(session ? session->LevelScore() : 0);
    report["coinsShown"] = Text(session ? session->CoinsShown() : 0);
    report["language"] = Text(LanguageCode(CurrentLanguage()));
    if (nlohmann::json end = LevelEndReport(session); !end.is_null()) report["levelEnd"] = Text(end);
    report["player"] = Text(PlayerReport(engine.GetScene()));
    report["frames"] = Text(engine.GetTime().drawnFrames);
    report["ticks"] = Text(engine.GetTime().frameCount);
    report["gameTime"] = Text(engine.GetTime().time);
    // The save as the file holds it (null when there is none or it does not parse).
    nlohmann::json save = nullptr;
    auto* root = engine.GetScene().FindObjectOfType<PersistentManagerRoot>();
    if (root) {
        if (const auto text = ReadTextFile(root->SaveSystem().SavePath(), SaveSystem::kMaxFileSize))
            save = ParseJsonText(*text).value_or(nlohmann::json(nullptr));
        report["levelNumber"] = Text(root->SaveSystem().Data().levelNumber);
        report["uniqueLevel"] = Text(root->SaveSystem().Data().lastPlayedUniqueLevel);
    }
    // A bonus round in play: the won level it follows (the level numbers stay the sequence's).
    report["bonusRound"] = Text(BonusRoundInPlay(engine.GetScene()));
    report["save"] = Text(save);
    save = nullptr;
    // The daily streak as the save holds it: days claimed in a row and the day of the last claim.
    nlohmann::json daily = {{"streak", 0}, {"lastClaim", nullptr}};
    if (root && root->SaveSystem().Data().dailyLastClaim > 0)
        daily = {{"streak", root->SaveSystem().Data().dailyStreak},
                 {"lastClaim", DateText(root->SaveSystem().Data().dailyLastClaim)}};
    Members economy;
    economy["coins"] = Text(root ? root->SaveSystem().Data().coin : 0);
    economy["purchases"] = ListText(purchases.size(), [&](size_t i) -> nlohmann::json {
        const BotPurchase& p = purchases[i];
        return {{"level", p.level}, {"what", p.what}, {"price", p.price}};
    });
    economy["runs"] = ListText(runStarts.size(), [&](size_t i) -> nlohmann::json {
        nlohmann::json run = {{"level", runStarts[i].level}, {"coins", runStarts[i].coins}};
        if (runStarts[i].bonus) run["bonus"] = true;
        return run;
    });
    economy["daily"] = Text(daily);
    report["economy"] = ObjectText(economy);
    report["saveFailed"] = Text(RunLostProgress(app));
    const PublisherServices* services = app.Services();
    const std::vector<std::string> none;
    const std::vector<std::string>& analytics = services ? services->analytics.Lines() : none;
    report["analytics"] = ListText(analytics.size(), [&](size_t i) {
        return ParseJsonText(analytics[i]).value_or(nlohmann::json(analytics[i]));
    });
    report["analyticsDropped"] = Text(services ? services->analytics.LinesDropped() : 0);
    const std::vector<std::string>& log = platform.LogLines();
    report["log"] = ListText(log.size(), [&](size_t i) { return nlohmann::json(log[i]); });
    report["logDropped"] = Text(platform.LogLinesDropped());
    const auto& haptics = platform.HapticsPlayed();
    report["haptics"] =
        ListText(haptics.size(), [&](size_t i) { return nlohmann::json(HapticKindName(haptics[i])); });
    report["hapticsDropped"] = Text(platform.HapticsDropped());
    const auto& sounds = app.GetEngine().Audio().PlayedSounds();
    report["sounds"] = ListText(sounds.size(), [&](size_t i) { return nlohmann::json(sounds[i].name); });
    report["soundsDropped"] = Text(app.GetEngine().Audio().PlayedDropped());
    report["soundStartsPerSecondAtWorst"] = Text(app.GetEngine().Audio().MostStartsInASecond());
    report["stateHash"] = Text(StateHashHex(StateHash(engine.GetScene())));
    return ObjectText(report);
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
