/*
 * Builds a whole mono sound in memory from a list of parts, each an oscillator run through
 * optional filters and an envelope, then added at its start time. Phase, filters and level begin
 * afresh for each part, but the noise state carries over, so the order of noise parts changes the
 * result.
 */
#include "engine/audio/Synth.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace wx::synth {

namespace {
constexpr float kTwoPi = 6.28318531f;
constexpr float kFade = 0.004f;  // seconds

float Oscillator(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Runs from 1 at phase 0 down to -1 at 0.5 and back.
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 0.6f : -0.6f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0;
}

// Coefficient of a one-pole low-pass at `cutoff` Hz.
float OnePole(float cutoff) {
    return 1.0f - std::exp(-kTwoPi * cutoff / Platform::kAudioRate);
}
}  // namespace

float Note(int semitones) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

size_t Frames(float seconds) {
    // Clamped first because converting a negative float to size_t is undefined.
    return static_cast<size_t>(std::max(seconds, 0.0f) * Platform::kAudioRate);
}

std::vector<float> Render(const std::vector<Part>& parts, float seconds, uint32_t noiseSeed) {
    const float rate = Platform::kAudioRate;
    std::vector<float> out(Frames(seconds), 0.0f);
    uint32_t noise = noiseSeed;
    for (const Part& p : parts) {
        const auto begin = static_cast<size_t>(std::max(p.start, 0.0f) * rate);
        const auto count = static_cast<size_t>(std::max(p.length, 0.0f) * rate);
        const float end = p.freqEnd > 0 ? p.freqEnd : p.freq;
        // A coefficient of 1 makes the low-pass follow its input exactly, which leaves the sound
        // unfiltered.
        const float lp = p.lowpass > 0 ? OnePole(p.lowpass) : 1.0f;
        const float hp = p.highpass > 0 ? OnePole(p.highpass) : 0.0f;
        // Glide and decay advance by a constant factor per sample: no pow or exp in the loop.
        const float glide = count > 1 ? std::pow(end / p.freq, 1.0f / static_cast<float>(count - 1)) : 1.0f;
        const float fall = p.decay > 0 ? std::exp(-1.0f / (p.decay * rate)) : 1.0f;
        const auto attackSamples = static_cast<size_t>(p.attack * rate);
        float freq = p.freq, level = 1, phase = 0, low = 0, hpLow = 0;
        for (size_t i = 0; i < count && begin + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            phase += freq / rate;
            phase -= std::floor(phase);
            freq *= glide;
            float x = Oscillator(p.wave, phase, noise);
            low += lp * (x - low);
            x = low;
            if (hp > 0) {
                // The high-pass is the signal less its own low-passed copy.
                hpLow += hp * (x - hpLow);
                x -= hpLow;
            }
            float env = level;
            if (i < attackSamples)
                env *= static_cast<float>(i) / static_cast<float>(attackSamples);
            else
                level *= fall;
            // Ramps the end of the part to zero against a click: 2 ms before its end the factor is
            // 0.5.
            env *= std::min((p.length - t) / kFade, 1.0f);
            out[begin + i] += x * env * p.gain;
        }
    }
    return out;
}

}  // namespace wx::synth
