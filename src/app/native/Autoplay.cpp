#include "app/native/Autoplay.h"

#include "app/native/TrackFeatures.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "game/core/GameSettings.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveSystem.h"
#include "game/progression/UpgradeManager.h"
#include "game/session/SessionManager.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/ShopUIController.h"

#include <algorithm>
#include <cmath>

namespace wx {

// The bot plays from outside the scene, as a player would, and every load builds a new level
// scene: it looks up the character, the chain and the tally by search when it plans.

namespace {

// How often the good bot plans again, and how far ahead (seconds).
constexpr double kPlanEvery = 0.1;
constexpr float kGoodHorizon = 3.0f;
// The sloppy bot: a shorter look, a late reaction and a lane missed by up to kSloppyError metres.
constexpr double kSloppyPlanEvery = 0.3;
constexpr float kSloppyHorizon = 1.2f;
constexpr double kSloppyReaction = 0.35;
constexpr float kSloppyError = 0.5f;
// How long a bot before its run waits for the upgrade panel to take a press.
constexpr double kShoppingWait = 1.5;
// Levels without a purchase after which a bot that cannot reach an upgrade buys a look instead:
// a player with coins and nothing to spend them on looks through the shop.
constexpr int kLevelsBeforeALook = 2;
// A retry starts this much later than the try before (cycling through kRetryPhases), as a player
// takes a breath: a level lost to a machine's timing is not lost the same way at every retry.
constexpr double kRetryPause = 0.25;
constexpr int kRetryPhases = 8;

}  // namespace

std::optional<BotKind> ParseBotKind(const std::string& name) {
    if (name == "good") return BotKind::Good;
    if (name == "idle") return BotKind::Idle;
    if (name == "sloppy") return BotKind::Sloppy;
    return std::nullopt;
}

uint64_t Autoplay::FirstState(uint64_t seed) {
    // A bijective mix (splitmix64), so neighbouring seeds start far apart; xorshift stays at 0 forever.
    uint64_t z = seed + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return z != 0 ? z : 0x9e3779b97f4a7c15ull;
}

float Autoplay::NextError() {
    // A small generator of its own, so the game's random source is left as it would be.
    _random ^= _random << 13;
    _random ^= _random >> 7;
    _random ^= _random << 17;
    const float unit = static_cast<float>(_random >> 40) / static_cast<float>(1u << 24);
    return (unit * 2.0f - 1.0f) * kSloppyError;
}

float Autoplay::ChooseTargetX(Engine& engine, double now) {
    Scene& scene = engine.GetScene();
    auto* player = scene.FindObjectOfType<PlayerMovementController>();
    if (!player || !player->gameSettings) return 0.0f;
    const GameSettings& s = *player->gameSettings;
    const bool sloppy = _kind == BotKind::Sloppy;
    if (now >= _nextPlanTime) {
        _nextPlanTime = now + (sloppy ? kSloppyPlanEvery : kPlanEvery);
        ChainWorth chain;
        if (const auto* stack = scene.FindObjectOfType<FrontStackMovementManager>())
            chain.length = static_cast<int>(stack->stackable.size());
        if (const auto* price = scene.FindObjectOfType<PriceManager>()) chain.price = price->GetPrice();
        CollectTrackFeatures(scene, WorthsFor(s, chain), _features);
        LanePlanSetup setup;
        setup.minX = s.minPlayerX;
        setup.maxX = s.maxPlayerX;
        setup.z = player->GetTransform().Position().z;
        setup.x = player->TargetXOffset();
        setup.forwardSpeed = std::max(player->GetSpeed(), 1.0f);
        setup.sidewaysSpeed = std::max(s.playerHorizontalSpeed, 0.5f) * 0.8f;
        setup.horizon = sloppy ? kSloppyHorizon : kGoodHorizon;
        _planner.Plan(setup, _features);
        if (sloppy && _pendingTime < 0) {
            // What it sees now it acts on a reaction time later, and not quite on the mark.
            _pendingLane = std::clamp(_planner.LaneAt(0.2f) + NextError(), s.minPlayerX, s.maxPlayerX);
            _pendingTime = now + kSloppyReaction;
        }
    }
    if (!sloppy) return _planner.LaneAt(0.15f);
    if (_pendingTime >= 0 && now >= _pendingTime) {
        _heading = _pendingLane;
        _headingTime = now;
        _pendingTime = -1;
    }
    return _headingTime < 0 ? player->TargetXOffset() : _heading;
}

bool Autoplay::Spend(Engine& engine, const PressFn& press) {
    Scene& scene = engine.GetScene();
    const auto* upgrades = scene.FindObjectOfType<UpgradeManager>();
    auto* root = scene.FindObjectOfType<PersistentManagerRoot>();
    if (!upgrades || !root || !upgrades->gameSettings) return false;
    const SaveData& save = root->SaveSystem().Data();
    const GameSettings& s = *upgrades->gameSettings;
    // The price of the next level, as the upgrade manager holds a saved level to its table.
    auto next = [](const std::vector<GameSettings::UpgradeLevel>& table, int level) {
        return table[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))].cost;
    };
    struct Option {
        const char* button;
        const char* what;
        int level, cost;
    };
    std::vector<Option> options;
    if (upgrades->LongerStackEnabled() && !upgrades->LongerStackMax())
        options.push_back({"longerStackButton", "longerStack", upgrades->GetThrowLevel() + 1,
                           next(s.longerStackTable, upgrades->GetThrowLevel())});
    if (upgrades->BonusEnabled() && !upgrades->BonusMax())
        options.push_back({"bonusButton", "bonus", upgrades->GetBonusLevel() + 1,
                           next(s.bonusTable, upgrades->GetBonusLevel())});
    if (_look) return BuyLook(engine, press);
    const auto cheapest = std::min_element(options.begin(), options.end(),
                                           [](const Option& a, const Option& b) { return a.cost < b.cost; });
    const int level = save.levelNumber;
    if (cheapest == options.end() || cheapest->cost > save.coin) {
        const int lastBought = _purchases.empty() ? 0 : _purchases.back().level;
        if (level - lastBought < kLevelsBeforeALook) return false;
        // The cheapest look the shop sells for coins now.
        auto consider = [&](const auto& items, const char* kind, const char* tab, const char* button) {
            for (size_t i = 0; i < items.size(); ++i) {
                const auto& item = items[i];
                if (!SellsForCoins(item, level, save.coin) || (_look && _look->bought.price <= item.price))
                    continue;
                const std::string n = std::to_string(i);
                _look = LookPurchase{tab, button + n, {level, std::string(kind) + " " + n, item.price}};
            }
        };
        consider(s.candleItems, "candle", "candleTabButton", "candleButton");
        consider(s.glitterItems, "glitter", "glitterTabButton", "glitterButton");
        return _look && BuyLook(engine, press);
    }
    // The panel takes presses a moment after the scene appears: wait for it, a while at most.
    const double now = engine.GetTime().unscaledTime;
    if (_shoppingSince < 0) _shoppingSince = now;
    if (!press(cheapest->button)) return now - _shoppingSince < kShoppingWait;
    _purchases.push_back(
        {level, std::string(cheapest->what) + " " + std::to_string(cheapest->level), cheapest->cost});
    return true;
}

