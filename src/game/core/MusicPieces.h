#pragma once
// The game's music, written in code: one piece per level theme, in two moods (the run, and a calm
// one under the start, win and fail screens). A piece is 64 bars (two passes of eight sections,
// well over a minute) before it comes round again: the sections change chords, the parts come and
// go between them, and the second pass varies the melody and the arpeggios. Every theme keeps to
// the notes of C major (its own mode of them), so sounds tuned to C major sit in every piece.

#include "engine/audio/MusicStream.h"
#include "engine/audio/Score.h"

#include <string>
#include <vector>

namespace wx {

enum class MusicTheme { Candy, Meadow, Workshop, Night, Frost };
inline constexpr MusicTheme kMusicThemes[] = {MusicTheme::Candy, MusicTheme::Meadow, MusicTheme::Workshop,
                                              MusicTheme::Night, MusicTheme::Frost};
enum class MusicMood { Run, Calm };

/// The theme of a unique level (from 1): blocks of four levels per look, as the levels are made.
MusicTheme MusicThemeOfLevel(int uniqueLevel);

/// Bars before a piece comes round again.
inline constexpr int kMusicCycleBars = 64;
/// Frames of one bar of the theme's pieces.
int64_t MusicBarFrames(MusicTheme theme);
/// The notes of a bar (from the bar's start, frames counted from the piece's start); a piece
/// plays these bar after bar.
std::vector<score::Note> MusicBar(MusicTheme theme, MusicMood mood, int bar);

/// The piece's name for MusicStream::Play, and the piece.
std::string MusicName(MusicTheme theme, MusicMood mood);
MusicStream::Piece MakeMusicPiece(MusicTheme theme, MusicMood mood);

}  // namespace wx
