/*
 * Builds a level sequence of fixed length and can store it as a JSON record. The unique levels
 * come first in order; the rest is filled by passes over shuffled blocks of replayed levels until
 * the length is reached. The caller supplies the randomness, so the same draws give the same
 * sequence.
 */
#include "game/persistence/LevelSequenceGenerator.h"

#include "game/persistence/AtomicFile.h"
#include "game/persistence/LevelSequenceData.h"

#include <algorithm>

namespace wx {

namespace {

/// The replayed levels cut into blocks of their authored order; the last block may be shorter.
std::vector<std::vector<int>> ReplayBlocks(int levelCount, LevelSequenceGenerator::Curve curve) {
    // A first level outside 1 … levelCount falls back to 1, so at least one block always exists.
    const int first = curve.firstReplayed >= 1 && curve.firstReplayed <= levelCount ? curve.firstReplayed : 1;
    const int length = std::max(1, curve.blockLength);
    std::vector<std::vector<int>> blocks;
    for (int level = first; level <= levelCount; ++level) {
        // With 18 levels, first 9 and length 4 this opens blocks at 9, 13 and 17, the last holding
        // only 17 and 18.
        if ((level - first) % length == 0) blocks.emplace_back();
        blocks.back().push_back(level);
    }
    return blocks;
}

}  // namespace

std::vector<int> LevelSequenceGenerator::GenerateLevelSequence(int levelCount, const RandomFn& random,
                                                               const LogFn& log, Curve curve) {
    if (levelCount < 1 || levelCount > kLength) return {};
    std::vector<int> sequence;
    sequence.reserve(kLength);
    for (int i = 0; i < levelCount; ++i) sequence.push_back(i + 1);
    const auto blocks = ReplayBlocks(levelCount, curve);
    const int blockCount = static_cast<int>(blocks.size());
    // The unique levels end on the last block, so the first pass must not open with it either.
    int last = blockCount - 1;
    std::vector<bool> used(blocks.size());
    while (sequence.size() < static_cast<size_t>(kLength)) {
        // Each pass starts with every block free; only `last` carries over, which guards the seam.
        std::fill(used.begin(), used.end(), false);
        for (int k = 0; k < blockCount && sequence.size() < static_cast<size_t>(kLength); ++k) {
            int b = random(0, blockCount);
            // A single block equals `last` on every draw, so the loop below would never end. With
            // two or more, some block is always both unused and different from `last`.
            if (blockCount != 1) {
                while (b == last || used[static_cast<size_t>(b)]) b = random(0, blockCount);
            }
            used[static_cast<size_t>(b)] = true;
            for (int level : blocks[static_cast<size_t>(b)]) {
                // The final block may be cut short to meet the exact length.
                if (sequence.size() == static_cast<size_t>(kLength)) break;
                sequence.push_back(level);
            }
            last = b;
        }
    }
    if (log) log("Level sequence generated: " + std::to_string(sequence.size()) + " entries");
    return sequence;
}

std::optional<std::vector<int>> LevelSequenceGenerator::WriteLevelSequenceToFile(
    int uniqueLevelCount, const std::string& path, const RandomFn& random, std::string* error,
    const LogFn& log, Curve curve) {
    // The same limits as in GenerateLevelSequence, so its empty result never reaches the file.
    if (uniqueLevelCount < 1 || uniqueLevelCount > kLength) {
        if (error) *error = "the number of unique levels must be 1 … " + std::to_string(kLength);
        return std::nullopt;
    }
    LevelSequenceData data;
    data.levelSequence = GenerateLevelSequence(uniqueLevelCount, random, log, curve);
    if (!WriteFileAtomically(path, data.ToJson() + "\n", error)) return std::nullopt;
    return data.levelSequence;
}

}  // namespace wx
