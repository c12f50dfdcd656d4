/*
 * Measures interleaved stereo buffers. Integrated and MaxMomentary share one path: samples are
 * K-weighted, reduced to 100 ms powers, joined into overlapping 400 ms blocks and turned into
 * LUFS, with gating only for Integrated. TruePeak, Correlation and SamplesAbove read the samples
 * unweighted, while PhoneSpeaker and Stereo build new buffers that can be fed to the meters.
 * Filter state lives inside each call, so measurements do not affect one another.
 */
#include "engine/audio/Loudness.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wx::loudness {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A second-order filter with coefficients already divided by a0. It remembers its last two inputs
// and outputs, so each channel needs its own instance, fed in order from the buffer's start.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

Biquad HighPass(double f0, double q) {
    // The tangent pre-warps the frequency so the digital cutoff lands exactly on f0, which must
    // stay below half the sample rate.
    const double k = std::tan(kPi * f0 / Platform::kAudioRate);
    const double a0 = 1 + k / q + k * k;
    Biquad f;
    // The b terms sum to zero, so a constant offset is removed, while the highest frequencies pass
    // at gain 1.
    f.b0 = 1 / a0;
    f.b1 = -2 / a0;
    f.b2 = 1 / a0;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

// The two stages of the K-weighting (a high shelf for the head, then the low cut), designed for
// the mix's rate from their analogue prototypes.
Biquad Shelf() {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / Platform::kAudioRate);
    // vh is the gain at the top, about 1.58 for 4 dB, and vb shapes the slope; low frequencies
    // keep gain 1.
    const double vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    Biquad f;
    f.b0 = (vh + vb * k / q + k * k) / a0;
    f.b1 = 2 * (k * k - vh) / a0;
    f.b2 = (vh - vb * k / q + k * k) / a0;
    f.a1 = 2 * (k * k - 1) / a0;
    f.a2 = (1 - k / q + k * k) / a0;
    return f;
}

// Mean square of the K-weighted signal, both channels summed, per 100 ms step.
std::vector<double> StepPowers(const std::vector<float>& stereo) {
    const size_t step = Platform::kAudioRate / 10;
    // Kept across steps: resetting the filters at each 100 ms boundary would add a transient to
    // every step.
    Biquad shelf[2] = {Shelf(), Shelf()}, low[2] = {HighPass(38.13547087602444, 0.5003270373238773),
                                                    HighPass(38.13547087602444, 0.5003270373238773)};
    std::vector<double> steps;
    double sum = 0;
    size_t n = 0;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        for (int c = 0; c < 2; ++c) {
            const double y = low[c](shelf[c](stereo[i + c]));
            sum += y * y;
        }
        if (++n == step) {
            steps.push_back(sum / static_cast<double>(step));
            sum = 0;
            n = 0;
        }
    }
    if (n > 0) steps.push_back(sum / static_cast<double>(step));  // the tail, as if padded with silence
    return steps;
}

// 400 ms blocks overlapping by 75 %; a buffer shorter than one block is one block.
std::vector<double> BlockPowers(const std::vector<float>& stereo) {
    const std::vector<double> steps = StepPowers(stereo);
    std::vector<double> blocks;
    // Ten steps give seven blocks. With fewer than four the bound still allows one pass, and the
    // missing steps count as silence: two steps are summed and divided by 4.
    for (size_t i = 0; i + 4 <= std::max<size_t>(steps.size(), 4); ++i) {
        double sum = 0;
        for (size_t j = i; j < i + 4 && j < steps.size(); ++j) sum += steps[j];
        blocks.push_back(sum / 4);
    }
    return blocks;
}

// Zero power gives minus infinity, which passes no gate.
double Lufs(double power) {
    return power > 0 ? -0.691 + 10 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

// Averages powers, not decibels, over blocks strictly above the gate. If none pass, the 0 returned
// becomes minus infinity in Lufs.
double GatedMean(const std::vector<double>& blocks, double gate) {
    double sum = 0;
    size_t n = 0;
    for (double b : blocks)
        if (Lufs(b) > gate) {
            sum += b;
            ++n;
        }
    return n ? sum / static_cast<double>(n) : 0;
}
}  // namespace

