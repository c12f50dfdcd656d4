#pragma once
// The engine's sound: a bank of named mono sounds, voices that play them with gain, pitch and
// pan, and the music stream. The platform pulls the mix after each frame. A limited
// number of voices sound at once; a new one takes the place of the oldest. Each sound has its own
// cap and minimum repeat interval: a start closer than that to the last one makes that one louder
// instead. Repeats get a little random pitch, gain and a few ms of delay (from the mixer's own
// seeded generator, so play never draws from it), and a look-ahead limiter on the master keeps
// the mix under its ceiling.

#include "engine/audio/MusicStream.h"
#include "platform/BoundedTail.h"
#include "platform/Platform.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wx {

class Mixer : public AudioSource {
public:
    /// A sound started, as the reports and tests read it.
    struct Played {
        std::string name;
        float pitch = 1;
    };

    /// How often one sound may sound at once.
    struct Limits {
        size_t voices = 4;           ///< at most this many voices of the sound; a new one ends its oldest
        float minInterval = 0.04f;   ///< seconds; a closer start merges into the last one
        float pitchJitter = 0.006f;  ///< repeats play up to this much higher or lower (a fraction)
    };

    static constexpr size_t kMaxVoices = 16;
    static constexpr size_t kKeptPlayed = 1000;
    /// The limiter's ceiling (-2.5 dBFS) for the samples and the curve between them, so the true
    /// peak stays under -1 dBFS with room for how far a frame's gain can be off.
    static constexpr float kCeiling = 0.75f;
    /// Frames the limiter looks ahead (and so delays the mix): 2 ms.
    static constexpr size_t kLookahead = 88;
    /// A merged start adds its gain as power, up to this many times the first start's gain.
    static constexpr float kMaxMergeGain = 2.0f;
    /// Starts closer than this (seconds) to the sound's last one are repeats and are varied.
    static constexpr float kRepeatWindow = 0.5f;

    Mixer();
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Adds or replaces a sound: mono samples at Platform::kAudioRate.
    void AddSound(const std::string& name, std::vector<float> samples);
    /// Adds a sound whose samples are made when it is first played or read, so a bank of
    /// synthesised sounds costs nothing until it is heard. Replacing a sound makes it at once.
    void AddSound(const std::string& name, std::function<std::vector<float>()> make);
    /// As above, for a sound whose length (in samples) is known before it is made: a mixer that
    /// is not heard plays it without making it.
    void AddSound(const std::string& name, size_t frames, std::function<std::vector<float>()> make);
    bool HasSound(const std::string& name) const;
    /// Where the warm-up makes the sounds: on a thread of its own, or a few after each frame
    /// (WarmSome) where there are no threads (the browser).
    enum class Warming { Thread, Frames };
#ifdef __EMSCRIPTEN__
    static constexpr Warming kWarming = Warming::Frames;
#else
    static constexpr Warming kWarming = Warming::Thread;
#endif
    /// Starts making every sound still to be made, so play does not wait for them; a sound asked
    /// for before its turn is made at once, one being made is waited for. The samples are the
    /// same whoever makes them.
    void WarmUp(Warming how = kWarming);
    /// Makes the sounds a frame's warm-up still owes, in its order, until `budget` seconds have
    /// gone (at least one a call); false once none is owed.
    bool WarmSome(double budget);
    /// Samples of a sound; empty when unknown.
    const std::vector<float>& Samples(const std::string& name) const;
    /// How many samples a sound has (0 when unknown), made only where its length is not known.
    size_t Length(const std::string& name) const;

    /// The cap, repeat interval and jitter of one sound (all sounds have the defaults until set).
    void SetLimits(const std::string& name, Limits limits) {
        _limits[name] = limits;
    }
    /// Reseeds the start delays and the repeats' jitter.
    void Seed(uint64_t seed) {
        _random = seed | 1;
    }

    /// Starts a voice; pitch scales the playback rate, pan runs from -1 (left) to 1 (right).
    /// Unknown names and a muted mixer play nothing and record nothing; a start merged into the
    /// last one is heard as that one and not recorded again.
    void Play(const std::string& name, float gain = 1, float pitch = 1, float pan = 0);
    /// Music made as it plays, mixed with the rest (it fades out on mute rather than stopping).
    MusicStream& Stream() {
        return _stream;
    }