bool Autoplay::BuyLook(Engine& engine, const PressFn& press) {
    const double now = engine.GetTime().unscaledTime;
    if (_look->stepSince < 0) _look->stepSince = now;
    enum Step { OpenShop, OpenTab, PressItem, CloseShop, LeaveShop };
    if (_look->step == LeaveShop) {
        // The run starts once the shop has gone, as a player taps the track then.
        const auto* shop = engine.GetScene().FindObjectOfType<ShopUIController>();
        if (shop && shop->Object().ActiveSelf() && now - _look->stepSince < kShoppingWait) return true;
        _look.reset();
        return false;
    }
    const std::string button = _look->step == OpenShop    ? "shopButton"
                               : _look->step == OpenTab   ? _look->tab
                               : _look->step == PressItem ? _look->button
                                                          : "closeShopButton";
    if (press(button)) {
        if (_look->step == PressItem) _purchases.push_back(_look->bought);
        ++_look->step;
        _look->stepSince = now;
        return true;
    }
    if (now - _look->stepSince < kShoppingWait) return true;
    // A step not taken in time: close the shop if it was opened, and play.
    _look->step = _look->step == OpenShop ? LeaveShop : CloseShop;
    _look->stepSince = now;
    return true;
}

bool Autoplay::ClaimDaily(Engine& engine, const PressFn& press) {
    if (!engine.GetScene().FindObjectOfType<DailyRewardPanel>()) {
        _dailySince = -1;
        return false;
    }
    const double now = engine.GetTime().unscaledTime;
    if (_dailySince < 0) _dailySince = now;
    if (!press("dailyClaimButton")) return now - _dailySince < kShoppingWait;
    return true;
}

