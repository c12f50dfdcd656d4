#pragma once
// The level UI on a headless scene with the shipped settings, swerve input and recorded links.

#include "engine/core/Scene.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/stack/SwerveInputManager.h"
#include "game/ui/GameUi.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiLinks.h"
#include "support/RunTestContext.h"

#include <string>
#include <vector>

namespace wx::test {

struct GameUiFixture {
    /// The screens in Chinese unless the test asks for another language.
    explicit GameUiFixture(AdService* ads = nullptr, Language language = Language::Chinese)
        : settings(ShippedSettings()) {
        SetCurrentLanguage(language);
        input = &ctx.GetScene().Create("Input").AddComponent<SwerveInputManager>();
        ui = BuildGameUi(ctx.GetScene(), settings, input, nullptr, ads);
        m = ui.uiManager;
        ui.links->SetSettingsSave = [this](bool vibration, bool sound) {
            saves.push_back({vibration, sound});
        };
        ui.links->GetCurrentLevel = [this] { return level; };
    }

    SceneObject& Named(const std::string& name) {
        SceneObject* o = ctx.GetScene().FindByName(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    const std::string& TextOf(const std::string& name) { return Named(name).GetComponent<UiText>()->text; }
    bool Press(const std::string& name) { return UiPressByName(ctx.GetScene(), name); }
    /// A finger resting on the centre of the named element (or on a pixel).
    void Touch(glm::vec2 pixel) {
        InputState& in = ctx.platform.MutableInput();
        in = {};
        wx::Touch t;
        t.x = pixel.x;
        t.y = pixel.y;
        in.touches.push_back(t);
        ctx.Step();  // the next tick takes it
    }
    glm::vec2 CentreOf(const std::string& name) { return Named(name).GetComponent<UiRect>()->ScreenCenter(); }

    SceneTestContext ctx;
    GameSettings settings;
    SwerveInputManager* input = nullptr;
    UiRig ui;
    UIManager* m = nullptr;
    int level = 1;
    std::vector<std::pair<bool, bool>> saves;
};

}  // namespace wx::test
