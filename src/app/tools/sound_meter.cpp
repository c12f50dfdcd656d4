// Measures the game's sound: `wx_sound_meter bank` lists every bank sound's loudness, and each
// music piece's over a whole cycle, with and without a phone speaker's missing bass;
// `wx_sound_meter run.wav ...` lists each mix's integrated loudness, true peak, samples over
// -1 dBFS, stereo correlation and, from the run's report beside it (run.json), the most voices
// started in a second; `--spectrogram out.png run.wav` draws the first file's spectrogram (0-11 kHz
// on a log scale).

#include "app/native/WavRead.h"
#include "engine/audio/Loudness.h"
#include "engine/audio/Mixer.h"
#include "engine/render/PngWriter.h"
#include "game/core/MusicPieces.h"
#include "game/core/SoundBank.h"
#include "game/core/SoundManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {
using namespace wx;

void Bank() {
    Mixer mixer;
    BuildSoundBank(mixer);
    std::printf("| sound | loudness (LUFS) | through 500 Hz high-pass | loss (dB) | true peak (dBFS) |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const char* name : sounds::kAll) {
        const std::vector<float> s = loudness::Stereo(mixer.Samples(name));
        const double full = loudness::MaxMomentary(s),
                     phone = loudness::MaxMomentary(loudness::PhoneSpeaker(s));
        std::printf("| `%s` | %.1f | %.1f | %.1f | %.1f |\n", name, full, phone, full - phone,
                    loudness::TruePeak(s));
    }
    // The music plays on and on: its whole cycle, integrated, at the gain it plays at.
    for (MusicTheme theme : kMusicThemes)
        for (MusicMood mood : {MusicMood::Run, MusicMood::Calm}) {
            const auto frames = static_cast<size_t>(MusicBarFrames(theme) * kMusicCycleBars);
            std::vector<float> s(frames * 2);
            MakeMusicPiece(theme, mood)(0, s.data(), frames);
            for (float& x : s) x *= SoundManager::kMusicGain;
            const double full = loudness::Integrated(s),
                         phone = loudness::Integrated(loudness::PhoneSpeaker(s));
            std::printf("| `%s` (whole) | %.1f | %.1f | %.1f | %.1f |\n", MusicName(theme, mood).c_str(),
                        full, phone, full - phone, loudness::TruePeak(s));
        }
}

/// The most voices started in a second, from the run's report next to its mix; -1 without one.
long StartsPerSecond(const std::string& wav) {
    std::ifstream in(wav.substr(0, wav.size() - 4) + ".json");
    const auto report = nlohmann::json::parse(in, nullptr, false);
    if (report.is_discarded() || !report.contains("soundStartsPerSecondAtWorst")) return -1;
    return report["soundStartsPerSecondAtWorst"].get<long>();
}

void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const float angle = -6.28318531f / static_cast<float>(len);
        const std::complex<float> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> wk(1);
            for (size_t k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

bool Spectrogram(const std::string& out, const std::vector<float>& stereo) {
    // 480 columns whatever the length; levels in 16 steps keep the file small.
    constexpr size_t kSize = 2048;
    constexpr int kHeight = 120, kWidth = 480;
    const size_t frames = stereo.size() / 2;
    const size_t kHop = std::max<size_t>(frames / kWidth, 1);
    const int width = static_cast<int>(std::min<size_t>(frames / kHop, kWidth));
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * kHeight * 4, 255);
    std::vector<std::complex<float>> bins(kSize);
    for (int x = 0; x < width; ++x) {
        for (size_t i = 0; i < kSize; ++i) {
            const size_t f = x * kHop + i;
            const float s = f < frames ? 0.5f * (stereo[2 * f] + stereo[2 * f + 1]) : 0.0f;
            bins[i] = s * (0.5f - 0.5f * std::cos(6.28318531f * static_cast<float>(i) / kSize));
        }
        Fft(bins);
        for (int y = 0; y < kHeight; ++y) {
            // Rows bottom to top: 40 Hz to 11 kHz.
            const float hz = 40.0f * std::pow(11025.0f / 40.0f, static_cast<float>(y) / (kHeight - 1));
            const auto bin = std::min(static_cast<size_t>(hz * kSize / 44100.0f), kSize / 2 - 1);
            const float db = 20 * std::log10(std::abs(bins[bin]) / (kSize / 4) + 1e-9f);
            const float v = std::round(std::clamp((db + 90) / 90, 0.0f, 1.0f) * 15) / 15;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = static_cast<uint8_t>(255 * std::sqrt(v));
            p[1] = static_cast<uint8_t>(255 * v * v);
            p[2] = static_cast<uint8_t>(255 * v * (1 - v) * 2);
        }
    }
    return WritePng(out, width, kHeight, rgba);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "bank") == 0) {
        Bank();
        return 0;
    }
    std::string spectrogram;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--spectrogram") == 0 && i + 1 < argc)
            spectrogram = argv[++i];
        else
            files.push_back(argv[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: wx_sound_meter bank | [--spectrogram out.png] run.wav ...\n");
        return 2;
    }
    std::printf(
        "| mix | seconds | loudness (LUFS) | true peak (dBFS) | samples over -1 dBFS | L/R correlation | "
        "voices started per second at worst |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const std::string& file : files) {
        const auto wav = ReadWav(file);
        if (!wav || wav->channels != 2) {
            std::fprintf(stderr, "%s: not a stereo 16-bit WAV\n", file.c_str());
            return 1;
        }
        const std::vector<float> s = wav->Floats();
        std::printf("| %s | %.1f | %.1f | %.2f | %zu | %.3f | %ld |\n", file.c_str(),
                    static_cast<double>(s.size()) / 2 / wav->rate, loudness::Integrated(s),
                    loudness::TruePeak(s), loudness::SamplesAbove(s, -1), loudness::Correlation(s),
                    StartsPerSecond(file));
        if (!spectrogram.empty() && file == files.front() && !Spectrogram(spectrogram, s)) {
            std::fprintf(stderr, "could not write %s\n", spectrogram.c_str());
            return 1;
        }
    }
    return 0;
}
