#pragma once
// The whole game as the app runs it, headless: the start-up scene, the save in a fresh data
// folder, the level scene with its session, screens and ads. Tests write a small level, tap,
// press screen elements by name and read the save.

#include "app/App.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiInput.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveSystem.h"
#include "game/session/SessionManager.h"
#include "game/startup/PersistentManagerRoot.h"
#include "support/TestPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace wx::test {

class GameTestContext {
public:
    /// `level`: level file text (the only unique level); `save`: a save file to start from.
    explicit GameTestContext(const std::string& level, const std::string& save = "",
                             ServicesConfig services = QuickAds())
        : platform(dataDir.Str()) {
        platform.width = 540;
        platform.height = 960;
        if (!save.empty()) {
            std::filesystem::create_directories(dataDir.Path() / "Saves");
            std::ofstream(dataDir.Path() / "Saves" / "app_data.dat") << save;
        }
        levelFile = (dataDir.Path() / "level.json").string();
        std::ofstream(levelFile) << level;
        AppConfig config;
        config.assetsDir = WX_ASSETS_DIR;
        config.render = false;
        config.levelFile = levelFile;
        config.services = services;
        app = std::make_unique<App>(platform, config);
        app->Init();
        EXPECT_FALSE(app->Failed()) << app->Error();
        Step(3);  // the start-up scene loads the level scene
    }

    static ServicesConfig QuickAds() {
        ServicesConfig c;
        c.ads.initDelay = 0.0;
        return c;
    }

    Engine& GetEngine() { return app->GetEngine(); }
    Scene& GetScene() { return GetEngine().GetScene(); }
    SessionManager* Session() { return GetScene().FindObjectOfType<SessionManager>(); }
    SaveData& Save() { return GetScene().FindObjectOfType<PersistentManagerRoot>()->SaveSystem().Data(); }
    /// The save file as written.
    SaveData SavedFile() {
        std::ifstream in(dataDir.Path() / "Saves" / "app_data.dat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return SaveSystem::ParseSave(text).value();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app->Frame(frameTime);
            InputState& in = platform.MutableInput();
            in.mousePressed = in.mouseReleased = false;
            in.mouseDeltaX = in.mouseDeltaY = 0;
            for (Touch& t : in.touches) t.deltaX = t.deltaY = 0;
            if (!in.touches.empty() && in.touches[0].phase == Touch::Phase::Ended) in.touches.clear();
            if (!in.touches.empty()) in.touches[0].phase = Touch::Phase::Stationary;
        }
    }
    void Seconds(double s) { Step(static_cast<int>(std::lround(s / frameTime))); }
    /// A finger down and up at a point in surface pixels (origin bottom left).
    void Tap(float x, float y) {
        InputState& in = platform.MutableInput();
        Touch t;
        t.x = x;
        t.y = y;
        t.phase = Touch::Phase::Began;
        in.touches = {t};
        in.mouseDown = in.mousePressed = true;
        in.mouseX = x;
        in.mouseY = y;
        Step();
        in.touches[0].phase = Touch::Phase::Ended;
        in.mouseDown = false;
        in.mouseReleased = true;
        Step();
    }
    /// A tap on open track in the lower part of the screen.
    void TapTrack() { Tap(270, 250); }
    bool Press(const std::string& name) {
        const bool ok = UiPressByName(GetScene(), name);
        Step();
        return ok;
    }
    /// Frames until `done` holds or `seconds` pass; true when it held.
    bool Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frameTime); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    double frameTime = 1.0 / 45.0;
    TempDir dataDir;
    TestPlatform platform;
    std::string levelFile;
    std::unique_ptr<App> app;
};

}  // namespace wx::test
