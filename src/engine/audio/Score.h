#pragma once
// Music written as notes and synthesised as it plays: every sample is worked out from the notes
// sounding at that frame alone, so any stretch of a piece renders the same whether it is reached
// by playing or by skipping, in blocks of any size. Instruments are sums of sine partials (a bass
// heard through a phone speaker by its harmonics), with an optional pitch drop and a noise layer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wx::score {

struct Instrument {
    /// Gains of the harmonics 1, 2, 3 … of the note's frequency.
    std::array<float, 8> partials{1};
    float attack = 0.005f;   ///< seconds of linear rise
    float decay = 0;         ///< time constant of the exponential fall; 0 holds the level
    float release = 0.03f;   ///< seconds of fade before the note's end
    float drop = 1;          ///< the pitch starts this many times higher and falls to the note
    float dropTime = 0.03f;  ///< time constant of that fall
    float noise = 0;         ///< gain of a bright noise layer (a hat, a click)
};

struct Note {
    int64_t start = 0;   ///< frame of the piece
    int32_t length = 0;  ///< frames
    float freq = 440;
    float gain = 0.1f;
    float pan = 0;  ///< -1 left … 1 right
    uint8_t instrument = 0;
};

/// Adds the notes' sound over the stereo frames [first, first + frames) of the piece.
void Render(const std::vector<Note>& notes, const Instrument* instruments, int64_t first, float* stereo,
            size_t frames);

}  // namespace wx::score
