#pragma once
// The one place that plays the game's sounds: effects while sound is switched on, the music,
// and the switch itself (off silences the effects at once and fades the music out; on lets the
// music go on where it was). The music is the level theme's piece: calm while a screen waits
// for the player, the full arrangement during the run, ducked under the stings.
// Win, fail, coins and upgrades come from the event bus; the track, the candles and the wall are
// handed the manager by what makes them, and a button's tap calls PlaySound.

#include "engine/core/Component.h"
#include "game/core/MusicPieces.h"
#include "game/core/SoundBank.h"

#include <functional>

#include <string>

namespace wx {

class Scene;
struct GameSettings;

class SoundManager : public Component {
public:
    GameSettings* gameSettings = nullptr;  ///< soundEnabled
    /// The level's theme, for its music.
    MusicTheme musicTheme = MusicTheme::Candy;
    /// Whether a screen waits for the player (start, win, fail): the calm music. None: the run's.
    std::function<bool()> musicCalm;

    /// Pick-ups closer together than this (game seconds) form a streak that rises in pitch.
    float pickupStreakWindow = 0.6f;
    /// Semitones a streak climbs at most, one per pick-up.
    int pickupStreakSteps = 12;
    /// The tally ticks at most once per this many game seconds, however fast the wall passes.
    float tallyGap = 0.06f;

    /// Plays a sound of the bank while sound is switched on.
    void Play(const std::string& name, float gain = 1, float pitch = 1);
    /// A candle joined the chain: each pick-up of a streak a semitone above the last.
    void PlayPickup();
    /// Applies the switch now (also done every frame).
    void ApplySwitch();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override { ApplySwitch(); }

private:
    bool Enabled() const;
    void PlayMusic();
    void OnWin();
    void OnFail();
    void OnCoin(int amount);
    void OnUpgrade(int cost);

    double _lastPickupTime = -1e9;
    int _streak = 0;
    double _lastTallyTime = -1e9;
};

/// Plays a sound through the scene's sound manager, if it has one. For a button's tap: the screens'
/// builders make their buttons apart from the level's rig, so the press looks the manager up.
void PlaySound(Scene& scene, const std::string& name, float gain = 1);

}  // namespace wx
