#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wx {

/// The command line of the native binary (see docs/runner.md).
struct RunOptions {
    bool headless = false;
    std::string dataDir;  ///< empty: the platform's default
    std::string assetsDir;
    int64_t frames = 0;  ///< 0: no limit
    double seconds = 0;  ///< 0: no limit
    double fps = 45;
    uint64_t seed = 1;
    std::string reportPath;
    std::string inputPath;   ///< input script (JSON)
    std::string recordPath;  ///< --record: write the run's input as a replay
    std::string replayPath;  ///< --replay: play a replay's input instead of a bot or script
    std::string screenshotPath;
    std::string audioOutPath;  ///< --audio-out: the run's sound as a 16-bit PCM WAV file (headless)
    std::optional<double> screenshotAt;
    int screenshotWidth = 540;
    int screenshotHeight = 960;
    std::string settingsFile;      ///< --settings: the authored settings record instead of the shipped one
    std::string levelFile;         ///< --level: play this level file as the only unique level
    std::string remoteConfigFile;  ///< --remote-config: the remote store (JSON object key → value)
    double adsInitDelay = 1.0;     ///< --ads-init-delay: seconds until the simulated ad network is ready
    std::string rewarded = "finished";  ///< --rewarded: finished | skipped | failed | unavailable
    /// --rewarded-seconds: how long a simulated rewarded video plays; below 0: 0 headless
    /// (scripts get the result the next frame), a few seconds in a window.
    double rewardedSeconds = -1.0;
    std::string interstitial = "ready";     ///< --interstitial: ready | unavailable
    bool printSettings = false;             ///< --print-settings
    std::optional<int> writeLevelSequence;  ///< --write-level-sequence N
    bool autoplay = false;                  ///< --autoplay (or --bot): the bot plays
    std::string bot = "good";               ///< --bot good | idle | sloppy
    std::vector<std::string> overview;      ///< --overview FILE PNG: draw the level from above, and exit
    std::string checkLevel;                 ///< --check-level FILE: report its errors and warnings, and exit
    int levels = 0;                         ///< --levels N: stop once N levels have ended (0: no limit)
    bool untilEnd = false;                  ///< --until-end: stop when the win or fail screen shows
    std::string lang;  ///< --lang zh | en: the system language of the run (empty: the locale's)
    /// --date YYYY-MM-DD: the local day of the run (empty: none headless, the clock in a window).
    std::string date;
};

}  // namespace wx
