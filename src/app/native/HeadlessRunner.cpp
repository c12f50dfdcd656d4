#include "app/native/HeadlessRunner.h"

#include "app/App.h"
#include "app/native/Autoplay.h"
#include "app/native/InputScript.h"
#include "app/native/Report.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/UiInput.h"
#include "game/persistence/GameSettingsFile.h"
#include "game/persistence/LevelSequenceGenerator.h"
#include "game/persistence/RemoteConfigManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "services/PublisherServices.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace wx {

ServicesConfig ServicesConfigFrom(const RunOptions& options) {
    ServicesConfig config;
    if (!options.remoteConfigFile.empty()) config.remoteConfigFile = options.remoteConfigFile;
    config.ads.initDelay = options.adsInitDelay;
    config.ads.rewarded = ParseRewardedOutcome(options.rewarded).value_or(RewardedOutcome::Finished);
    config.ads.interstitialReady = ParseInterstitialState(options.interstitial).value_or(true);
    config.ads.rewardedVideoSeconds = options.rewardedSeconds >= 0 ? options.rewardedSeconds
                                      : options.headless           ? 0.0
                                                                   : kWatchedRewardedVideoSeconds;
    return config;
}

int PrintSettings(const RunOptions& options) {
    HeadlessPlatform platform(options.dataDir);
    const std::string file = options.settingsFile.empty() ? options.assetsDir + "/settings/game_settings.json"
                                                          : options.settingsFile;
    std::string error;
    auto settings = GameSettingsFile::Load(file, &error);
    if (!settings) {
        std::fprintf(stderr, "waxline: settings not loaded: %s\n", error.c_str());
        return 1;
    }
    const RemoteConfig store = PublisherServices::LoadRemoteStore(platform, ServicesConfigFrom(options));
    RemoteConfigManager::Apply(*settings, store,
                               [&platform](const std::string& line) { platform.Log(line); });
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

bool ParseScreenshotSize(const std::string& text, int& width, int& height) {
    const char* const end = text.data() + text.size();
    int w = 0, h = 0;
    const auto [afterW, wError] = std::from_chars(text.data(), end, w);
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
    if (options.seconds > 0) {
        // In floating point first: seconds × fps may be past what a frame count holds (that is no
        // bound at all), and a run of a sliver of a second still plays its one frame.
        const double frames = std::ceil(options.seconds * options.fps - 1e-9);
        const int64_t bySeconds = !(frames < 9.0e18) ? std::numeric_limits<int64_t>::max()
                                  : frames < 1       ? 1
                                                     : static_cast<int64_t>(frames);
        frameLimit = frameLimit > 0 ? std::min(frameLimit, bySeconds) : bySeconds;
    }
    return frameLimit;
}

int RunHeadless(const RunOptions& options) {
    HeadlessPlatform platform(options.dataDir);
    platform.SetClockRate(options.fps);
    platform.Seed(options.seed);
    platform.SetFrameLimit(FrameLimit(options));
    platform.SetLanguageTag(options.lang.empty() ? EnvironmentLanguageTag() : options.lang);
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
    config.render = false;  // headless frames draw only when a screenshot is due
    config.drawsFrames = wantShot;
    App app(platform, config);

    bool shotTaken = false;
    bool shotFailed = false;
    auto takeShot = [&] {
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

    auto press = [&](const std::string& name) { return UiPressByName(app.GetEngine().GetScene(), name); };
    Autoplay bot(ParseBotKind(options.bot).value_or(BotKind::Good), options.seed);
    // The scripted finger and the bots touch once per tick of play, in game time, so a run is the
    // same whatever the drawing rate.
    auto tickInput = [&](InputState& input) {
        if (app.Failed()) return;
        if (options.autoplay) {
            bot.Apply(app.GetEngine(), input, press);
            return;
        }
        const float scale = static_cast<float>(platform.Width()) / 1080.0f;
        script->Apply(app.GetEngine().GetTime().time, scale, input, [&](const std::string& name) {
            if (!press(name)) platform.Log("press " + name + ": no UI element of that name");
        });
    };

    bool progressLost = false;
    // Levels that have ended (won or lost) so far, for --levels and --until-end.
    int levelsEnded = 0;
    bool levelEnded = false;
    bool stopped = false;
    // Ends are seen after each tick, so a run stops on the same tick at any drawing rate.
    auto afterTick = [&] {
        if (app.Failed()) return false;
        const bool ended = LevelHasEnded(app.GetEngine().GetScene());
        if (ended && !levelEnded) {
            ++levelsEnded;
            if (options.untilEnd || (options.levels > 0 && levelsEnded >= options.levels)) stopped = true;
        }
        levelEnded = ended;
        return !stopped;
    };
    AppCallbacks callbacks = app.Callbacks();
    callbacks.init = [&] {
        app.Init();
        if (script || options.autoplay) app.GetEngine().SetTickInputSource(tickInput);
        app.GetEngine().SetAfterTick(afterTick);
    };
    callbacks.frame = [&](double dt) {
        app.Frame(dt);
        if (app.Failed()) return;
        if (stopped) platform.RequestQuit();
        const double now = app.GetEngine().GetTime().time;
        if (wantShot && !shotTaken && options.screenshotAt && now + 1e-9 >= *options.screenshotAt) takeShot();
    };
    callbacks.shutdown = [&] {
        if (app.Failed()) return;
        if (wantShot && !shotTaken) {
            if (options.screenshotAt)
                platform.Log("The run ended before --at " + std::to_string(*options.screenshotAt) +
                             ": screenshot of the last frame");
            takeShot();
        }
        progressLost = RunLostProgress(app);
        if (!options.reportPath.empty()) WriteReport(options.reportPath, app, platform);
        app.Shutdown();
    };
    platform.Run(callbacks);
    if (app.Failed()) {
        std::fprintf(stderr, "waxline: %s\n", app.Error().c_str());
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
