#pragma once
// The headless runner's bot: taps to start a run, steers the character by dragging a finger and
// presses next (or retry) when the win (or fail) screen is up. How it steers is its kind: `good`
// plans its lane a few seconds ahead over the known track (LanePlanner), `idle` never steers,
// `sloppy` plans a shorter way ahead, reacts late and misses its lane by a random error, as a
// casual player does. Before each run the good and sloppy bots spend their coins on the cheapest
// upgrade they can pay for, one press a tick, as a player tops up between levels; when no upgrade
// is in reach and they have bought nothing for a while, they buy the cheapest look the shop sells
// for their coins instead (the good bot skips the level-end offers' videos, so its looks are all
// bought). The good bot first claims the daily reward when the run has a date. A retry starts a
// moment later each time.

#include "app/native/LanePlanner.h"
#include "platform/Platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class Engine;

enum class BotKind { Good, Idle, Sloppy };

/// One purchase a bot made: the level it was made on (before its run), what, and the coins paid.
struct BotPurchase {
    int level = 0;
    std::string what;
    int price = 0;
};

/// A run a bot started: its level and the coins it held then, after the purchases before it.
struct BotRunStart {
    int level = 0;
    int coins = 0;
    bool bonus = false;  ///< a bonus round, before `level`
};

/// The kind named `good`, `idle` or `sloppy`; nothing for another name.
std::optional<BotKind> ParseBotKind(const std::string& name);

class Autoplay {
public:
    explicit Autoplay(BotKind kind = BotKind::Good, uint64_t seed = 1)
        : _kind(kind), _random(FirstState(seed)) {}

    /// Presses a UI element by name; true when something was pressed.
    using PressFn = std::function<bool(const std::string&)>;

    /// Fills `input` for the next frame from what the scene shows now.
    void Apply(Engine& engine, InputState& input, const PressFn& press);
    /// What it bought, in order.
    const std::vector<BotPurchase>& Purchases() const { return _purchases; }
    /// The runs it started, in order (retries too).
    const std::vector<BotRunStart>& RunStarts() const { return _runStarts; }

private:
    /// The generator's start from the seed: a different one for each seed, never 0.
    static uint64_t FirstState(uint64_t seed);
    float ChooseTargetX(Engine& engine, double now);
    float NextError();
    /// Before a run: buys the cheapest upgrade the coins reach, or else (when it has bought nothing
    /// for a while) the cheapest look; true while it presses or waits for a screen to take a press.
    bool Spend(Engine& engine, const PressFn& press);
    /// Carries on buying the chosen look through the shop: open it, its tab, the item, close it;
    /// true until the shop is closed again (or a step is not taken in time).
    bool BuyLook(Engine& engine, const PressFn& press);
    /// Before a run (the good bot): claims the daily reward when its panel is up; true while it
    /// presses or waits for the panel to take the press.
    bool ClaimDaily(Engine& engine, const PressFn& press);

    BotKind _kind;
    uint64_t _random;
    LanePlanner _planner;
    std::vector<TrackFeature> _features;
    double _nextPlanTime = 0;
    /// Sloppy: the lane it heads for, taken from a plan made a reaction time ago.
    float _heading = 0;
    double _headingTime = -1;
    float _pendingLane = 0;
    double _pendingTime = -1;

    bool _fingerDown = false;
    float _x = 0, _y = 0;
    double _nextPressTime = 0;
    bool _claimTried = false;
    std::vector<BotPurchase> _purchases;
    std::vector<BotRunStart> _runStarts;
    std::optional<BotRunStart> _waitingRun;  ///< the run waiting for its first touch
    double _waitingSince = 0;                ///< when it began to wait
    int _retries = 0;                        ///< tries of its level before the one waiting
    double _shoppingSince = -1;              ///< when it began to wait for the upgrade panel
    double _dailySince = -1;                 ///< when it began to wait for the daily reward's panel
    /// The look it is buying: its tab, its button and the step of the purchase it is at.
    struct LookPurchase {
        std::string tab, button;
        BotPurchase bought;
        int step = 0;
        double stepSince = -1;
    };
    std::optional<LookPurchase> _look;
};

}  // namespace wx