    /// Nothing after this is mixed to be heard (a run that keeps no sound moves on with Discard
    /// alone): voices then need only their sound's length, so a sound of known length is not made
    /// to be played. A mixer heard again ends the voices that have no samples.
    void SetUnheard(bool unheard);

    /// Muting silences the mix at once: voices stop, the music pauses where it is.
    void SetMuted(bool muted);
    size_t ActiveVoices() const {
        return _voices.size();
    }

    /// The newest sounds started and heard, oldest first (see PlayedDropped): muting before the
    /// next mix takes back the starts since the last one.
    const std::vector<Played>& PlayedSounds() const {
        return _played.Items();
    }
    size_t PlayedDropped() const {
        return _played.Dropped();
    }
    /// The most voices started and heard within any second of the mix so far.
    size_t MostStartsInASecond() const {
        return _mostStartsInASecond;
    }

    void Render(float* stereo, size_t frames) override;
    void Skip(size_t frames) override;
    void Discard(size_t frames) override;
    /// The music starts over, so the player hears it from its beginning.
    void OutputHeard() override {
        _stream.Restart();
    }

private:
    void DropEndedVoices();
    /// The limiter over one mixed frame: the frame kLookahead - 1 frames ago, turned down as far as
    /// the loudest frame of the look-ahead needs, with a smooth fall and a slow recovery.
    void Limit(float& left, float& right);
    void ResetLimiter();
    /// Uniform in [-1, 1).
    float Random();
    /// The length of a sound still to be made, where it was given; 0 otherwise.
    size_t KnownLength(const std::string& name) const;
    /// The sound's samples, made now when they are still to be made; nullptr when unknown.
    const std::vector<float>* Find(const std::string& name) const;

    struct LastStart;
    // Samples point into the bank's sounds, whose entries are never removed.
    struct Voice {
        const LastStart* sound = nullptr;             ///< which sound: its entry in _lastStarts
        const std::vector<float>* samples = nullptr;  ///< none while the mixer is unheard
        size_t length = 0;                            ///< of the samples
        double position = 0;
        float pitch = 1, left = 1, right = 1;
        float gain = 1, firstGain = 1, pan = 0;
        size_t delay = 0;  ///< frames of silence before it sounds
        uint64_t started = 0;
    };
    /// Sets the voice's sides from its gain and pan.
    static void SetPan(Voice& v, float pan);
    /// The newest start of a sound: when (in mixed frames) and which voice.
    struct LastStart {
        uint64_t frame = 0;
        uint64_t voice = 0;
        bool any = false;
    };

    // Sounds still to be made move from `makers` to `sounds` on their first use or in the warm-up.
    // The warm-up thread shares the bank: a mixer that goes first leaves it to the thread, which
    // stops after the sound it is making, so the end of a run never waits for the warm-up.
    struct Bank;
    std::shared_ptr<Bank> _bank;
    bool _warming = false;
    std::vector<std::string> _owed;  ///< the frames' warm-up, in order, from `_owedNext` on
    size_t _owedNext = 0;
    std::vector<Voice> _voices;
    std::map<std::string, Limits> _limits;
    std::map<std::string, LastStart> _lastStarts;
    MusicStream _stream;
    uint64_t _clock = 0;  ///< frames mixed or skipped
    uint64_t _random = 0x9e3779b97f4a7c15ull;
    // The limiter: the delayed frames, each frame's needed gain, and the smoothed gains averaged.
    float _delayed[2 * kLookahead] = {};
    float _needed[kLookahead] = {};
    float _smoothed[kLookahead] = {};
    double _smoothedSum = kLookahead;
    float _envelope = 1;
    size_t _limiterAt = 0;
    BoundedTail<Played> _played{kKeptPlayed};
    size_t _unmixed = 0;                ///< the newest entries of _played, started since the last mix
    std::deque<uint64_t> _startFrames;  ///< when the starts of the last second were, in _clock frames
    size_t _mostStartsInASecond = 0;
    uint64_t _started = 0;
    bool _muted = false;
    bool _unheard = false;
};

}  // namespace wx
