// The desktop binary: a window by default, or the headless runner with --headless.

#include "app/App.h"
#include "app/native/HeadlessRunner.h"
#include "app/native/LevelTools.h"
#include "app/native/RunOptions.h"
#include "engine/core/StateHash.h"
#include "game/startup/PersistentManagerRoot.h"
#include "platform/CalendarDay.h"
#include "platform/glfw/GlfwPlatform.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the player sees of the pace: the time from one swap to the next. A hitch is an interval
// over twice the median, whatever made it; the longest are listed with when they came.
void PrintSwapIntervals(const std::vector<double>& swapTimes) {
    // One swap makes no interval, and the median below indexes a list that must not be empty.
    if (swapTimes.size() < 2) return;
    std::vector<std::pair<double, double>> intervals;  // (ms, s from the start)
    // Each interval is stamped with the swap that ends it: swaps at 1.000, 1.016 and 1.066 s give
    // (16 ms, 1.016 s) and (50 ms, 1.066 s). The length comes first in the pair because the sort
    // below compares that member first.
    for (size_t i = 1; i < swapTimes.size(); ++i)
        intervals.emplace_back((swapTimes[i] - swapTimes[i - 1]) * 1000, swapTimes[i]);
    std::vector<double> sorted;
    for (const auto& interval : intervals) sorted.push_back(interval.first);
    std::sort(sorted.begin(), sorted.end());
    // With an even count this takes the upper of the two middle values: of 4 intervals, index 2,
    // the third shortest.
    const double median = sorted[sorted.size() / 2];
    const auto over =
        std::count_if(sorted.begin(), sorted.end(), [median](double ms) { return ms > 2 * median; });
    // Longest first, the later one first among equals. The times travel with their lengths, which
    // the plain sorted list has lost.
    std::sort(intervals.begin(), intervals.end(), std::greater<>());
    std::printf("swap intervals: median %.2f ms, longest %.2f ms, %td of %zu over twice the median; longest",
                median, sorted.back(), over, sorted.size());
    for (size_t i = 0; i < std::min<size_t>(5, intervals.size()); ++i)
        std::printf("%s %.1f ms at %.2f s", i ? "," : "", intervals[i].first, intervals[i].second);
    std::printf("\n");
}

// One line a frame: its number, when its swap ended (s from the start), the interval from the
// swap before (ms; 0 for the first), its work (ms), how many level loads came before it and
// whether it was a loading frame, so a level's first frames can be picked out and timed.
struct FrameRecord {
    // Both are held in seconds; WriteFrameLog turns the work and the interval into milliseconds as
    // it prints, while the swap time stays in seconds.
    double swapTime, work;
    int levelLoads;
    bool loading;
};

