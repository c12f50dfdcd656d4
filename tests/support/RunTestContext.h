#pragma once
// A level scene on the real engine for scenario tests: the shipped settings (tests change what
// they need), a small level written in the test, and an optional input script played frame by
// frame as the headless runner plays it.

#include "app/native/InputScript.h"
#include "game/content/LevelFile.h"
#include "game/content/LevelScene.h"
#include "game/core/GameSettings.h"
#include "game/persistence/GameSettingsFile.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace wx::test {

inline GameSettings ShippedSettings() {
    std::string error;
    auto s = GameSettingsFile::Load(std::string(WX_ASSETS_DIR) + "/settings/game_settings.json", &error);
    EXPECT_TRUE(s) << error;
    return s.value_or(GameSettings{});
}

class RunTestContext : public SceneTestContext {
public:
    explicit RunTestContext(double frameTime = 1.0 / 45.0)
        : SceneTestContext(frameTime), settings(ShippedSettings()) {
        platform.width = 540;
        platform.height = 960;
    }

    /// Builds the level scene from level text; fails the test when the text is rejected.
    void Load(const std::string& levelJson) {
        std::string error;
        auto level = ParseLevel(levelJson, "test.json", error);
        ASSERT_TRUE(level) << error;
        rig = BuildLevelScene(GetScene(), settings, *level);
    }
    void Script(const std::string& json) {
        std::string error;
        script = InputScript::Parse(json, error);
        ASSERT_TRUE(script) << error;
    }
    /// Frames with the script's input, as the runner plays them.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (script)
                script->Apply(engine.GetTime().time, static_cast<float>(platform.width) / 1080.0f,
                              platform.MutableInput(), {});
            engine.Frame(frameTime);
        }
    }
    void PlaySeconds(double seconds) { Play(static_cast<int>(std::lround(seconds / frameTime))); }

    GameSettings settings;
    LevelRig rig;
    std::optional<InputScript> script;
};

}  // namespace wx::test
