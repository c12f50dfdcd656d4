/*
 * Composes the game's music note by note from small tables. MakeMusicPiece returns a callable
 * that, for each block of frames, gathers the bars around the block from MusicBar and hands their
 * notes to score::Render. MusicBar works out section, chord and parts from the bar number, then
 * writes one part after another, leaving the melodic lines to AddMelody. Choices come from the
 * tables or from Hash and not from running state, so a bar can be made again at any time and comes
 * out the same.
 */
#include "game/core/MusicPieces.h"

#include "platform/Platform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace wx {

namespace {

enum Instrument : uint8_t { kPad, kBass, kPluck, kLead, kBell, kHat, kKick, kInstrumentCount };

const score::Instrument* Instruments() {
    static const std::array<score::Instrument, kInstrumentCount> all = [] {
        std::array<score::Instrument, kInstrumentCount> a{};
        a[kPad] = {{0.8f, 0.55f, 0.3f, 0.15f, 0.07f}, 0.35f, 0, 0.4f};
        // Most of the bass is in its harmonics, so a phone speaker still carries the line.
        a[kBass] = {{0.8f, 0.9f, 0.8f, 0.7f, 0.6f, 0.45f, 0.35f, 0.25f}, 0.004f, 0.35f, 0.05f};
        a[kPluck] = {{1, 0.5f, 0.3f, 0.15f, 0.08f}, 0.003f, 0.15f, 0.02f};
        a[kLead] = {{1, 0.35f, 0.2f, 0.1f, 0.05f}, 0.02f, 0.5f, 0.08f};
        a[kBell] = {{1, 0, 0.4f, 0, 0.2f, 0, 0.1f}, 0.002f, 0.6f, 0.1f};
        a[kHat] = {{0}, 0.001f, 0.025f, 0.01f, 1, 0.03f, 1};
        a[kKick] = {{1, 0.5f, 0.3f, 0.2f}, 0.001f, 0.12f, 0.02f, 3, 0.03f, 0.4f};
        return a;
    }();
    return all.data();
}

// The parts a section plays.
enum Layer : unsigned {
    kPads = 1,
    kBassLine = 2,
    kArpeggio = 4,
    kMelody = 8,
    kHats = 16,
    kKicks = 32,
    kBells = 64,
    kCounter = 128,
};

struct Style {
    float bpm;
    int progressions[4][4];  // chord roots as degrees of C major (0 = C), four sections
    // A list shorter than eight must end in -1: slots left out are zero and would read as more
    // notes on the first eighth.
    int bassOnsets[8];       // eighths of the bar the bass plays on (-1 ends the list)
    int arpeggio[2][16];     // chord tones (0 … 3) per sixteenth, one pattern per pass; -1 rests
    int kicks;               // bit per quarter
    uint32_t seed;
};

// Sections of a pass, by the progression they play, and the parts of each (all different, so no
// two sections of a pass sound alike); the second pass plays them rotated.
constexpr int kSectionBars = 4;
// Eight sections of four bars make a pass of 32, and two passes fill kMusicCycleBars. Style holds
// one arpeggio pattern per pass, so these numbers change together.
constexpr int kSections = 8;
constexpr int kForm[kSections] = {0, 0, 1, 1, 2, 0, 3, 1};
constexpr unsigned kParts[kSections] = {
    kPads | kArpeggio | kBells,
    kPads | kArpeggio | kBassLine | kHats,
    kPads | kBassLine | kMelody | kHats | kKicks,
    kArpeggio | kBassLine | kMelody | kHats | kKicks | kBells,
    kPads | kBells | kMelody,
    kPads | kArpeggio | kBassLine | kHats | kKicks | kMelody,
    kPads | kArpeggio | kBassLine | kKicks | kCounter,
    kPads | kBassLine | kMelody | kHats | kBells | kCounter,
};
constexpr unsigned kCalmParts = kPads | kArpeggio | kBells | kMelody | kBassLine;

// Rows stand in the order of MusicTheme, whose value is the index.
const Style& StyleOf(MusicTheme theme) {
    static const Style styles[] = {
        // Candy: C major, bright and quick, a kick on every beat.
        {116,
         {{0, 4, 5, 3}, {5, 3, 0, 4}, {3, 4, 2, 5}, {1, 4, 0, 0}},
         {0, 3, 4, 6, -1},
         {{0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 1, 2, 1}, {3, 2, 1, 0, 1, 2, 3, 2, 0, 2, 1, 3, 2, 0, 1, 2}},
         0b1111,
         11},
        // Meadow: F lydian, easy-going.
        {96,
         {{3, 0, 4, 3}, {5, 2, 3, 4}, {3, 4, 5, 0}, {1, 3, 4, 4}},
         {0, 4, 5, -1},
         {{0, -1, 1, -1, 2, -1, 1, -1, 0, -1, 2, -1, 3, -1, 2, -1},
          {2, -1, 1, 0, 2, -1, 3, -1, 1, -1, 0, 1, 2, -1, 1, -1}},
         0b0101,
         23},
        // Workshop: D dorian, busy sixteenths.
        {104,
         {{1, 4, 1, 0}, {1, 3, 0, 4}, {5, 3, 1, 4}, {3, 0, 4, 1}},
         {0, 2, 3, 4, 6, 7, -1},
         {{0, 2, 1, 2, 0, 2, 1, 3, 0, 2, 1, 2, 0, 3, 2, 1}, {1, 0, 2, 0, 3, 0, 2, 0, 1, 0, 2, 1, 3, 2, 1, 0}},
         0b0101,
         37},
        // Night: A aeolian, slow and low.
        {84,
         {{5, 3, 0, 4}, {5, 1, 2, 5}, {3, 4, 5, 5}, {3, 0, 4, 2}},
         {0, 3, -1},
         {{0, -1, 2, -1, 1, -1, 2, -1, 3, -1, 2, -1, 1, -1, 2, -1},
          {0, -1, 1, -1, 2, -1, 3, -1, 2, -1, 1, -1, 0, -1, -1, -1}},
         0b0001,
         41},
        // Frost: G mixolydian, glassy bells.
        {92,
         {{4, 3, 0, 4}, {5, 2, 3, 0}, {1, 3, 4, 6}, {3, 0, 1, 4}},
         {0, 4, 6, -1},
         {{3, -1, 2, -1, 1, -1, 0, -1, 3, -1, 2, -1, 1, 2, 3, -1},
          {0, 2, -1, 3, 1, -1, 2, 3, -1, 1, 0, -1, 3, 2, -1, 1}},
         0b0101,
         53},
    };
    return styles[static_cast<int>(theme)];
}

// A note of C major: `degree` steps from C4 (7 is C5).
float Pitch(int degree) {
    static constexpr int kSteps[7] = {0, 2, 4, 5, 7, 9, 11};
    // Division rounds toward zero, so negative degrees are shifted by 6 to round down. Degree -1
    // gives octave -1 and step 6: -12 + 11 = -1 semitone, the B below C4. Plain division would
    // index kSteps at -1.
    const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    const int semitones = 12 * octave + kSteps[degree - 7 * octave];
    return 261.6256f * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

// Scrambles four numbers into one, in unsigned arithmetic that may wrap. AddMelody passes a
// different c for each kind of draw (1 rhythm, 2 first note, 3 steps) to keep them apart.
uint32_t Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t h =
        a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du ^ d * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

// Rhythms of the melody: a bit per eighth of the bar.
constexpr unsigned kRhythms[] = {0b10110110, 0b10010101, 0b11011010, 0b10100111,
                                 0b10001011, 0b11101010, 0b10110011, 0b10010110};

// Walks a line through one bar: the hash picks a rhythm and a first chord tone, then each sounding
// eighth moves degree on from the note before. Weak beats step up to two degrees either way, and
// strong beats draw the line back to the chord. The counter line is the same walk an octave lower
// on a fixed rhythm.
void AddMelody(std::vector<score::Note>& out, int chord, int64_t start, int64_t eighth, uint32_t seed,
               int bar, bool calm, bool counter) {
    unsigned rhythm = kRhythms[Hash(seed, static_cast<uint32_t>(bar), 1, 0) % 8];
    if (calm) rhythm &= 0b10001000;  // two notes a bar
    if (counter) rhythm = 0b10101010;
    int degree =
        (counter ? 0 : 7) + chord + 2 * static_cast<int>(Hash(seed, static_cast<uint32_t>(bar), 2, 0) % 3);
    for (int e = 0; e < 8; ++e) {
        if (!(rhythm & (0x80u >> e))) continue;
        int next = e + 1;
        while (next < 8 && !(rhythm & (0x80u >> next))) ++next;
        const uint32_t h = Hash(seed, static_cast<uint32_t>(bar), 3, static_cast<uint32_t>(e));
        if (e % 4 == 0) {
            // Strong beats land on the chord tone nearest the last note.
            for (int step = 0; step <= 3; ++step) {
                const auto isChordTone = [&](int d) {
                    return ((d - chord) % 7 + 7) % 7 % 2 == 0 && ((d - chord) % 7 + 7) % 7 != 6;
                };
                // Down is tried before up, so a tie goes to the lower note: 3 degrees above the
                // root falls to 2, while 6 rises to the next root.
                if (isChordTone(degree - step)) {
                    degree -= step;
                    break;
                }
                if (isChordTone(degree + step)) {
                    degree += step;
                    break;
                }
            }
        } else {
            degree += static_cast<int>(h % 5) - 2;
        }
        // The walk goes on from the limited value, so it cannot drift off: melody G4 to C6,
        // counter line G3 to B4.
        const int low = counter ? -3 : 4, high = counter ? 6 : 14;
        degree = std::clamp(degree, low, high);
        score::Note n;
        n.start = start + e * eighth;
        // Nine tenths of the gap to the next onset leaves a breath between notes, and longer gaps
        // count as three eighths. A gap of 2 sounds for 1.8 eighths.
        n.length = static_cast<int32_t>(std::min(next - e, 3) * eighth * 9 / 10);
        n.freq = Pitch(degree);
        n.gain = counter ? 0.035f : (calm ? 0.05f : 0.06f);
        n.pan = counter ? -0.35f : 0.15f;
        n.instrument = kLead;
        out.push_back(n);
    }
}

}  // namespace

MusicTheme MusicThemeOfLevel(int uniqueLevel) {
    // Levels 1 to 4 give the first theme, and level 21 returns to it (20 / 4 = 5, 5 % 5 = 0).
    // Anything below 1 counts as level 1.
    return kMusicThemes[std::max(uniqueLevel - 1, 0) / 4 % 5];
}

int64_t MusicBarFrames(MusicTheme theme) {
    // Four beats to the bar, so 96 bpm makes 2.5 seconds. Rounding once here puts bar starts on
    // whole frames for all callers.
    return std::llround(4 * 60.0 / StyleOf(theme).bpm * Platform::kAudioRate);
}

// The bar must not be negative, since its remainders index the tables. Notes come out part by
// part, not sorted by start, but none starts before the bar does, which the cache check in
// MakeMusicPiece relies on.
std::vector<score::Note> MusicBar(MusicTheme theme, MusicMood mood, int bar) {
    const Style& s = StyleOf(theme);
    const bool calm = mood == MusicMood::Calm;
    const int inCycle = bar % kMusicCycleBars;
    const int pass = inCycle / (kSections * kSectionBars);
    const int section = inCycle / kSectionBars % kSections;
    const int inSection = bar % kSectionBars;
    // Only the parts rotate in the second pass; the chords stay with the section. Bar 37 is pass
    // 1, section 1: it takes the chords of form 0 and the parts of row 4.
    unsigned parts = kParts[(section + 3 * pass) % kSections];
    if (calm) parts &= kCalmParts;
    const int form = kForm[section];
    const int chord = s.progressions[form][inSection];
    const int tones[4] = {chord, chord + 2, chord + 4, chord + 7};
    const int64_t length = MusicBarFrames(theme), start = bar * length, eighth = length / 8;
    // The melody follows its section's progression; the seed makes each pass and each
    // section's last bar its own.
    const uint32_t seed = s.seed * 131u + static_cast<uint32_t>(form * 7 + pass * 61 + (calm ? 977 : 0)) +
                          (inSection == 3 ? static_cast<uint32_t>(section) * 13u : 0);

    std::vector<score::Note> out;
    auto add = [&](int64_t at, int64_t frames, float freq, float gain, float pan, Instrument ins) {
        out.push_back({start + at, static_cast<int32_t>(frames), freq, gain, pan, ins});
    };
    if (parts & kPads)
        for (int i = 0; i < 3; ++i)
            add(0, length + length / 8, Pitch(tones[i]), calm ? 0.05f : 0.035f, (i - 1) * 0.3f, kPad);
    if (parts & kBassLine) {
        if (calm) {
            add(0, length, Pitch(chord - 7), 0.035f, 0, kBass);
        } else {
            for (int i = 0; i < 8 && s.bassOnsets[i] >= 0; ++i) {
                const int at = s.bassOnsets[i];
                // Each note runs towards the next onset, or the bar's end after the last. Candy's
                // 0, 3, 4, 6 gives gaps of 3, 1, 2 and 2 eighths.
                const int next = i + 1 < 8 && s.bassOnsets[i + 1] >= 0 ? s.bassOnsets[i + 1] : 8;
                const int degree = chord - 7 + (i % 3 == 2 ? 4 : 0);
                add(at * eighth, (next - at) * eighth * 9 / 10, Pitch(degree), 0.07f, 0, kBass);
            }
        }
    }
    if (parts & kArpeggio) {
        const int* pattern = s.arpeggio[pass];
        for (int i = 0; i < 16; ++i) {
            if (pattern[i] < 0 || (calm && i % 4 != 0)) continue;
            add(i * eighth / 2, eighth, Pitch(7 + tones[pattern[i]]), calm ? 0.04f : 0.045f,
                (i % 2 ? 0.4f : -0.4f), kPluck);
        }
    }
    if (parts & kMelody) AddMelody(out, chord, start, eighth, seed, bar, calm, false);
    if (parts & kCounter) AddMelody(out, chord, start, eighth, seed + 5, bar, calm, true);
    // A run rings on beats 0 and 2, the calm mood on beat 0 alone. inSection shifts the tone from
    // bar to bar: bar 1 of a section plays the third, then the fifth.
    if (parts & kBells)
        for (int beat = 0; beat < 4; beat += calm ? 4 : 2)
            add(beat * 2 * eighth, length / 2, Pitch(14 + tones[(beat / 2 + inSection) % 3]), 0.03f, 0.5f,
                kBell);
    if (parts & kHats)
        for (int e = 0; e < 8; ++e) add(e * eighth, eighth / 2, 1, e % 2 ? 0.05f : 0.03f, 0.25f, kHat);
    if (parts & kKicks)
        for (int q = 0; q < 4; ++q)
            if (s.kicks & (1 << q)) add(q * 2 * eighth, eighth * 2, 55, 0.16f, 0, kKick);
    return out;
}

std::string MusicName(MusicTheme theme, MusicMood mood) {
    static const char* kNames[] = {"candy", "meadow", "workshop", "night", "frost"};
    return std::string("music-") + kNames[static_cast<int>(theme)] + (mood == MusicMood::Calm ? "-calm" : "");
}

// Copies of the returned callable share one cache through the shared pointer, so two of them must
// not run at the same moment.
MusicStream::Piece MakeMusicPiece(MusicTheme theme, MusicMood mood) {
    // The notes of the bars around the block being rendered, kept until it moves on.
    struct Bars {
        int64_t first = -1;
        std::vector<score::Note> notes;
    };
    auto cache = std::make_shared<Bars>();
    const int64_t barFrames = MusicBarFrames(theme);
    return [theme, mood, cache, barFrames](int64_t first, float* stereo, size_t frames) {
        // The bar before is included because pads ring on over the bar line. With first at 2.9
        // bars and a block of 0.2 bars, from is 1 and to is 3.
        const int64_t from = std::max<int64_t>(first / barFrames - 1, 0);
        const int64_t to = (first + static_cast<int64_t>(frames) - 1) / barFrames;
        // The notes still serve if they begin at the same bar and the last one lies in bar `to` or
        // later. This works because each row of kParts has pads or an arpeggio, so no bar is
        // empty.
        if (cache->first != from || cache->notes.empty() || cache->notes.back().start < to * barFrames) {
            cache->first = from;
            cache->notes.clear();
            for (int64_t b = from; b <= to; ++b) {
                const std::vector<score::Note> bar = MusicBar(theme, mood, static_cast<int>(b));
                cache->notes.insert(cache->notes.end(), bar.begin(), bar.end());
            }
        }
        score::Render(cache->notes, Instruments(), first, stereo, frames);
    };
}

}  // namespace wx
