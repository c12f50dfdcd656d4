#pragma once
// Meters for the mix as a sound engineer reads it: loudness (K-weighted, gated, in LUFS),
// true peak (4x oversampled), left/right correlation, and the same loudness after a 500 Hz
// high-pass, which is about what a phone's speaker lets through. Stereo buffers are
// interleaved at Platform::kAudioRate.

#include <cstddef>
#include <vector>

namespace wx::loudness {

/// Integrated loudness in LUFS, gated (-70 LUFS absolute, -10 LU relative); -inf when silent.
double Integrated(const std::vector<float>& stereo);
/// The loudest 400 ms window (momentary loudness) in LUFS: a short sound's loudness.
double MaxMomentary(const std::vector<float>& stereo);
/// The highest peak between and on the samples, in dBFS.
double TruePeak(const std::vector<float>& stereo);
/// Pearson correlation of left and right: 1 for a mono mix.
double Correlation(const std::vector<float>& stereo);
/// Samples (either channel) whose magnitude exceeds `dbfs`.
size_t SamplesAbove(const std::vector<float>& stereo, double dbfs);

/// The buffer through a 500 Hz second-order high-pass.
std::vector<float> PhoneSpeaker(const std::vector<float>& stereo);
/// A mono buffer as centred stereo at full level in each channel.
std::vector<float> Stereo(const std::vector<float>& mono);

}  // namespace wx::loudness
