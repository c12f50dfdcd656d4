#include "game/persistence/LevelSequenceGenerator.h"

#include "game/persistence/AtomicFile.h"
#include "game/persistence/LevelSequenceData.h"

#include <algorithm>

namespace wx {

std::vector<int> LevelSequenceGenerator::GenerateLevelSequence(int levelCount, const RandomFn& random,
                                                               const LogFn& log) {
    if (levelCount < 1 || levelCount > kLength) return {};
    std::vector<int> sequence(kLength, 0);
    for (int i = 0; i < levelCount; ++i) sequence[static_cast<size_t>(i)] = i + 1;
    int j = levelCount;
    int last = levelCount;
    std::vector<int> usedThisPass;
    usedThisPass.reserve(static_cast<size_t>(levelCount));
    for (int pass = 0; pass < kLength / levelCount; ++pass) {
        usedThisPass.clear();
        for (int k = 0; k < levelCount && j < kLength; ++k) {
            int c = random(1, levelCount + 1);
            if (levelCount != 1) {
                while (c == last ||
                       std::find(usedThisPass.begin(), usedThisPass.end(), c) != usedThisPass.end())
                    c = random(1, levelCount + 1);
            }
            usedThisPass.push_back(c);
            sequence[static_cast<size_t>(j)] = c;
            last = c;
            ++j;
        }
    }
    if (log) log("Level sequence generated: " + std::to_string(j) + " entries");
    return sequence;
}

std::optional<std::vector<int>> LevelSequenceGenerator::WriteLevelSequenceToFile(int uniqueLevelCount,
                                                                                 const std::string& path,
                                                                                 const RandomFn& random,
                                                                                 std::string* error,
                                                                                 const LogFn& log) {
    if (uniqueLevelCount < 1 || uniqueLevelCount > kLength) {
        if (error) *error = "the number of unique levels must be 1 … " + std::to_string(kLength);
        return std::nullopt;
    }
    LevelSequenceData data;
    data.levelSequence = GenerateLevelSequence(uniqueLevelCount, random, log);
    if (!WriteFileAtomically(path, data.ToJson() + "\n", error)) return std::nullopt;
    return data.levelSequence;
}

}  // namespace wx