void Autoplay::Apply(Engine& engine, InputState& input, const PressFn& press) {
    // A run is noted once it has started, with the coins held as it waited (after the purchases).
    const auto* session = engine.GetScene().FindObjectOfType<SessionManager>();
    if (session && session->Save() && session->IsWaitingForStartInput()) {
        const BotRunStart run{session->Save()->levelNumber, session->Save()->coin, session->BonusRound() > 0};
        if (!_waitingRun) {
            const bool retry = !_runStarts.empty() && _runStarts.back().level == run.level &&
                               _runStarts.back().bonus == run.bonus;
            _retries = retry ? _retries + 1 : 0;
            _waitingSince = engine.GetTime().unscaledTime;
        }
        _waitingRun = run;
    } else if (_waitingRun) {
        _runStarts.push_back(*_waitingRun);
        _waitingRun.reset();
    }
    input.mousePressed = input.mouseReleased = false;
    input.mouseDeltaX = input.mouseDeltaY = 0;
    input.touches.clear();
    const double now = engine.GetTime().unscaledTime;
    const float w = static_cast<float>(engine.GetPlatform().Width());
    const float h = static_cast<float>(engine.GetPlatform().Height());

    // Screens first: a press on next or retry moves on (tried twice a second).
    if (press && now >= _nextPressTime) {
        _nextPressTime = now + 0.5;
        // Ads are closed; an offered item is claimed once (a second look at the panel means the
        // video did not pay, so it is declined); then next, or retry. The good bot, a player with
        // coins to spare, skips the offer's video and buys its looks in the shop instead: were it
        // to win every look by video, nothing but the upgrades would be left to spend its coins on.
        const bool watchesOffers = _kind != BotKind::Good;
        for (const char* name : {"interstitialCloseButton", "bannerCloseButton", "rewardedOfferClaimButton",
                                 "rewardedLoseItButton", "loseItButton", "retryButton"}) {
            const std::string n = name;
            if (n == "rewardedOfferClaimButton" && (_claimTried || !watchesOffers)) continue;
            if (press(name)) {
                if (n == "rewardedOfferClaimButton") _claimTried = true;
                if (n == "loseItButton" || n == "retryButton") _claimTried = false;
                _fingerDown = false;
                return;
            }
        }
    }

    auto* player = engine.GetScene().FindObjectOfType<PlayerMovementController>();
    if (!player) return;
    // A run starts on its own level: a finger put down on the screen before (over a win screen
    // as the next level loads, say) would start the next run before the bot could shop for it.
    if (!_fingerDown && (!session || !session->IsWaitingForStartInput())) return;
    if (!_fingerDown && _kind == BotKind::Good && press && ClaimDaily(engine, press)) return;
    if (!_fingerDown && _kind != BotKind::Idle && press && Spend(engine, press)) return;
    _shoppingSince = -1;
    if (!_fingerDown && now - _waitingSince < kRetryPause * (_retries % kRetryPhases)) return;
    Touch t;
    if (!_fingerDown) {
        // The first touch on open track starts the run; keep the finger down from then on.
        _x = w * 0.5f;
        _y = h * 0.3f;
        _fingerDown = true;
        t.phase = Touch::Phase::Began;
    } else {
        float dx = 0;
        if (player->IsMoving() && _kind != BotKind::Idle) {
            const float targetX = ChooseTargetX(engine, engine.GetTime().time);
            const float error = targetX - player->TargetXOffset();
            Camera* cam = Camera::Main(engine.GetScene());
            if (cam && std::abs(error) > 0.05f && player->gameSettings) {
                const glm::vec3 pos = player->GetTransform().Position();
                const float perPixel = glm::length(cam->ScreenMoveToWorld(pos, 1.0f, 0.0f));
                const float unit = perPixel * std::max(player->gameSettings->controllerSensitivity, 1e-3f);
                dx = std::clamp(error / unit, -w * 0.03f, w * 0.03f);
            }
        }
        // Keep the finger on the screen: recentre it when it nears an edge (no movement that frame).
        if (_x + dx < w * 0.1f || _x + dx > w * 0.9f) {
            _x = w * 0.5f;
            dx = 0;
        }
        _x += dx;
        t.phase = dx != 0 ? Touch::Phase::Moved : Touch::Phase::Stationary;
        t.deltaX = dx;
    }
    t.x = _x;
    t.y = _y;
    input.touches.push_back(t);
    input.mouseDown = true;
    input.mousePressed = t.phase == Touch::Phase::Began;
    input.mouseX = _x;
    input.mouseY = _y;
    input.mouseDeltaX = t.deltaX;
}

}  // namespace wx
