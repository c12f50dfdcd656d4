#pragma once
// A development tool: builds the level sequence that ships with the game. The first levelCount
// entries play the unique levels in order; after that come passes that are each a random order of
// all unique levels, never repeating a level across the seam between two passes.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class LevelSequenceGenerator {
public:
    /// Number of entries of every generated sequence.
    static constexpr int kLength = 1000;
    /// Random integer in [minInclusive, maxExclusive).
    using RandomFn = std::function<int(int minInclusive, int maxExclusive)>;
    using LogFn = std::function<void(const std::string&)>;

    /// The sequence for 1 … kLength unique levels; empty for any other count.
    static std::vector<int> GenerateLevelSequence(int levelCount, const RandomFn& random,
                                                  const LogFn& log = {});
    /// Generates the sequence and writes it as a level sequence record to `path` (atomically).
    /// Nothing, with the reason in `error`, when the count is out of range or the file cannot be written.
    static std::optional<std::vector<int>> WriteLevelSequenceToFile(int uniqueLevelCount,
                                                                    const std::string& path,
                                                                    const RandomFn& random,
                                                                    std::string* error,
                                                                    const LogFn& log = {});
};

}  // namespace wx
