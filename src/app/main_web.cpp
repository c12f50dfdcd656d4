// Entry point of the browser build. WebPlatform::Run never returns, so everything on this stack
// frame lives as long as the page.
#include "app/App.h"
#include "platform/web/WebPlatform.h"

int main() {
    wx::WebPlatform platform;
    wx::AppConfig config;
    config.assetsDir = "/assets";  // preloaded by the page (cmake/Web.cmake)
    config.services.ads.rewardedVideoSeconds = wx::kWatchedRewardedVideoSeconds;
    wx::App app(platform, config);
    platform.Run(app.Callbacks());
    return app.Failed() ? 1 : 0;
}
