#pragma once
// The UI's pictures, drawn in code once and shared: icons, frames, the dial and its needle, the
// tutorial hand and the settings switches.

#include "engine/render/Texture.h"

#include <memory>

namespace wx::UiSprites {

using Sprite = std::shared_ptr<Texture>;

Sprite Coin();
Sprite Gear();
Sprite ShopBag();
Sprite AdIcon();  ///< a video badge: "watch an advertisement"
Sprite Lock();
Sprite Hand();
Sprite SoundIcon();
Sprite VibrationIcon();
Sprite SwitchOn();
Sprite SwitchOff();
Sprite RetryIcon();
Sprite CloseIcon();
Sprite StackIcon();  ///< longer-stack upgrade: a pile of candles
Sprite BonusIcon();  ///< bonus upgrade: a coin with an arrow up
/// The multiplier dial: a half ring whose zones (x2 | x3 | x5 | x3 | x2) match the arrow's readings.
Sprite Dial();
Sprite DialNeedle();
Sprite Sparkle();  ///< the soft star behind the high-score banner and the offer picture
/// Item frames of the shop.
Sprite FrameUnlocked();
Sprite FrameLocked();
Sprite FrameSelected();
Sprite FrameAdLocked();

}  // namespace wx::UiSprites
