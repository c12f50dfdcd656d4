/*
 * Adds synthesised notes to a stereo buffer, one note at a time over the part of it that falls
 * inside the requested frames. Time, phase and noise are worked out from the frame number and
 * nothing is kept between calls, so neighbouring blocks join without a seam.
 */
#include "engine/audio/Score.h"

#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace wx::score {

namespace {
constexpr int kTableSize = 4096;
constexpr double kTwoPi = 6.283185307179586;

const std::array<float, kTableSize>& SineTable() {
    static const std::array<float, kTableSize> table = [] {
        std::array<float, kTableSize> t{};
        for (int i = 0; i < kTableSize; ++i)
            t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
        return t;
    }();
    return table;
}

// White noise from the frame number alone.
float Noise(int64_t frame) {
    auto x = static_cast<uint32_t>(frame) * 0x9E3779B1u;
    x ^= x >> 15;
    x *= 0x85EBCA77u;
    x ^= x >> 13;
    // The top 24 bits divided by 2^23 give 0 up to 2, shifted to -1 up to 1.
    return static_cast<float>(x >> 8) / 8388608.0f - 1.0f;
}
}  // namespace

void Render(const std::vector<Note>& notes, const Instrument* instruments, int64_t first, float* stereo,
            size_t frames) {
    const std::array<float, kTableSize>& sine = SineTable();
    const double rate = Platform::kAudioRate;
    const int64_t last = first + static_cast<int64_t>(frames);
    for (const Note& n : notes) {
        // With first 1000 and 256 frames, a note at 900 lasting 200 sounds over frames 1000 to
        // 1099.
        const int64_t begin = std::max(first, n.start), end = std::min(last, n.start + n.length);
        if (begin >= end) continue;
        const Instrument& ins = instruments[n.instrument];
        // The squares of the two sides add up to gain squared, so power stays even across the pan;
        // the centre gives each side about 0.707.
        const float left = n.gain * std::sqrt(0.5f * (1 - n.pan)),
                    right = n.gain * std::sqrt(0.5f * (1 + n.pan));
        const double length = n.length / rate;
        // A drop of 2 on 100 Hz with a dropTime of 0.03 s adds 1 × 100 × 0.03 = 3 cycles.
        const double extra = (ins.drop - 1) * n.freq * ins.dropTime;  // cycles the drop adds in all
        int partials = 0;
        for (int k = 0; k < 8; ++k)
            if (ins.partials[static_cast<size_t>(k)] != 0) partials = k + 1;
        for (int64_t f = begin; f < end; ++f) {
            const double t = static_cast<double>(f - n.start) / rate;
            float env = std::min(static_cast<float>(t / ins.attack), 1.0f) *
                        std::min(static_cast<float>((length - t) / ins.release), 1.0f);
            if (ins.decay > 0) env *= std::exp(static_cast<float>(-t / ins.decay));
            // The phase of a pitch falling exponentially onto the note's, in closed form.
            double cycles = n.freq * t;
            if (ins.drop != 1) cycles += extra * (1 - std::exp(-t / ins.dropTime));
            const double phase = cycles - std::floor(cycles);
            float x = 0;
            for (int k = 0; k < partials; ++k) {
                const double p = phase * (k + 1);
                // Dropping whole cycles first keeps the index in the table: phase 0.3 at the
                // fourth harmonic is 1.2, so 0.2, entry 819.
                const auto i = static_cast<size_t>((p - std::floor(p)) * kTableSize) % kTableSize;
                x += ins.partials[static_cast<size_t>(k)] * sine[i];
            }
            // The difference of neighbouring noise values weakens the lows; halving it keeps it
            // within -1 to 1.
            if (ins.noise != 0) x += ins.noise * (Noise(f) - Noise(f - 1)) * 0.5f;
            x *= env;
            const size_t o = static_cast<size_t>(f - first) * 2;
            stereo[o] += x * left;
            stereo[o + 1] += x * right;
        }
    }
}

}  // namespace wx::score
