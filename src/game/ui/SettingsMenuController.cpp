/*
 * Swaps the sprites of the sound and vibration switches between the on and off pictures; it
 * changes no setting itself.
 */
#include "game/ui/SettingsMenuController.h"

#include "engine/ui/UiImage.h"

namespace wx {

void SettingsMenuController::SetVibrationState(bool open) {
    if (vibrationButtonImage) vibrationButtonImage->sprite = open ? onImage : offImage;
}

void SettingsMenuController::SetSoundState(bool open) {
    if (soundButtonImage) soundButtonImage->sprite = open ? onImage : offImage;
}

}  // namespace wx