// False when the file cannot be opened or when closing it reports an error, since buffered rows
// may reach the disk only then. An empty list still writes the header row.
bool WriteFrameLog(const std::string& path, const std::vector<FrameRecord>& frames) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    std::fprintf(file, "frame swap_s interval_ms work_ms level_loads loading\n");
    // Intervals come from neighbouring records, so the list must stay in frame order: swaps at
    // 2.000 and 2.020 s put 20.000 in the second row.
    for (size_t i = 0; i < frames.size(); ++i)
        std::fprintf(file, "%zu %.6f %.3f %.3f %d %d\n", i, frames[i].swapTime,
                     i ? (frames[i].swapTime - frames[i - 1].swapTime) * 1000 : 0.0, frames[i].work * 1000,
                     frames[i].levelLoads, frames[i].loading ? 1 : 0);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Taken before anything else, so the first swap's time includes reading the options, opening
    // the window and loading. Swap times in the frame log count from here too.
    const auto started = std::chrono::steady_clock::now();
    // A file that may grow no further (ulimit -f) must fail the write, which the game handles
    // (the save and analytics say so and keep their files whole), not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    wx::RunOptions options;
    bool timeFirstSwap = false;
    bool timeFrames = false;
    std::string frameLogPath;
    options.assetsDir = WX_DEFAULT_ASSETS;
    CLI::App cli{"Waxline: run a chain of candles down the track."};
    // A bad option names itself and shows the usage.
    cli.failure_message(CLI::FailureMessage::help);
    // The range checks let "nan" through (every comparison with it is false): refuse it first.
    const CLI::Validator finite(
        [](std::string& text) {
            // Nothing parsed leaves end at the start of the text, and trailing characters leave it
            // short of the terminator: "5s" stops at the s and is refused. "1e999" overflows to
            // infinity and fails isfinite. An empty result is how a CLI11 validator accepts a
            // value.
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            return end != text.c_str() && *end == '\0' && std::isfinite(value) ? std::string()
                                                                               : "must be a finite number";
        },
        "FINITE");
    cli.add_flag("--headless", options.headless, "No window; fixed frame clock");
    cli.add_option("--data-dir", options.dataDir,
                   "Persistent data folder (save file, analytics, remote configuration)");
    cli.add_option("--assets", options.assetsDir, "Assets folder")->check(CLI::ExistingDirectory);
    cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::PositiveNumber);
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
        ->check(finite)
        ->check(CLI::PositiveNumber);
    cli.add_option("--fps", options.fps, "Frames per second of the headless clock")
        ->check(finite)
        ->check(CLI::Range(1.0, 1000.0));
    cli.add_option("--seed", options.seed, "Random seed");
    cli.add_option("--report", options.reportPath, "Write the JSON report to FILE");
    // The option is kept in a variable because the exclusions can only be declared once the
    // autoplay and bot options exist.
    auto* inputOption =
        cli.add_option("--input", options.inputPath, "Input script (JSON list of timed actions)")
            ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshotPath, "Render a frame to this PNG (headless)");
    cli.add_option("--audio-out", options.audioOutPath,
                   "Write the run's sound mix to this WAV file (headless)");
    cli.add_option("--at", options.screenshotAt, "Game time in seconds of the screenshot")
        ->check(finite)
        ->check(CLI::NonNegativeNumber);
    cli.add_option(
        "--screenshot-size",
        [&](const CLI::results_t& r) {
            // One WxH text fills two fields, which a plain bound variable could not do. Returning
            // false makes CLI11 report the value as a bad one.
            return wx::ParseScreenshotSize(r[0], options.screenshotWidth, options.screenshotHeight);
        },
        "Screenshot size WxH in pixels (default 540x960, at most 8192 a side)");
    cli.add_option("--settings", options.settingsFile, "Authored settings record instead of the shipped one")
        ->check(CLI::ExistingFile);
    auto* autoplayFlag = cli.add_flag("--autoplay", options.autoplay,
                                      "A bot plays: starts the run, steers, presses next or retry");
    auto* botOption = cli.add_option("--bot", options.bot,
                                     "Which bot plays: good (plans ahead), idle (never steers), sloppy (late "
                                     "and inexact); implies --autoplay")
                          ->check(CLI::IsMember({"good", "idle", "sloppy"}));
    // A bot and a script would both move the one finger.
    inputOption->excludes(autoplayFlag)->excludes(botOption);
    cli.add_option("--record", options.recordPath, "Write the run's input to FILE as a replay (headless)");
    // The replay supplies the input itself, so each other source of input is excluded; CLI11 then
    // ends the parse with an error when two are given together.
    cli.add_option("--replay", options.replayPath,
                   "Play the input of a replay FILE (headless or in a window)")
        ->excludes(inputOption)
        ->excludes(autoplayFlag)
        ->excludes(botOption);
    cli.add_option("--levels", options.levels, "Stop once N levels have ended (won or lost)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--until-end", options.untilEnd, "Stop when the win or fail screen is shown");
    cli.add_option("--level", options.levelFile, "Play this level file as the current unique level")
        ->check(CLI::ExistingFile);
    cli.add_option("--remote-config", options.remoteConfigFile,
                   "Remote configuration store (JSON object key -> value)")
        ->check(CLI::ExistingFile);
    cli.add_option("--ads-init-delay", options.adsInitDelay,
                   "Seconds until the simulated ad network is ready")
        ->check(finite)
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--rewarded", options.rewarded, "Outcome of every rewarded video")
        ->check(CLI::IsMember({"finished", "skipped", "failed", "unavailable"}));
    cli.add_option("--rewarded-seconds", options.rewardedSeconds,
                   "Seconds a simulated rewarded video plays (default 0 headless, 3 in a window)")
        ->check(finite)
        ->check(CLI::Range(0.0, 600.0));
    cli.add_option("--interstitial", options.interstitial, "Interstitial state of the simulated ad network")
        ->check(CLI::IsMember({"ready", "unavailable"}));
    cli.add_option("--lang", options.lang, "System language of the run: zh or en (default: the locale's)")
        ->check(CLI::IsMember({"zh", "en"}));
    cli.add_option("--date", options.date,
                   "Local day of the run, YYYY-MM-DD (default: none headless, so no daily reward; the "
                   "clock in a window)")
        ->check(CLI::Validator(
            [](std::string& text) {
                return wx::ParseDateText(text) ? std::string() : "not a date YYYY-MM-DD: " + text;
            },
            "YYYY-MM-DD"));
    cli.add_flag("--print-settings", options.printSettings,
                 "Print the settings record after remote configuration as JSON, and exit");
    cli.add_option("--write-level-sequence", options.writeLevelSequence,
                   "Write <assets>/level_sequence.json for N unique levels, and exit")
        ->check(CLI::Range(1, 1000));
    cli.add_option("--check-level", options.checkLevel,
                   "Print the errors and warnings of a level file, and exit (4 when it has errors)")
        ->check(CLI::ExistingFile);
    // Takes exactly two values, the level file and then the PNG; giving just one is a parse error.
    cli.add_option("--overview", options.overview,
                   "Draw level FILE from above with every object labelled to PNG, and exit")
        ->expected(2);
    cli.add_flag("--time-first-swap", timeFirstSwap,
                 "In a window: print the milliseconds from start to the first frame on the screen");
    cli.add_flag("--time-frames", timeFrames,
                 "In a window: print the median and 90th percentile of each frame's work, and the "
                 "intervals between swaps, at the end");
    cli.add_option("--frame-log", frameLogPath,
                   "In a window: write each frame's swap time, interval, work and level loads to FILE");
    // The macro returns from main on a parse error, and also for --help, so the code below runs
    // only with options that passed their checks.
    CLI11_PARSE(cli, argc, argv);
    // Asks whether the option was typed, not what it holds, and must come before the headless
    // branch, which hands the options on.
    if (botOption->count() > 0) options.autoplay = true;

    // The first match wins and ends the program. The tools come before the headless test, so
    // --check-level with --headless checks the file and plays nothing.
    if (!options.overview.empty()) return wx::DrawOverviewFile(options);
    if (!options.checkLevel.empty()) return wx::CheckLevelFile(options);
    if (options.printSettings) return wx::PrintSettings(options);
    if (options.writeLevelSequence) return wx::WriteLevelSequence(options);
    if (options.headless) return wx::RunHeadless(options);
    // A window plays the person at it: options that only the headless runner reads are refused
    // rather than silently ignored.
    for (const char* name : {"--screenshot", "--audio-out", "--at", "--record", "--input", "--autoplay",
                             "--bot", "--levels", "--until-end", "--seconds", "--fps", "--report"}) {
        // Counting uses catches an option even when it is given its default value. get_option
        // throws for a name that was never added, so renaming an option above means renaming it in
        // this list too.
        if (cli.get_option(name)->count() > 0) {
            std::fprintf(stderr, "waxline: %s needs --headless\n", name);
            return 2;
        }
    }
    // Stays empty when a person plays, which later code tests. The callbacks hold it by reference,
    // so it has to outlive platform.Run.
    std::optional<wx::Replay> replay;
    if (!options.replayPath.empty()) {
        std::string error;
        replay = wx::Replay::Load(options.replayPath, error);
        // Must run before the platform and the config are filled from the options, so that
        // whatever it changes in them reaches both. Its error text shares the exit below with a
        // failed load.
        if (replay) error = wx::TakeReplaysOptions(*replay, options);
        if (!error.empty()) {
            std::fprintf(stderr, "waxline: %s\n", error.c_str());
            return 2;
        }
    }

    wx::GlfwPlatform platform(options.dataDir);
    platform.Seed(options.seed);
    platform.SetLanguageTag(options.lang.empty() ? wx::EnvironmentLanguageTag() : options.lang);
    // A replay plays on the day it was recorded on, or on none: never the clock's.
    if (options.date.empty() && !replay)
        platform.SetTodayFromClock();
    else
        platform.SetToday(wx::ParseDateText(options.date));
    if (!platform.OpenWindow()) {
        std::fprintf(stderr, "waxline: no window could be opened (no display?); try --headless\n");
        return 1;
    }
    wx::AppConfig config;
    config.assetsDir = options.assetsDir;
    config.settingsFile = options.settingsFile;
    config.levelFile = options.levelFile;
    config.services = wx::ServicesConfigFrom(options);
    config.adaptQuality = true;
    config.loadingFrame = true;
    config.runHeader = wx::ReplayHeader(options);
    config.runHeader.player = "player";  // a person at the window
    // Playing a replay does not record it again as a new run.
    config.recordRuns = !replay;
    if (replay) config.replayStart = replay->start;
    config.soundSeed = options.seed;
    wx::App app(platform, config);
    platform.SetFrameLimit(options.frames);
    // A copy whose init a replay swaps for its own below; that replacement therefore has to call
    // app.Init itself.
    wx::AppCallbacks callbacks = app.Callbacks();
    std::string replayEnd;  // how the replay ended; "" while it plays
    bool replayMismatch = false;
    // Lives outside the callbacks because Play gets the same state at every tick and carries it
    // forward.
    wx::InputState replayed;
    if (replay) {
        // The window's own input is not played: the replay's is, tick for tick, until its last.
        const int64_t firstTick = replay->start ? static_cast<int64_t>(replay->start->frameCount) : 0;
        // Ticks are counted from where the replay began: with a start at frame 1200, engine frame
        // 1205 is tick 5. Without a start the count begins at 0.
        auto tick = [&app, firstTick] {
            return static_cast<int64_t>(app.GetEngine().GetTime().frameCount) - firstTick;
        };
        // tick is captured by copy because it is local to this block, which ends before
        // platform.Run calls init. What is captured by reference belongs to main and is still
        // alive then.
        callbacks.init = [&, tick] {
            app.Init();
            // A failed Init leaves no input source installed; main reports the app's error after
            // Run.
            if (app.Failed()) return;
            auto* root = app.GetEngine().GetScene().FindObjectOfType<wx::PersistentManagerRoot>();
            const int level = root ? root->SaveSystem().Data().levelNumber : 0;
            // Only a replay without a start state depends on the save's level. One made at level 7
            // on a save at level 3 quits here before any input is played; a missing root counts as
            // level 0.
            if (!replay->start && level != replay->levelNumber) {
                replayEnd = "replay made at level " + std::to_string(replay->levelNumber) +
                            ", the save is at level " + std::to_string(level);
                replayMismatch = true;
                platform.RequestQuit();
                return;
            }
            // Replaces the tick's input with the recorded one, fitted to the window's size as it
            // is at that tick. Recorded presses go to the app by name.
            app.GetEngine().SetTickInputSource([&, tick](wx::InputState& input) {
                replay->Play(tick(), replayed, [&](const std::string& name) { app.Press(name); });
                input = wx::OnSurface(*replay, replayed, platform.Width(), platform.Height());
            });
            app.SetAfterTick([&, tick] {
                // The state is compared once the recorded number of ticks has run: for 600 ticks,
                // when tick() reaches 600. Earlier or later, the hash would describe another
                // moment.
                if (tick() < replay->ticks) return true;
                const std::string hash = wx::StateHashHex(wx::StateHash(app.GetEngine().GetScene()));
                replayMismatch = hash != replay->stateHash;
                replayEnd = replayMismatch
                                ? "the replay ended in state " + hash + ", recorded in " + replay->stateHash
                                : "the replay ended in its recorded state " + hash;
                platform.Log(replayEnd);
                platform.RequestQuit();
                return false;
            });
        };
    }
    if (timeFirstSwap)
        platform.onFirstSwap = [started] {
            const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - started;
            std::printf("first swap: %.1f ms\n", ms.count());
            // Flushed at once, so a reader on a pipe sees the line while the window is still open.
            std::fflush(stdout);
        };
    std::vector<double> frameWork;
    std::vector<double> swapTimes;  // seconds from the start, just after each frame's swap
    std::vector<FrameRecord> frameLog;
    // One hook serves both options, and each fills only its own lists. frameWork and swapTimes
    // grow together, so one is empty just when the other is.
    if (timeFrames || !frameLogPath.empty())
        platform.onFrameWork = [&, started](double seconds) {
            const double at =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (!frameLogPath.empty())
                frameLog.push_back({at, seconds, app.LevelLoads(), app.WasLoadingFrame()});
            if (!timeFrames) return;
            frameWork.push_back(seconds);
            swapTimes.push_back(at);
        };
    // Returns when the window's run ends; the lists and the replay's outcome are complete only
    // after it.
    platform.Run(callbacks);
    // A log that fails to write is reported but leaves the exit code as it is.
    if (!frameLogPath.empty() && !WriteFrameLog(frameLogPath, frameLog))
        std::fprintf(stderr, "waxline: the frame log %s could not be written\n", frameLogPath.c_str());
    // With no frames, the indexes below would read past the end. For 200 frames they are 100 and
    // 180, and size * 9 / 10 stays below any size above zero.
    if (timeFrames && !frameWork.empty()) {
        // Sorting loses the frame order, which is fine for frameWork alone; swapTimes must stay
        // unsorted for the intervals.
        std::sort(frameWork.begin(), frameWork.end());
        std::printf("frames: %zu, work per frame: median %.2f ms, 90th percentile %.2f ms\n",
                    frameWork.size(), frameWork[frameWork.size() / 2] * 1000,
                    frameWork[frameWork.size() * 9 / 10] * 1000);
        PrintSwapIntervals(swapTimes);
    }
    // Checked before the replay's result, because a failed Init returns before replayMismatch can
    // be set and would otherwise end in 0.
    if (app.Failed()) {
        std::fprintf(stderr, "waxline: %s\n", app.Error().c_str());
        return 1;
    }
    if (replayMismatch) {
        std::fprintf(stderr, "waxline: %s\n", replayEnd.c_str());
        // rfind at position 0 tests how the text starts, so this wording must match the message
        // built in init. A replay for another level exits with 2, like a bad option; one that
        // ended in a different state exits with 1.
        return replayEnd.rfind("replay made at", 0) == 0 ? 2 : 1;
    }
    return 0;
}
