#include "game/core/SoundBank.h"

#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"

namespace wx {

namespace {
using synth::Note;
using synth::Part;
using synth::Wave;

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

Part Noise(float start, float length, float gain, float decay, float lowpass, float highpass) {
    Part p = Tone(Wave::Noise, start, length, 1, 0, gain, decay);
    p.lowpass = lowpass;
    p.highpass = highpass;
    return p;
}

std::vector<float> Crackle() {
    std::vector<Part> parts = {Noise(0, 0.35f, 0.15f, 0.15f, 3000, 400)};
    const float pops[] = {0.0f, 0.04f, 0.09f, 0.13f, 0.2f, 0.26f, 0.31f};
    for (float t : pops) parts.push_back(Noise(t, 0.02f, 0.6f, 0.004f, 6000, 1500));
    return synth::Render(parts, 0.36f, 7);
}

std::vector<float> Glitter() {
    std::vector<Part> parts;
    for (int i = 0; i < 4; ++i) parts.push_back(Noise(0.06f * i, 0.06f, 0.35f, 0.02f, 0, 5000));
    parts.push_back(Tone(Wave::Sine, 0.02f, 0.2f, 2600, 3200, 0.08f, 0.08f));
    return synth::Render(parts, 0.26f, 3);
}

std::vector<float> Arpeggio(std::initializer_list<int> notes, float step, float length, Wave wave,
                            float gain) {
    std::vector<Part> parts;
    float t = 0;
    for (int n : notes) {
        parts.push_back(Tone(wave, t, length, Note(n), 0, gain, length * 0.5f));
        t += step;
    }
    return synth::Render(parts, t - step + length);
}
}  // namespace

void BuildSoundBank(Mixer& m) {
    using namespace sounds;
    m.AddSound(kPickup,
               [] { return synth::Render({Tone(Wave::Sine, 0, 0.09f, 520, 900, 0.6f, 0.04f)}, 0.09f); });
    m.AddSound(kPool, [] {
        return synth::Render(
            {Noise(0, 0.3f, 0.5f, 0.09f, 1400, 0), Tone(Wave::Sine, 0, 0.12f, 300, 120, 0.4f, 0.05f)}, 0.3f,
            11);
    });
    m.AddSound(kGlitter, [] { return Glitter(); });
    m.AddSound(kPress, [] {
        return synth::Render(
            {Tone(Wave::Sine, 0, 0.22f, 130, 45, 0.8f, 0.08f), Noise(0, 0.06f, 0.4f, 0.02f, 900, 0)}, 0.22f,
            5);
    });
    m.AddSound(kWrap, [] {
        return synth::Render({Noise(0, 0.18f, 0.3f, 0.08f, 0, 2500),
                              Tone(Wave::Triangle, 0.05f, 0.12f, 880, 1320, 0.2f, 0.06f)},
                             0.18f, 13);
    });
    m.AddSound(kMelt, [] {
        return synth::Render({[] {
                                 Part p = Noise(0, 0.5f, 0.3f, 0, 0, 3500);
                                 p.attack = 0.12f;
                                 return p;
                             }()},
                             0.5f, 17);
    });
    m.AddSound(kFlame, [] { return Crackle(); });
    m.AddSound(kCrusher, [] {
        return synth::Render(
            {Tone(Wave::Square, 0, 0.3f, 90, 38, 0.6f, 0.1f), Noise(0, 0.25f, 0.7f, 0.06f, 2000, 0)}, 0.3f,
            19);
    });
    m.AddSound(kKnife, [] {
        return synth::Render(
            {Noise(0, 0.16f, 0.5f, 0.05f, 0, 3000), Tone(Wave::Sine, 0, 0.16f, 4200, 2400, 0.12f, 0.06f)},
            0.16f, 23);
    });
    m.AddSound(kCoin, [] { return Arpeggio({kE5 + 12, kA5 + 12}, 0.07f, 0.22f, Wave::Sine, 0.4f); });
    m.AddSound(kTally, [] {
        return synth::Render({Tone(Wave::Triangle, 0, 0.035f, 1400, 1500, 0.3f, 0.012f)}, 0.035f);
    });
    m.AddSound(kWin, [] {
        return Arpeggio({kC5, kE5, kG5, kC6, kG5, kC6}, 0.11f, 0.32f, Wave::Square, 0.22f);
    });
    m.AddSound(kFail, [] {
        return synth::Render({Tone(Wave::Saw, 0, 0.25f, 392, 370, 0.25f, 0.15f),
                              Tone(Wave::Saw, 0.25f, 0.6f, 330, 196, 0.25f, 0.3f)},
                             0.85f);
    });
    m.AddSound(kUpgrade, [] { return Arpeggio({kG5, kC6, kE5 + 12}, 0.06f, 0.15f, Wave::Triangle, 0.3f); });
    m.AddSound(kTap,
               [] { return synth::Render({Tone(Wave::Sine, 0, 0.04f, 1100, 800, 0.35f, 0.012f)}, 0.04f); });
}

}  // namespace wx
