#pragma once
// A development tool: builds the level sequence that ships with the game. The first levelCount
// entries play the unique levels in order; after that come passes over the replayed levels (from
// `firstReplayed` on). The replayed levels fall into blocks of `blockLength` that each keep their
// authored order (a block is a stretch of the difficulty curve: mixes, a hard level, a breather);
// every pass plays all blocks in a random order, never the same block across the seam between two
// passes, so the curve holds after the last unique level too.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {

/// Which unique levels come back after the first run through, and in what stretches.
struct LevelSequenceCurve {
    int firstReplayed = 1;  ///< the tutorial levels before it are played once only
    int blockLength = 1;    ///< levels kept together in their order
};

class LevelSequenceGenerator {
public:
    /// Number of entries of every generated sequence.
    static constexpr int kLength = 1000;
    /// Random integer in [minInclusive, maxExclusive).
    using RandomFn = std::function<int(int minInclusive, int maxExclusive)>;
    using LogFn = std::function<void(const std::string&)>;

    using Curve = LevelSequenceCurve;
    /// The shipped levels: 1 … 8 teach one mechanic each; from 9 on they come in fours
    /// (two mixes, a hard level, a breather).
    static constexpr Curve kShippedCurve{9, 4};

    /// The sequence for 1 … kLength unique levels; empty for any other count. A curve whose
    /// first replayed level is beyond the count replays every level.
    static std::vector<int> GenerateLevelSequence(int levelCount, const RandomFn& random,
                                                  const LogFn& log = {}, Curve curve = {});
    /// Generates the sequence and writes it as a level sequence record to `path` (atomically).
    /// Nothing, with the reason in `error`, when the count is out of range or the file cannot be written.
    static std::optional<std::vector<int>> WriteLevelSequenceToFile(int uniqueLevelCount,
                                                                    const std::string& path,
                                                                    const RandomFn& random,
                                                                    std::string* error, const LogFn& log = {},
                                                                    Curve curve = {});
};

}  // namespace wx