double Integrated(const std::vector<float>& stereo) {
    const std::vector<double> blocks = BlockPowers(stereo);
    const double ungated = GatedMean(blocks, -70);
    if (ungated <= 0) return Lufs(0);
    return Lufs(GatedMean(blocks, Lufs(ungated) - 10));
}

// Ungated. A sound filling only 100 ms is still averaged over 400 ms, so it reads about 6 dB below
// the same level held throughout.
double MaxMomentary(const std::vector<float>& stereo) {
    const std::vector<double> blocks = BlockPowers(stereo);
    return Lufs(blocks.empty() ? 0 : *std::max_element(blocks.begin(), blocks.end()));
}

double TruePeak(const std::vector<float>& stereo) {
    // Four phases of a Hann-windowed sinc, 12 taps each, cut off at the original Nyquist.
    constexpr int kPhases = 4, kTaps = 12;
    double h[kPhases][kTaps];
    for (int p = 0; p < kPhases; ++p)
        for (int k = 0; k < kTaps; ++k) {
            // The distance in frames from tap k to a point p quarters past the current frame, from
            // -6 to 5.75. The window reaches zero at 7, beyond the last tap.
            const double t = (k - kTaps / 2) + static_cast<double>(p) / kPhases;
            const double sinc = t == 0 ? 1 : std::sin(kPi * t) / (kPi * t);
            const double w = 0.5 + 0.5 * std::cos(kPi * t / (kTaps / 2 + 1));
            h[p][k] = sinc * w;
        }
    const size_t frames = stereo.size() / 2;
    double peak = 0;
    for (int c = 0; c < 2; ++c)
        for (size_t n = 0; n < frames; ++n) {
            peak = std::max(peak, static_cast<double>(std::fabs(stereo[2 * n + c])));
            // Phase 0 is the sample itself, already taken above, so only the three points between
            // frames are interpolated.
            for (int p = 1; p < kPhases; ++p) {
                double y = 0;
                for (int k = 0; k < kTaps; ++k) {
                    // Signed, because the taps reach five frames back and six ahead; those outside
                    // the buffer count as silence.
                    const auto i = static_cast<ptrdiff_t>(n) - (k - kTaps / 2);
                    if (i >= 0 && static_cast<size_t>(i) < frames) y += h[p][k] * stereo[2 * i + c];
                }
                peak = std::max(peak, std::fabs(y));
            }
        }
    return peak > 0 ? 20 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}

double Correlation(const std::vector<float>& stereo) {
    double l = 0, r = 0, ll = 0, rr = 0, lr = 0;
    const double n = static_cast<double>(stereo.size() / 2);
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        l += stereo[i];
        r += stereo[i + 1];
        ll += stereo[i] * stereo[i];
        rr += stereo[i + 1] * stereo[i + 1];
        lr += stereo[i] * stereo[i + 1];
    }
    // Both variances and the covariance carry the same factor n, which cancels in the ratio. A
    // silent or constant channel, or an empty buffer, fails the test below and gives 1.
    const double cov = lr - l * r / n, vl = ll - l * l / n, vr = rr - r * r / n;
    return vl > 0 && vr > 0 ? cov / std::sqrt(vl * vr) : 1;
}

size_t SamplesAbove(const std::vector<float>& stereo, double dbfs) {
    // -1 dBFS becomes about 0.891. Samples are counted, not frames, so a frame loud on both sides
    // adds two.
    const auto level = static_cast<float>(std::pow(10.0, dbfs / 20));
    return static_cast<size_t>(
        std::count_if(stereo.begin(), stereo.end(), [level](float x) { return std::fabs(x) > level; }));
}

std::vector<float> PhoneSpeaker(const std::vector<float>& stereo) {
    // A Q of sqrt(0.5) gives a flat passband that is 3 dB down at 500 Hz. Even samples use the
    // first filter, odd ones the second.
    Biquad f[2] = {HighPass(500, std::sqrt(0.5)), HighPass(500, std::sqrt(0.5))};
    std::vector<float> out(stereo.size());
    for (size_t i = 0; i < stereo.size(); ++i) out[i] = static_cast<float>(f[i % 2](stereo[i]));
    return out;
}

// Both sides carry the full sample, so the summed power is twice that of one channel, about 3 dB
// more.
std::vector<float> Stereo(const std::vector<float>& mono) {
    std::vector<float> out(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = mono[i];
    return out;
}

}  // namespace wx::loudness
