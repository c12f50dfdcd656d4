#pragma once
// A small synthesiser for sound effects and music made in code: parts (an oscillator or noise
// with a pitch glide, an attack / exponential-decay envelope and optional one-pole filters) are
// rendered one after another into a mono buffer at Platform::kAudioRate.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wx::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Part {
    Wave wave = Wave::Sine;
    float start = 0;      ///< seconds into the buffer
    float length = 0.1f;  ///< seconds; a short fade at the end avoids a click
    float freq = 440;     ///< Hz at the start (noise ignores it)
    float freqEnd = 0;    ///< Hz at the end; 0 keeps freq
    float gain = 0.5f;
    float attack = 0.002f;  ///< seconds of linear rise
    float decay = 0;        ///< time constant of the exponential fall; 0 holds the level
    float lowpass = 0;      ///< cutoff in Hz; 0 is off
    float highpass = 0;     ///< cutoff in Hz; 0 is off
};

/// Renders the parts into `seconds` of silence (parts past the end are cut). Noise comes from a
/// fixed seed, so the same parts give the same samples.
std::vector<float> Render(const std::vector<Part>& parts, float seconds, uint32_t noiseSeed = 1);

/// How many samples Render makes of `seconds`.
size_t Frames(float seconds);

/// Frequency of a note `semitones` away from A4 (440 Hz).
float Note(int semitones);

}  // namespace wx::synth
