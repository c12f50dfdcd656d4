#pragma once
// The one place that plays the game's sounds: effects while sound is switched on, the music,
// and the switch itself (off silences the effects at once and fades the music out; on lets the
// music go on where it was). The music is the level theme's piece: calm while a screen waits
// for the player, the full arrangement during the run, ducked under the stings.
// Win, fail, coins and upgrades come from the event bus; the track, the candles and the wall are
// handed the manager by what makes them, and the screens (built apart from the level's rig) call
// PlaySound. Pick-ups are silent until the run starts: the starting chain is placed unheard.
// Pitched moments (streaks, the tally, count-ups) climb the major scale of the music's key.

#include "engine/core/Component.h"
#include "game/core/MusicPieces.h"
#include "game/core/SoundBank.h"

#include <functional>
#include <map>

#include <string>

namespace wx {

class Scene;
struct GameSettings;

class SoundManager : public Component {
public:
    /// The pieces are written at about -24 LUFS; this sets them some 4 dB under the run's sounds.
    static constexpr float kMusicGain = 1.6f;
    GameSettings* gameSettings = nullptr;  ///< soundEnabled
    /// The level's theme, for its music.
    MusicTheme musicTheme = MusicTheme::Candy;
    /// Whether a screen waits for the player (start, win, fail): the calm music. None: the run's.
    std::function<bool()> musicCalm;

    /// Pick-ups closer together than this (game seconds) form a streak that rises in pitch.
    float pickupStreakWindow = 0.6f;
    /// Scale steps a streak climbs (one per pick-up) before it starts again from the root.
    int pickupStreakSteps = 8;
    /// The tally ticks at most once per this many game seconds, however fast the wall passes.
    float tallyGap = 0.06f;
    /// Scale steps the tally climbs with the wall's layers before it holds its top note.
    int tallySteps = 14;
    /// A count-up ticks at most once per this many game seconds.
    float countGap = 0.07f;
    /// Semitones from C of the music's key, which the scale of the pitched moments is built on.
    int musicKey = 0;

    /// The pitch (playback rate) of a step of the major scale of the music's key: step 0 is the
    /// sound as made, 7 an octave up.
    float ScalePitch(int step) const;
    /// A gentle pan for something at `x` metres across the track.
    static float PanAt(float x);

    /// Plays a sound of the bank while sound is switched on.
    void Play(const std::string& name, float gain = 1, float pitch = 1, float pan = 0);
    /// The same, panned by where on the track (`x`) it happens.
    void PlayAt(const std::string& name, float x, float gain = 1) { Play(name, gain, 1, PanAt(x)); }
    /// A candle joined the chain at `x`: each pick-up of a streak a scale step above the last.
    /// Silent until the run has started.
    void PlayPickup(float x = 0);
    /// The run starts: heard, and from now on pick-ups are too.
    void StartRun();
    bool RunStarted() const { return _runStarted; }
    /// The tally passes the wall's layer `layer` (0 the lowest): one step higher per layer.
    void PlayTally(int layer);
    /// A count-up (score, coins, an offer's fill) is `progress` (0 to 1) of the way: ticks that
    /// climb two octaves, each sound at most once per countGap.
    void PlayCount(const std::string& name, float progress);
    /// Plays a sound `step` steps up the scale.
    void PlayStep(const std::string& name, int step) { Play(name, 1, ScalePitch(step)); }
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
    void OnSkill(int kind);

    double _lastPickupTime = -1e9;
    int _streak = 0;
    double _lastTallyTime = -1e9;
    std::map<std::string, double> _lastCountTimes;
    bool _runStarted = false;
};

/// Plays a sound through the scene's sound manager, if it has one. For a button's tap: the screens'
/// builders make their buttons apart from the level's rig, so the press looks the manager up.
void PlaySound(Scene& scene, const std::string& name, float gain = 1);

}  // namespace wx
