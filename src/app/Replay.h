#pragma once
// A run's input, tick by tick, with what it was played on (version, level, seed, settings), so it
// can be played again to the same end. A whole session's replay starts from the data folder as it
// stands; a level run's also holds how the level started (the save record, the random source, the
// clocks), so it plays anywhere. See docs/runner.md for the file format.

#include "platform/Platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class Replay {
public:
    /// Limits of a replay file; a recording stops at the byte cap rather than write a bigger one.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int64_t kMaxTicks = 45LL * 86400;
    static constexpr size_t kMaxTouches = 10;
    static constexpr double kMaxCoordinate = 100000;  ///< surface pixels, either sign
    static constexpr size_t kMaxNameLength = 64;

    struct Change {  ///< the input from this tick on, until the next change
        int64_t tick = 0;
        InputState input;
    };
    struct Press {  ///< a UI element pressed by name in a tick
        int64_t tick = 0;
        std::string name;
    };

    /// How a level run started: what its first tick depends on beyond the version and settings.
    struct RunStart {
        std::string save;  ///< the save record's text as the level loaded
        uint64_t randomSeed = 0;
        uint64_t randomDraws = 0;
        double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
        uint64_t frameCount = 0;
        bool adsInitialized = false;  ///< the game's ad manager had heard the network was ready
        double lastInterstitialTime = 0;
        bool adsReady = false;  ///< the network itself
        double adsInitRemaining = 0;
        bool bannerShown = false;
        std::vector<std::string> persistentRoots;  ///< the names of the objects that outlive a load, in order
        std::string persistentActive;              ///< PersistentActiveFlags as the level loaded
        /// Progress lost: -1 never, 0 before the run, N at the run's Nth save (the screens say so).
        int saveFailsAt = -1;
    };

    std::string version;
    uint64_t seed = 1;
    std::string levelFile;  ///< --level, empty for the save's own level
    std::string levelHash;  ///< of the level file's bytes, empty without one
    int levelNumber = 0;    ///< the save's level as the run started
    std::string settingsFile;
    std::string remoteConfigFile;
    std::string settingsHash;  ///< of the settings record after remote configuration
    std::string lang;
    std::string date;  ///< --date, empty without one; optional in the file
    std::string rewarded = "finished";
    std::string interstitial = "ready";
    double adsInitDelay = 1.0;
    double rewardedSeconds = -1.0;
    std::string player;  ///< who played: a bot's name or "script" (for people reading the file)
    int64_t ticks = 0;
    std::string stateHash;
    std::vector<Change> changes;
    std::vector<Press> presses;
    std::optional<RunStart> start;  ///< a level run's; a whole session's replay has none
    /// The surface the input's pixels are on (0 × 0: not recorded; played as they are).
    int surfaceWidth = 0, surfaceHeight = 0;
    std::string outcome;  ///< "completed" or "lost" for a level run (empty for a session)
    int64_t score = 0;
    int uniqueLevel = 0;
    /// A bonus round's run: the won level it followed (0: a level of the sequence; then not written).
    int bonusRound = 0;

    /// Parses replay text; on error returns nullopt and says which field is wrong.
    static std::optional<Replay> Parse(const std::string& text, std::string& error);
    /// Reads (at most kMaxBytes) and parses a file.
    static std::optional<Replay> Load(const std::string& path, std::string& error);
    std::string ToText() const;

    /// Notes the input a tick used; false once the recording would pass kMaxBytes (then nothing
    /// more is kept).
    bool Record(int64_t tick, const InputState& input);
    /// How long an input's entry is in the text (without its tick), counted without writing it.
    static size_t InputTextSize(const InputState& input);
    bool RecordPress(int64_t tick, const std::string& name);
    bool Full() const { return _full; }
    /// Forgets the input kept so far (a new run starts).
    void ClearInput();

    /// The input of `tick`, played forward one tick at a time; presses of that tick go to `onPress`.
    template <typename OnPress>
    void Play(int64_t tick, InputState& input, OnPress&& onPress) {
        while (_nextChange < changes.size() && changes[_nextChange].tick <= tick)
            input = changes[_nextChange++].input;
        while (_nextPress < presses.size() && presses[_nextPress].tick <= tick)
            onPress(presses[_nextPress++].name);
    }

private:
    bool Grow(size_t bytes);

    size_t _bytes = 0;
    bool _full = false;
    size_t _nextChange = 0;
    size_t _nextPress = 0;
};

/// A replay's input as it lands on a surface of `width` × `height` pixels: scaled from the one it
/// was recorded on (of the same shape, or the screens are laid out otherwise).
InputState OnSurface(const Replay& replay, const InputState& input, int width, int height);

/// The 64-bit FNV-1a hash of `bytes` as 16 hex digits: how a replay names a level file and settings.
std::string ContentHash(const std::string& bytes);

}  // namespace wx
