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

namespace {
constexpr float kMusicGain = 1.0f;
}

void SoundManager::OnCreate() {
    Mixer& mixer = GetEngine().Audio();
    if (!mixer.HasSound(sounds::kPickup)) BuildSoundBank(mixer);
}

void SoundManager::OnEnable() {
    EventManager::SubscribeLevelCompleted(EventManager::Action::Of<&SoundManager::OnWin>(this));
    EventManager::SubscribeSessionLost(EventManager::Action::Of<&SoundManager::OnFail>(this));
    EventManager::SubscribeCoinCollected(EventManager::IntEvent::Of<&SoundManager::OnCoin>(this));
    EventManager::SubscribeUpgradePurchased(EventManager::IntEvent::Of<&SoundManager::OnUpgrade>(this));
    ApplySwitch();
}

void SoundManager::OnDisable() {
    EventManager::UnsubscribeLevelCompleted(EventManager::Action::Of<&SoundManager::OnWin>(this));
    EventManager::UnsubscribeSessionLost(EventManager::Action::Of<&SoundManager::OnFail>(this));
    EventManager::UnsubscribeCoinCollected(EventManager::IntEvent::Of<&SoundManager::OnCoin>(this));
    EventManager::UnsubscribeUpgradePurchased(EventManager::IntEvent::Of<&SoundManager::OnUpgrade>(this));
}

bool SoundManager::Enabled() const {
    return gameSettings && gameSettings->soundEnabled;
}

void SoundManager::ApplySwitch() {
    Mixer& mixer = GetEngine().Audio();
    mixer.SetMuted(!Enabled());
    PlayMusic();
}

void SoundManager::PlayMusic() {
    MusicStream& stream = GetEngine().Audio().Stream();
    const MusicMood mood = musicCalm && musicCalm() ? MusicMood::Calm : MusicMood::Run;
    const std::string name = MusicName(musicTheme, mood);
    stream.SetGain(kMusicGain);
    if (stream.Name() != name) stream.Play(name, MakeMusicPiece(musicTheme, mood));
}

void SoundManager::Play(const std::string& name, float gain, float pitch) {
    ApplySwitch();
    if (name == sounds::kTally) {
        const double now = GetEngine().GetTime().time;
        if (now - _lastTallyTime < tallyGap) return;
        _lastTallyTime = now;
    }
    if (!Enabled()) return;
    Mixer& mixer = GetEngine().Audio();
    mixer.Play(name, gain, pitch);
    // The stings stand out of the music, which dips for them and a little after.
    for (const char* sting : {sounds::kWin, sounds::kFail, sounds::kUpgrade})
        if (name == sting)
            mixer.Stream().Duck(
                static_cast<float>(mixer.Samples(name).size()) / Platform::kAudioRate / pitch + 0.15f);
}

void SoundManager::PlayPickup() {
    const double now = GetEngine().GetTime().time;
    _streak = now - _lastPickupTime <= pickupStreakWindow ? std::min(_streak + 1, pickupStreakSteps) : 0;
    _lastPickupTime = now;
    Play(sounds::kPickup, 0.8f, std::pow(2.0f, static_cast<float>(_streak) / 12.0f));
}

void SoundManager::OnWin() {
    Play(sounds::kWin);
}
void SoundManager::OnFail() {
    Play(sounds::kFail);
}
void SoundManager::OnCoin(int) {
    Play(sounds::kCoin, 0.7f);
}
void SoundManager::OnUpgrade(int) {
    Play(sounds::kUpgrade);
}

void PlaySound(Scene& scene, const std::string& name, float gain) {
    if (SoundManager* s = scene.FindObjectOfType<SoundManager>()) s->Play(name, gain);
}

}  // namespace wx
