#pragma once
// What every backend shares: the log, recorded haptics, the seeded random source and the data folder.

#include "platform/BoundedTail.h"
#include "platform/FolderLock.h"
#include "platform/Platform.h"

#include <memory>
#include <random>

namespace wx {

/// The language of the process's locale variables (LC_ALL, LC_MESSAGES, LANG: the first one set).
std::string EnvironmentLanguageTag();

class PlatformBase : public Platform {
public:
    explicit PlatformBase(std::string dataPath);

    std::string DataPath() const override;
    /// A lock file in the data folder (platform/FolderLock.h), taken on the first call.
    bool LockDataFolder() override;
    void Log(const std::string& line) override;
    const std::vector<std::string>& LogLines() const override { return _log.Items(); }
    size_t LogLinesDropped() const override { return _log.Dropped(); }
    void PlayHaptic(HapticKind kind) override;
    const std::vector<HapticKind>& HapticsPlayed() const override { return _haptics.Items(); }
    size_t HapticsDropped() const override { return _haptics.Dropped(); }

    /// How many log lines and haptic kinds are kept in memory.
    static constexpr size_t kKeptLogLines = 1000;
    static constexpr size_t kKeptHaptics = 1000;
    int RandomRange(int minInclusive, int maxExclusive) override;
    void Seed(uint64_t seed) override;
    RandomState RandomNow() const override { return _random; }
    void RestoreRandom(const RandomState& state) override;
    const InputState& Input() const override { return _input; }
    void SetTargetFrameRate(int fps) override { _targetFps = fps; }
    void RequestQuit() override { _quit = true; }
    /// Empty (so English) until set; the desktop and the runner set the locale's or --lang's, the
    /// browser its own.
    std::string LanguageTag() const override { return _languageHeld ? _heldLanguage : _languageTag; }
    void SetLanguageTag(std::string tag) { _languageTag = std::move(tag); }
    /// No day until set: a fixed day (the runner's --date), or the device's clock.
    std::optional<int> Today() const override;
    void SetToday(std::optional<int> day) { _today = day; }
    void SetTodayFromClock() { _todayFromClock = true; }
    void HoldToday(bool held, std::optional<int> day) override {
        _todayHeld = held;
        _heldDay = day;
    }
    void HoldLanguage(bool held, std::string tag) override {
        _languageHeld = held;
        _heldLanguage = std::move(tag);
    }

    void SetAudioSource(AudioSource* source) override { _audioSource = source; }

    /// Whether log lines are echoed to stderr (on by default).
    void SetEchoLog(bool echo) { _echoLog = echo; }

protected:
    /// Backend hook for a played haptic (vibration on the web); recording is done here.
    virtual void OnHaptic(HapticKind) {}

    InputState _input;
    AudioSource* _audioSource = nullptr;
    int _targetFps = 45;
    bool _quit = false;

private:
    std::string _dataPath;
    std::unique_ptr<FolderLock> _dataLock;
    BoundedTail<std::string> _log{kKeptLogLines};
    BoundedTail<HapticKind> _haptics{kKeptHaptics};
    std::mt19937_64 _rng{12345};
    RandomState _random{12345, 0};
    bool _echoLog = true;
    std::string _languageTag;
    bool _languageHeld = false;
    std::string _heldLanguage;
    std::optional<int> _today;
    bool _todayFromClock = false;
    bool _todayHeld = false;
    std::optional<int> _heldDay;
};

}  // namespace wx
