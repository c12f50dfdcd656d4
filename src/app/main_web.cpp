// Entry point of the browser build. WebPlatform::Run never returns, so everything on this stack
// frame lives as long as the page. The page's test interface, window.waxline (docs/runner.md),
// reaches the app through the two exported functions below.
#include "app/App.h"
#include "app/GameVersion.h"
#include "app/native/Report.h"
#include "app/web/ReplayPage.h"
#include "game/core/ScreenTexts.h"
#include "platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

wx::App* g_app = nullptr;
wx::WebPlatform* g_platform = nullptr;

// The app is built by the first frame (once the data folder has loaded).
bool Started() {
    return g_app && g_platform && g_platform->FrameCount() > 0 && !g_app->Failed();
}

}  // namespace

extern "C" {

/// The headless runner's report of the run so far, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* wx_web_report() {
    static std::string text;
    text = Started() ? wx::ReportText(*g_app, *g_platform) : "null";
    return text.c_str();
}

/// Presses the UI element of that name as the runner's "press" does; 1 when it was there.
EMSCRIPTEN_KEEPALIVE int wx_web_press(const char* name) {
    if (!Started() || !name) return 0;
    return g_app->Press(name) ? 1 : 0;
}

}  // extern "C"

int main() {
    wx::WebPlatform platform;
    platform.SetTodayFromClock();
    wx::AppConfig config;
    config.assetsDir = "/assets";  // preloaded by the page (cmake/Web.cmake)
    config.services.ads.rewardedVideoSeconds = wx::kWatchedRewardedVideoSeconds;
    config.adaptQuality = true;
    config.fontPartsLater = true;  // the page fetches the atlas's CJK rows apart (web/shell.html)
    config.runHeader.version = wx::kGameVersion;
    config.runHeader.rewardedSeconds = wx::kWatchedRewardedVideoSeconds;
    config.runHeader.player = "player";
    // The browser's language, so a run exported from it plays in it anywhere.
    config.runHeader.lang = wx::LanguageCode(wx::LanguageOfTag(platform.LanguageTag()));
    wx::App app(platform, config);
    g_app = &app;
    g_platform = &platform;
    wx::InstallReplayPage(app, platform);
    platform.Run(app.Callbacks());
    return app.Failed() ? 1 : 0;
}
