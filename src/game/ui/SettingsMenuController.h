#pragma once

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <memory>

namespace wx {

class UiImage;

/// The pictures of the settings menu's two switches.
class SettingsMenuController : public Component {
public:
    // Set with the scene: the menu's own buttons, built with it.
    UiImage* vibrationButtonImage = nullptr;
    UiImage* soundButtonImage = nullptr;
    std::shared_ptr<Texture> onImage;
    std::shared_ptr<Texture> offImage;

    void SetVibrationState(bool open);
    void SetSoundState(bool open);
};

}  // namespace wx
