/*
 * Turns game events and direct calls into mixer sounds and keeps the music matched to the level's
 * theme and mood. The effects go through Play, which applies the sound switch first, so a changed
 * setting or mood takes hold at once. The pitched ones take their playback rate from ScalePitch,
 * and game-clock times kept here thin out ticks and group pick-ups into streaks.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/EventManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundBank.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace wx {

void SoundManager::OnCreate() {
    Mixer& mixer = GetEngine().Audio();
    // BuildSoundBank adds the whole set in one go, so finding one sound shows that the mixer
    // already has them.
    if (!mixer.HasSound(sounds::kPickup)) BuildSoundBank(mixer);
}

void SoundManager::OnEnable() {
    EventManager::SubscribeLevelCompleted(EventManager::Action::Of<&SoundManager::OnWin>(this));
    EventManager::SubscribeSessionLost(EventManager::Action::Of<&SoundManager::OnFail>(this));
    EventManager::SubscribeCoinCollected(EventManager::IntEvent::Of<&SoundManager::OnCoin>(this));
    EventManager::SubscribeUpgradePurchased(EventManager::IntEvent::Of<&SoundManager::OnUpgrade>(this));
    EventManager::SubscribeSkillCalled(EventManager::IntEvent::Of<&SoundManager::OnSkill>(this));
    ApplySwitch();
}

// Mirrors OnEnable pair for pair: a handler left subscribed would keep the bus calling a disabled
// object.
void SoundManager::OnDisable() {
    EventManager::UnsubscribeLevelCompleted(EventManager::Action::Of<&SoundManager::OnWin>(this));
    EventManager::UnsubscribeSessionLost(EventManager::Action::Of<&SoundManager::OnFail>(this));
    EventManager::UnsubscribeCoinCollected(EventManager::IntEvent::Of<&SoundManager::OnCoin>(this));
    EventManager::UnsubscribeUpgradePurchased(EventManager::IntEvent::Of<&SoundManager::OnUpgrade>(this));
    EventManager::UnsubscribeSkillCalled(EventManager::IntEvent::Of<&SoundManager::OnSkill>(this));
}

bool SoundManager::Enabled() const {
    return gameSettings && gameSettings->soundEnabled;
}

void SoundManager::ApplySwitch() {
    Mixer& mixer = GetEngine().Audio();
    mixer.SetMuted(!Enabled());
    PlayMusic();
}

// Runs every frame, so a piece is made only when its name differs from the one streaming.
// musicCalm is tested before the call because calling an empty std::function throws.
void SoundManager::PlayMusic() {
    MusicStream& stream = GetEngine().Audio().Stream();
    const MusicMood mood = musicCalm && musicCalm() ? MusicMood::Calm : MusicMood::Run;
    const std::string name = MusicName(musicTheme, mood);
    stream.SetGain(kMusicGain);
    if (stream.Name() != name) stream.Play(name, MakeMusicPiece(musicTheme, mood));
}

float SoundManager::ScalePitch(int step) const {
    static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    // Rounds down for negative steps too, where plain division would round toward zero and index
    // before the table: step -1 gives octave -1 and entry 6, so -12 + 11 = -1 semitone.
    const int octave = step >= 0 ? step / 7 : (step - 6) / 7;
    const int semitones = 12 * octave + kMajor[step - 7 * octave];
    // The sounds are made on C; another key shifts them by at most a fifth either way.
    const int key = ((musicKey % 12) + 12 + 5) % 12 - 5;
    return std::pow(2.0f, static_cast<float>(semitones + key) / 12.0f);
}

float SoundManager::PanAt(float x) {
    // The track is about 6 m wide: its edges sit a third of the way to either side.
    return std::clamp(x / 3.0f, -1.0f, 1.0f) * 0.35f;
}

void SoundManager::Play(const std::string& name, float gain, float pitch, float pan) {
    ApplySwitch();
    // The time is noted before the switch is checked, so ticks are spaced the same with sound off.
    if (name == sounds::kTally) {
        const double now = GetEngine().GetTime().time;
        if (now - _lastTallyTime < tallyGap) return;
        _lastTallyTime = now;
    }
    if (!Enabled()) return;
    Mixer& mixer = GetEngine().Audio();
    // For a sting, the length is divided by the pitch because faster playback ends sooner; the
    // pitch must be above zero.
    mixer.Play(name, gain, pitch, pan);
    // The stings stand out of the music, which dips for them and a little after.
    for (const char* sting : {sounds::kWin, sounds::kFail, sounds::kUpgrade, sounds::kUnlock})
        if (name == sting)
            mixer.Stream().Duck(static_cast<float>(mixer.Length(name)) / Platform::kAudioRate / pitch +
                                0.15f);
}

void SoundManager::PlayPickup(float x) {
    if (!_runStarted) return;
    const double now = GetEngine().GetTime().time;
    // A first or late pick-up starts at step 0. With 8 steps the ninth of a streak wraps to the
    // root; max keeps the modulo from dividing by zero.
    _streak = now - _lastPickupTime <= pickupStreakWindow ? _streak + 1 : 0;
    _lastPickupTime = now;
    Play(sounds::kPickup, 1, ScalePitch(_streak % std::max(pickupStreakSteps, 1)), PanAt(x));
}

void SoundManager::StartRun() {
    _runStarted = true;
    Play(sounds::kRunStart);
}

void SoundManager::PlayTally(int layer) {
    Play(sounds::kTally, 1, ScalePitch(std::clamp(layer, 0, tallySteps)));
}

void SoundManager::PlayCount(const std::string& name, float progress) {
    const double now = GetEngine().GetTime().time;
    // Each name keeps its own gap, so two count-ups can tick together. Progress 0.5 gives step 7,
    // an octave up.
    const auto last = _lastCountTimes.find(name);
    if (last != _lastCountTimes.end() && now - last->second < countGap) return;
    _lastCountTimes[name] = now;
    Play(name, 1, ScalePitch(static_cast<int>(std::clamp(progress, 0.0f, 1.0f) * 14.0f)));
}

void SoundManager::OnWin() {
    Play(sounds::kWin);
}
void SoundManager::OnFail() {
    Play(sounds::kFail);
}
void SoundManager::OnCoin(int) {
    Play(sounds::kCoin);
}
void SoundManager::OnUpgrade(int) {
    Play(sounds::kUpgrade);
}
// Kinds 0, 1 and 2 land 0, 4 and 7 semitones up, the notes of a major chord.
void SoundManager::OnSkill(int kind) {
    // A near miss, a streak, a perfect pass: the same flourish a step higher each.
    Play(sounds::kSkill, 1, ScalePitch(2 * std::clamp(kind, 0, 2)));
}

void PlaySound(Scene& scene, const std::string& name, float gain) {
    if (SoundManager* s = scene.FindObjectOfType<SoundManager>()) s->Play(name, gain);
}

}  // namespace wx
