/*
 * Runs the game from the command line with no window and turns the result into an exit code and
 * the files asked for. RunHeadless first settles the options, letting a replay overwrite them,
 * then sets up the platform before building the App on it, and hands the platform callbacks that
 * do the rest. A tick takes its input from one source (replay, bot or script), optionally records
 * it, and then checks whether the run should stop. Hashes of the level file, the settings and the
 * final scene tie a recording to its replay, so both sides must hash alike.
 */
#include "app/native/HeadlessRunner.h"

#include "app/App.h"
#include "app/GameVersion.h"
#include "app/Replay.h"
#include "app/ReplayRefusal.h"
#include "app/RunRecorder.h"
#include "app/native/Autoplay.h"
#include "app/native/InputScript.h"
#include "app/native/Report.h"
#include "engine/core/StateHash.h"
#include "engine/data/JsonText.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/UiInput.h"
#include "game/content/LevelFile.h"
#include "game/core/ScreenTexts.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/persistence/LevelSequenceGenerator.h"
#include "game/persistence/RemoteConfigManager.h"
#include "game/startup/PersistentManagerRoot.h"
#include "platform/CalendarDay.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/PublisherServices.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

namespace wx {

// Names that do not parse fall back to a finished video and a ready interstitial, without an error
// here.
ServicesConfig ServicesConfigFrom(const RunOptions& options) {
    ServicesConfig config;
    if (!options.remoteConfigFile.empty()) config.remoteConfigFile = options.remoteConfigFile;
    config.ads.initDelay = options.adsInitDelay;
    config.ads.rewarded = ParseRewardedOutcome(options.rewarded).value_or(RewardedOutcome::Finished);
    config.ads.interstitialReady = ParseInterstitialState(options.interstitial).value_or(true);
    // A negative length means none was asked for: headless it becomes 0, in a window
    // kWatchedRewardedVideoSeconds. A given 0 counts as asked for and stays 0 in both.
    config.ads.rewardedVideoSeconds = options.rewardedSeconds >= 0 ? options.rewardedSeconds
                                      : options.headless           ? 0.0
                                                                   : kWatchedRewardedVideoSeconds;
    return config;
}

namespace {

// Opens a platform of its own on the data folder, because RunHeadless needs the settings hash
// before it has built one and the remote store is read through a platform.
std::optional<GameSettings> SettingsAfterRemoteConfig(const RunOptions& options, std::string& error) {
    HeadlessPlatform platform(options.dataDir);
    const std::string file = options.settingsFile.empty() ? options.assetsDir + "/settings/game_settings.json"
                                                          : options.settingsFile;
    auto settings = GameSettingsFile::Load(file, &error);
    if (!settings) return std::nullopt;
    const RemoteConfig store = PublisherServices::LoadRemoteStore(platform, ServicesConfigFrom(options));
    RemoteConfigManager::Apply(*settings, store,
                               [&platform](const std::string& line) { platform.Log(line); });
    return settings;
}

/// A level run's replay names its settings without what the save's upgrades write into them.
std::string SettingsHash(const RunOptions& options, bool levelRun = false) {
    std::string error;
    const auto settings = SettingsAfterRemoteConfig(options, error);
    if (!settings) return {};
    return levelRun ? RunSettingsHash(*settings) : ContentHash(GameSettingsFile::ToJson(*settings));
}

// No path and an unreadable file both give an empty hash. A replay recorded without a level file
// matches on that, and one recorded with a readable file is refused when the file is gone.
std::string LevelFileHash(const std::string& path) {
    if (path.empty()) return {};
    const auto text = ReadTextFile(path, kMaxLevelFileBytes);
    return text ? ContentHash(*text) : std::string();
}

int SaveLevelNumber(App& app) {
    auto* root = app.GetEngine().GetScene().FindObjectOfType<PersistentManagerRoot>();
    return root ? root->SaveSystem().Data().levelNumber : 0;
}

}  // namespace

// Copies first and compares after, because both hashes are taken through `options`: they cover the
// replay's files as they stand on this machine now. A refusal over a hash therefore leaves
// `options` already changed, and the caller must not play with them.
std::string TakeReplaysOptions(const Replay& replay, RunOptions& options) {
    if (std::string why = ReplayRefusal(replay); !why.empty()) return why;
    options.seed = replay.seed;
    options.levelFile = replay.levelFile;
    options.settingsFile = replay.settingsFile;
    options.remoteConfigFile = replay.remoteConfigFile;
    options.lang = replay.lang;
    options.date = replay.date;
    options.rewarded = replay.rewarded;
    options.interstitial = replay.interstitial;
    options.adsInitDelay = replay.adsInitDelay;
    options.rewardedSeconds = replay.rewardedSeconds;
    // The replay's own tick count ends the run, so limits and other input sources are cleared:
    // with frames and seconds at 0, FrameLimit returns 0, no limit, and cannot cut the replay
    // short.
    options.frames = 0;
    options.seconds = 0;
    options.levels = 0;
    options.untilEnd = false;
    options.autoplay = false;
    options.inputPath.clear();
    if (LevelFileHash(options.levelFile) != replay.levelHash)
        return "replay made on another level file than " + options.levelFile;
    if (SettingsHash(options, replay.start.has_value()) != replay.settingsHash)
        return "replay made with other settings";
    return {};
}

Replay ReplayHeader(const RunOptions& options) {
    Replay header;
    header.version = kGameVersion;
    header.seed = options.seed;
    header.levelFile = options.levelFile;
    header.levelHash = LevelFileHash(options.levelFile);
    header.settingsFile = options.settingsFile;
    header.remoteConfigFile = options.remoteConfigFile;
    // The language the run plays in when the save has none: what the locale gives is kept, so the
    // replay plays in it on a machine with another locale.
    header.lang = options.lang.empty() ? LanguageCode(LanguageOfTag(EnvironmentLanguageTag())) : options.lang;
    header.date = options.date;
    header.rewarded = options.rewarded;
    header.interstitial = options.interstitial;
    header.adsInitDelay = options.adsInitDelay;
    // As played: a replay may be played headless or in a window, whose defaults differ.
    header.rewardedSeconds = ServicesConfigFrom(options).ads.rewardedVideoSeconds;
    // The order matters: TakeReplaysOptions clears autoplay and the input path but leaves
    // replayPath, so playing a replay is labelled as one. Autoplay wins over a script, as it does
    // in tickInput.
    header.player = options.autoplay              ? options.bot
                    : !options.replayPath.empty() ? "replay"
                    : options.inputPath.empty()   ? "nobody"
                                                  : "script";
    return header;
}

// Prints the same JSON that SettingsHash hashes for a whole-game replay, so two outputs can be
// compared when a replay is refused for its settings.
int PrintSettings(const RunOptions& options) {
    std::string error;
    const auto settings = SettingsAfterRemoteConfig(options, error);
    if (!settings) {
        std::fprintf(stderr, "waxline: settings not loaded: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", GameSettingsFile::ToJson(*settings).c_str());
    return 0;
}

int WriteLevelSequence(const RunOptions& options) {
    HeadlessPlatform platform(options.dataDir);
    platform.Seed(options.seed);
    const std::string path = options.assetsDir + "/level_sequence.json";
    std::string error;
    const auto sequence = LevelSequenceGenerator::WriteLevelSequenceToFile(
        options.writeLevelSequence.value_or(0), path,
        [&platform](int lo, int hi) { return platform.RandomRange(lo, hi); }, &error,
        [&platform](const std::string& line) { platform.Log(line); }, LevelSequenceGenerator::kShippedCurve);
    if (!sequence) {
        std::fprintf(stderr, "waxline: level sequence not written: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}

// Parses into locals and writes the outputs last, so a refusal part way cannot leave half a size.
// "1080x1920" gives 1080 and 1920; "1080", "1080x" and "1080x1920px" are refused.
bool ParseScreenshotSize(const std::string& text, int& width, int& height) {
    const char* const end = text.data() + text.size();
    int w = 0, h = 0;
    const auto [afterW, wError] = std::from_chars(text.data(), end, w);
    // The test against `end` must come before *afterW is read, since "1080" stops right at the end
    // of the text. A number too large for int sets the error code.
    if (wError != std::errc() || afterW == end || *afterW != 'x') return false;
    const auto [afterH, hError] = std::from_chars(afterW + 1, end, h);
    if (hError != std::errc() || afterH != end) return false;
    if (w < 1 || h < 1 || w > kMaxScreenshotSide || h > kMaxScreenshotSide) return false;
    width = w;
    height = h;
    return true;
}

int64_t FrameLimit(const RunOptions& options) {
    int64_t frameLimit = options.frames > 0 ? options.frames : 0;
    // The 1e-9 taken off before rounding up keeps a rounding error from adding a frame: 0.07 s at
    // 100 fps multiplies to just above 7 and must give 7 frames, not 8.
    if (options.seconds > 0) {
        // In floating point first: seconds × fps may be past what a frame count holds (that is no
        // bound at all), and a run of a sliver of a second still plays its one frame.
        const double frames = std::ceil(options.seconds * options.fps - 1e-9);
        // Written as !(frames < ...) so that a NaN takes the largest count too and is never cast.
        // A result below 1 becomes 1, because 0 would read as no limit.
        const int64_t bySeconds = !(frames < 9.0e18) ? std::numeric_limits<int64_t>::max()
                                  : frames < 1       ? 1
                                                     : static_cast<int64_t>(frames);
        frameLimit = frameLimit > 0 ? std::min(frameLimit, bySeconds) : bySeconds;
    }
    return frameLimit;
}

// Returns 0 for a good run, 1 when the app fails or a replay ends in another state, and 2 when an
// input is refused or a replay, sound or picture cannot be written. kExitProgressLost is tested
// last, so it shows only when none of these happened.
int RunHeadless(const RunOptions& given) {
    RunOptions options = given;
    std::optional<Replay> replay;
    if (!options.replayPath.empty()) {
        std::string error;
        replay = Replay::Load(options.replayPath, error);
        if (replay) error = TakeReplaysOptions(*replay, options);
        if (!error.empty()) {
            std::fprintf(stderr, "waxline: %s\n", error.c_str());
            return 2;
        }
    }
    const Replay header = ReplayHeader(options);
    std::optional<Replay> record;
    if (!options.recordPath.empty()) {
        record = header;
        record->settingsHash = SettingsHash(options);
    }

    HeadlessPlatform platform(options.dataDir);
    platform.SetClockRate(options.fps);
    platform.Seed(options.seed);
    platform.SetFrameLimit(FrameLimit(options));
    platform.SetLanguageTag(options.lang.empty() ? EnvironmentLanguageTag() : options.lang);
    // Never the clock: a run and its state hash must not depend on the day it is played.
    if (!options.date.empty()) platform.SetToday(ParseDateText(options.date));
    platform.SetKeepAudio(!options.audioOutPath.empty());

    const bool wantShot = !options.screenshotPath.empty();
    if (wantShot && !platform.EnableOffscreen(options.screenshotWidth, options.screenshotHeight)) {
        std::fprintf(stderr, "waxline: no offscreen GL context, cannot write %s\n",
                     options.screenshotPath.c_str());
        return 2;
    }

    std::optional<InputScript> script;
    if (!options.inputPath.empty()) {
        std::string error;
        script = InputScript::Load(options.inputPath, error);
        if (!script) {
            std::fprintf(stderr, "waxline: %s\n", error.c_str());
            return 2;
        }
    }

    AppConfig config;
    config.assetsDir = options.assetsDir;
    config.settingsFile = options.settingsFile;
    config.levelFile = options.levelFile;
    config.services = ServicesConfigFrom(options);
    config.runHeader = header;
    // Beside the report, which holds the log.
    if (!options.reportPath.empty()) config.bugReportPath = options.reportPath + ".replay";
    config.recordRuns = !replay;
    if (replay) config.replayStart = replay->start;
    config.soundSeed = options.seed;
    config.keepsSound = !options.audioOutPath.empty();
    config.render = false;  // headless frames draw only when a screenshot is due
    config.drawsFrames = wantShot;
    App app(platform, config);

    bool shotTaken = false;
    bool shotFailed = false;
    auto takeShot = [&] {
        // Set before drawing, so a shot that fails is not tried again on the next frame or at
        // shutdown. The run plays on and the failure shows in the exit code.
        shotTaken = true;
        if (!app.Render()) {
            shotFailed = true;
            return;
        }
        const auto pixels = platform.ReadPixels();
        if (!WritePng(options.screenshotPath, platform.Width(), platform.Height(), pixels)) {
            std::fprintf(stderr, "waxline: could not write %s\n", options.screenshotPath.c_str());
            shotFailed = true;
        }
    };

    auto tick = [&] { return static_cast<int64_t>(app.GetEngine().GetTime().frameCount); };
    // A level run's replay counts its ticks from the level's load, where its clocks start.
    const int64_t replayFirstTick =
        replay && replay->start ? static_cast<int64_t>(replay->start->frameCount) : 0;
    // With a start at frameCount 1200, engine tick 1260 is the replay's tick 60; for a whole-game
    // replay the two are equal.
    auto replayTick = [&] { return tick() - replayFirstTick; };
    bool recordFull = false;
    auto keep = [&](bool kept) {
        if (kept || recordFull) return;
        recordFull = true;
        platform.Log("Replay not recorded: its input passed " + std::to_string(Replay::kMaxBytes) + " bytes");
    };
    auto press = [&](const std::string& name) {
        // Recorded before it is pressed, whether or not it hits an element, so a replay repeats
        // the attempt on the same tick. A replay's own presses come through here too and so reach
        // a new recording.
        if (record) keep(record->RecordPress(tick(), name));
        return app.Press(name);
    };
    Autoplay bot(ParseBotKind(options.bot).value_or(BotKind::Good), options.seed);
    // The scripted finger and the bots touch once per tick of play, in game time, so a run is the
    // same whatever the drawing rate.
    InputState replayed;  // the replay's input as recorded, before it is put on this surface
    auto tickInput = [&](InputState& input) {
        if (app.Failed()) return;
        if (replay) {
            replay->Play(replayTick(), replayed, [&](const std::string& name) { press(name); });
            input = OnSurface(*replay, replayed, platform.Width(), platform.Height());
        } else if (options.autoplay) {
            bot.Apply(app.GetEngine(), input, press);
        } else if (script) {
            // Scripts are written for a surface 1080 wide: on one 540 wide the scale is 0.5 and x
            // 800 lands at 400. The same scale serves y.
            const float scale = static_cast<float>(platform.Width()) / 1080.0f;
            script->Apply(app.GetEngine().GetTime().time, scale, input, [&](const std::string& name) {
                if (!press(name)) platform.Log("press " + name + ": no UI element of that name");
            });
        }
        // Comes last, so the recording holds the input as the game gets it, after scaling or
        // fitting to the surface. Presses made by the source above are already recorded by then.
        if (record) keep(record->Record(tick(), input));
    };

    bool progressLost = false;
    // Levels that have ended (won or lost) so far, for --levels and --until-end; a bonus round takes
    // no level number, so --levels counts only the levels of the sequence.
    int levelsEnded = 0;
    bool levelEnded = false;
    bool stopped = false;
    // Ends are seen after each tick, so a run stops on the same tick at any drawing rate.
    auto afterTick = [&] {
        if (app.Failed()) return false;
        if (replay && replayTick() >= replay->ticks) stopped = true;
        const bool ended = LevelHasEnded(app.GetEngine().GetScene());
        // Counts only the change from playing to ended, since an end that lasts several ticks
        // would otherwise count on each. A retry that ends counts again. A bonus round's end stops
        // an --until-end run but does not move the --levels count.
        if (ended && !levelEnded) {
            if (BonusRoundInPlay(app.GetEngine().GetScene()) == 0) ++levelsEnded;
            if (options.untilEnd || (options.levels > 0 && levelsEnded >= options.levels)) stopped = true;
        }
        levelEnded = ended;
        return !stopped;
    };
    AppCallbacks callbacks = app.Callbacks();
    std::string refusal;
    callbacks.init = [&] {
        app.Init();
        if (app.Failed()) return;
        if (record) {
            record->levelNumber = SaveLevelNumber(app);
            record->surfaceWidth = platform.Width();
            record->surfaceHeight = platform.Height();
        }
        // A whole-game replay plays on from the save, so the save must be at the recorded level; a
        // level run's replay brings its own start and skips the test. Setting `refusal` makes the
        // frame and shutdown callbacks return early, and RunHeadless turns it into exit code 2.
        if (replay && !replay->start && SaveLevelNumber(app) != replay->levelNumber) {
            refusal = "replay made at level " + std::to_string(replay->levelNumber) +
                      ", the save is at level " + std::to_string(SaveLevelNumber(app));
            platform.RequestQuit();
            return;
        }
        // `record` alone installs the source too: with nobody playing, the ticks still have to
        // pass through Record.
        if (script || options.autoplay || replay || record) app.GetEngine().SetTickInputSource(tickInput);
        app.SetAfterTick(afterTick);
    };
    callbacks.frame = [&](double dt) {
        if (!refusal.empty()) return;
        app.Frame(dt);
        if (app.Failed()) return;
        if (stopped) platform.RequestQuit();
        const double now = app.GetEngine().GetTime().time;
        // The 1e-9 lets a clock that has added up to a hair under the asked time count as having
        // reached it.
        if (wantShot && !shotTaken && options.screenshotAt && now + 1e-9 >= *options.screenshotAt) takeShot();
    };
    std::string endHash;
    callbacks.shutdown = [&] {
        if (app.Failed() || !refusal.empty()) return;
        // Taken first, while the scene is as the last tick left it, so drawing the screenshot or
        // writing the report cannot affect the hash.
        endHash = StateHashHex(StateHash(app.GetEngine().GetScene()));
        if (replay)
            platform.Log(endHash == replay->stateHash
                             ? "the replay ended in its recorded state " + endHash
                             : "the replay ended in state " + endHash + ", recorded in " + replay->stateHash);
        if (record) record->ticks = tick();
        if (wantShot && !shotTaken) {
            if (options.screenshotAt)
                platform.Log("The run ended before --at " + std::to_string(*options.screenshotAt) +
                             ": screenshot of the last frame");
            takeShot();
        }
        // A level run's replay plays on a copy of the save: what it loses is the recorded run's.
        progressLost = RunLostProgress(app) && !(replay && replay->start);
        if (!options.reportPath.empty())
            WriteReport(options.reportPath, app, platform, bot.Purchases(), bot.RunStarts());
        // Has to stay last: the hash, the screenshot, the progress check and the report above all
        // read the live app.
        app.Shutdown();
    };
    platform.Run(callbacks);
    if (app.Failed()) {
        std::fprintf(stderr, "waxline: %s\n", app.Error().c_str());
        return 1;
    }
    if (!refusal.empty()) {
        std::fprintf(stderr, "waxline: %s\n", refusal.c_str());
        return 2;
    }
    // Written only now because the state hash and the tick count are known only at the end. A
    // recording that outgrew its limit is not written, but that alone does not change the exit
    // code.
    if (record && !recordFull) {
        record->stateHash = endHash;
        std::ofstream out(options.recordPath, std::ios::binary | std::ios::trunc);
        out << record->ToText() << '\n';
        if (!out) {
            std::fprintf(stderr, "waxline: could not write %s\n", options.recordPath.c_str());
            return 2;
        }
    } else if (record) {
        std::fprintf(stderr, "waxline: no replay written: its input passed %zu bytes\n", Replay::kMaxBytes);
    }
    if (replay && endHash != replay->stateHash) {
        std::fprintf(stderr, "waxline: the replay ended in state %s, recorded in %s\n", endHash.c_str(),
                     replay->stateHash.c_str());
        return 1;
    }
    if (!options.audioOutPath.empty() && !platform.WriteAudioWav(options.audioOutPath)) {
        std::fprintf(stderr, "waxline: could not write %s\n", options.audioOutPath.c_str());
        return 2;
    }
    if (shotFailed) return 2;
    if (progressLost) {
        std::fprintf(stderr, "waxline: the data folder %s could not keep the progress of this run\n",
                     platform.DataPath().c_str());
        return kExitProgressLost;
    }
    return 0;
}

}  // namespace wx
