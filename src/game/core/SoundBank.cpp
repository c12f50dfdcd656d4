#include "game/core/SoundBank.h"

#include "engine/audio/Loudness.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace wx {

namespace {
using synth::Note;
using synth::Part;
using synth::Wave;

// A sound as parts to render: cheap to hold, and its length is known before it is made.
struct Sketch {
    Sketch(std::vector<Part> parts, float seconds, uint32_t seed = 1)
        : parts(std::move(parts)), seconds(seconds), seed(seed) {}
    std::vector<Part> parts;
    float seconds;
    uint32_t seed;
};

// Semitones from A4 of the notes the sounds use.
constexpr int kC5 = 3, kE5 = 7, kG5 = 10, kA5 = 12, kC6 = 15;

Part Tone(Wave wave, float start, float length, float freq, float freqEnd, float gain, float decay) {
    Part p;
    p.wave = wave;
    p.start = start;
    p.length = length;
    p.freq = freq;
    p.freqEnd = freqEnd;
    p.gain = gain;
    p.decay = decay;
    return p;
}

// Noise is made no brighter than this: what lies above only rings between samples on the way out.
constexpr float kAir = 11000;

// Noise has no pitch to choose, so Tone gets fixed frequencies and the two filter limits shape the
// sound instead.
Part Noise(float start, float length, float gain, float decay, float lowpass, float highpass) {
    Part p = Tone(Wave::Noise, start, length, 1, 0, gain, decay);
    p.lowpass = lowpass;
    p.highpass = highpass;
    return p;
}

// A struck bar: a fundamental with two inharmonic partials that die sooner, so a pitched tick
// keeps a bright edge a phone can play.
std::vector<Part> Bar(float start, float freq, float length, float gain) {
    return {Tone(Wave::Sine, start, length, freq, 0, gain, length * 0.35f),
            Tone(Wave::Sine, start, length * 0.5f, freq * 2.76f, 0, gain * 0.45f, length * 0.12f),
            Tone(Wave::Sine, start, length * 0.3f, freq * 5.4f, 0, gain * 0.2f, length * 0.06f)};
}

std::vector<Part> operator+(std::vector<Part> a, const std::vector<Part>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Sketch Crackle() {
    std::vector<Part> parts = {Noise(0, 0.35f, 0.15f, 0.15f, 3000, 600)};
    const float pops[] = {0.0f, 0.04f, 0.09f, 0.13f, 0.2f, 0.26f, 0.31f};
    for (float t : pops) parts.push_back(Noise(t, 0.02f, 0.6f, 0.004f, 6000, 1500));
    return Sketch(parts, 0.36f, 7);
}

Sketch Glitter() {
    std::vector<Part> parts;
    for (int i = 0; i < 4; ++i) parts.push_back(Noise(0.06f * i, 0.06f, 0.35f, 0.02f, kAir, 5000));
    parts.push_back(Tone(Wave::Sine, 0.02f, 0.2f, 2600, 3200, 0.08f, 0.08f));
    return Sketch(parts, 0.26f, 3);
}

// A chord struck note after note on bars, with a high shimmer: the stings.
Sketch Fanfare(std::initializer_list<int> notes, float step, float length, float shimmer) {
    std::vector<Part> parts;
    float t = 0;
    for (int n : notes) {
        parts = parts + Bar(t, Note(n), length, 0.3f);
        parts.push_back(Tone(Wave::Square, t, length * 0.6f, Note(n), 0, 0.08f, length * 0.25f));
        t += step;
    }
    if (shimmer > 0) {
        Part p = Noise(0, t + length * 0.5f, shimmer, (t + length) * 0.4f, 0, 6000);
        p.attack = 0.05f;
        parts.push_back(p);
    }
    return Sketch(parts, t - step + length, 29);
}

Sketch Arpeggio(std::initializer_list<int> notes, float step, float length, Wave wave, float gain) {
    std::vector<Part> parts;
    float t = 0;
    for (int n : notes) {
        parts.push_back(Tone(wave, t, length, Note(n), 0, gain, length * 0.5f));
        t += step;
    }
    return Sketch(parts, t - step + length);
}
}  // namespace

namespace {
// Each sound is scaled to its loudness (the loudest 400 ms, LUFS) when it is made, so a change of
// design keeps its place in the mix; a peak is never let past 0.95.
std::vector<float> AtLoudness(std::vector<float> samples, double lufs) {
    const double now = loudness::MaxMomentary(loudness::Stereo(samples));
    if (!std::isfinite(now)) return samples;
    float peak = 0;
    for (float x : samples) peak = std::max(peak, std::fabs(x));
    const float gain = std::min(static_cast<float>(std::pow(10.0, (lufs - now) / 20)), 0.95f / peak);
    for (float& x : samples) x *= gain;
    return samples;
}

void Add(Mixer& m, const char* name, double lufs, Mixer::Limits limits,
         const std::function<Sketch()>& sketch) {
    m.SetLimits(name, limits);
    Sketch s = sketch();
    const size_t frames = synth::Frames(s.seconds);
    m.AddSound(name, frames, [lufs, s = std::move(s)] {
        return AtLoudness(synth::Render(s.parts, s.seconds, s.seed), lufs);
    });
}

// Loudness by role: stings stand out over the run, the run's events sit under them, the small
// ticks of the UI and the count-ups lower still.
constexpr double kSting = -10, kEvent = -18, kSmall = -16, kTick = -20;
}  // namespace

void BuildSoundBank(Mixer& m) {
    using namespace sounds;
    // Cap, merge interval, pitch jitter. Pick-ups merge only within a frame so a streak keeps its
    // notes, and hardly vary: they climb a scale.
    const Mixer::Limits frequent{4, 0.021f, 0.003f}, station{3, 0.05f, 0.01f}, sting{1, 0.3f, 0};
    Add(m, kPickup, kSmall, frequent, [] {
        // C6 struck, a quick upward flick into it.
        return Sketch(Bar(0.0f, Note(kC6), 0.16f, 0.5f) +
                          std::vector<Part>{
                              Tone(Wave::Triangle, 0, 0.03f, Note(kC6) * 0.75f, Note(kC6), 0.25f, 0.015f)},
                      0.16f);
    });
    Add(m, kPool, kEvent, station, [] {
        return Sketch(
            {Noise(0, 0.3f, 0.5f, 0.09f, 2500, 400), Tone(Wave::Sine, 0, 0.14f, 900, 300, 0.5f, 0.06f),
             Tone(Wave::Triangle, 0.05f, 0.1f, 1400, 700, 0.2f, 0.04f)},
            0.3f, 11);
    });
    Add(m, kGlitter, kSmall, station, [] { return Glitter(); });
    Add(m, kPress, kEvent, station, [] {
        // A metal stamp: a knock in the mid-range over a falling body with harmonics.
        return Sketch(
            {Tone(Wave::Square, 0, 0.2f, 320, 160, 0.25f, 0.07f),
             Tone(Wave::Triangle, 0, 0.18f, 560, 300, 0.35f, 0.06f), Noise(0, 0.08f, 0.5f, 0.02f, 4000, 700),
             Tone(Wave::Sine, 0, 0.12f, 1150, 900, 0.2f, 0.03f)},
            0.22f, 5);
    });
    Add(m, kWrap, kSmall, station, [] {
        return Sketch({Noise(0, 0.18f, 0.3f, 0.08f, kAir, 2500),
                       Tone(Wave::Triangle, 0.05f, 0.12f, 880, 1320, 0.2f, 0.06f)},
                      0.18f, 13);
    });
    Add(m, kMelt, kSmall, {3, 0.1f, 0.02f}, [] {
        Part p = Noise(0, 0.5f, 0.3f, 0, kAir, 3500);
        p.attack = 0.12f;
        return Sketch({p}, 0.5f, 17);
    });
    Add(m, kFlame, kEvent, station, [] { return Crackle(); });
    Add(m, kLayerOff, kSmall, station, [] {
        // A drop of wax: a falling blip and a soft hiss.
        return Sketch(
            {Tone(Wave::Sine, 0, 0.12f, 1400, 520, 0.5f, 0.05f), Noise(0, 0.1f, 0.2f, 0.04f, 7000, 2500)},
            0.12f, 31);
    });
    Add(m, kMeltAway, kEvent, station, [] {
        // The last of a candle: a longer sizzle over a slide down an octave and a half.
        return Sketch(
            {Tone(Wave::Triangle, 0, 0.45f, 880, 300, 0.4f, 0.2f),
             Tone(Wave::Sine, 0.02f, 0.4f, 1320, 440, 0.2f, 0.15f), Noise(0, 0.45f, 0.3f, 0.15f, 8000, 2000)},
            0.45f, 37);
    });
    Add(m, kUpright, kSmall, station, [] {
        // A wooden tock.
        return Sketch(
            Bar(0, 780, 0.09f, 0.5f) + std::vector<Part>{Noise(0, 0.015f, 0.4f, 0.004f, 5000, 1000)}, 0.09f,
            41);
    });
    Add(m, kCrusher, kEvent, station, [] {
        return Sketch(
            {Tone(Wave::Square, 0, 0.3f, 180, 70, 0.5f, 0.1f), Noise(0, 0.25f, 0.7f, 0.06f, 4000, 600),
             Tone(Wave::Sine, 0, 0.25f, 1250, 0, 0.2f, 0.07f),
             Tone(Wave::Sine, 0, 0.2f, 1870, 0, 0.15f, 0.05f)},
            0.3f, 19);
    });
    Add(m, kKnife, kEvent, station, [] {
        return Sketch(
            {Noise(0, 0.16f, 0.5f, 0.05f, kAir, 3000), Tone(Wave::Sine, 0, 0.16f, 4200, 2400, 0.12f, 0.06f)},
            0.16f, 23);
    });
    Add(m, kCoin, kSmall, {6, 0.03f, 0.004f}, [] {
        return Arpeggio({kE5 + 12, kA5 + 12}, 0.07f, 0.22f, Wave::Sine, 0.4f);
    });
    Add(m, kRunStart, kEvent, sting, [] {
        // A rush up into a struck fifth: off we go.
        Part rush = Noise(0, 0.3f, 0.3f, 0, kAir, 1500);
        rush.attack = 0.25f;
        return Sketch(std::vector<Part>{rush, Tone(Wave::Sine, 0, 0.28f, 400, 1600, 0.15f, 0)} +
                          Bar(0.27f, Note(kG5), 0.3f, 0.4f) + Bar(0.27f, Note(kC6), 0.35f, 0.4f),
                      0.62f, 43);
    });
    Add(m, kSkill, kEvent, sting, [] {
        // A bright flourish over a swish: praise for the player, pitched up per kind of call.
        Part swish = Noise(0, 0.18f, 0.25f, 0.06f, kAir, 3000);
        swish.attack = 0.08f;
        return Sketch(std::vector<Part>{swish} + Bar(0.06f, Note(kE5 + 12), 0.18f, 0.4f) +
                          Bar(0.12f, Note(kG5 + 12), 0.3f, 0.4f),
                      0.42f, 61);
    });
    Add(m, kTally, kSmall, {3, 0.05f, 0}, [] { return Sketch(Bar(0, Note(kC5), 0.12f, 0.5f), 0.12f); });
    Add(m, kCount, kTick, {2, 0.05f, 0}, [] {
        return Sketch(
            Bar(0, Note(kC6), 0.05f, 0.5f) + std::vector<Part>{Noise(0, 0.01f, 0.3f, 0.003f, kAir, 3000)},
            0.05f, 47);
    });
    Add(m, kBest, kSting, sting, [] {
        return Fanfare({kC5, kE5, kG5, kC6, kE5 + 12, kG5 + 12}, 0.09f, 0.6f, 0.08f);
    });
    Add(m, kDial, kTick, {2, 0.03f, 0}, [] {
        return Sketch(
            {Noise(0, 0.012f, 0.6f, 0.003f, kAir, 2500), Tone(Wave::Sine, 0, 0.02f, 2100, 0, 0.3f, 0.006f)},
            0.02f, 53);
    });
    Add(m, kDialStop, kEvent, sting, [] {
        return Sketch(std::vector<Part>{Noise(0, 0.03f, 0.6f, 0.008f, 5000, 800)} +
                          Bar(0.01f, Note(kG5), 0.35f, 0.4f) + Bar(0.01f, Note(kC6), 0.4f, 0.3f),
                      0.4f, 59);
    });
    Add(m, kWin, kSting, sting, [] { return Fanfare({kC5, kE5, kG5, kC6, kG5, kC6}, 0.11f, 0.4f, 0.05f); });
    Add(m, kFail, kSting, sting, [] {
        return Sketch({Tone(Wave::Saw, 0, 0.25f, 392, 370, 0.25f, 0.15f),
                       Tone(Wave::Saw, 0.25f, 0.6f, 330, 196, 0.25f, 0.3f),
                       Tone(Wave::Triangle, 0.25f, 0.6f, 660, 392, 0.15f, 0.3f)},
                      0.85f);
    });
    Add(m, kUpgrade, kSting, sting, [] { return Fanfare({kG5, kC6, kE5 + 12}, 0.06f, 0.3f, 0.04f); });
    Add(m, kUnlock, kSting, sting, [] {
        return Fanfare({kC6, kE5 + 12, kG5 + 12, kC6 + 12}, 0.08f, 0.5f, 0.1f);
    });
    Add(m, kTap, kTick, {2, 0.03f, 0.01f},
        [] { return Sketch({Tone(Wave::Sine, 0, 0.04f, 1100, 800, 0.35f, 0.012f)}, 0.04f); });
}

}  // namespace wx
