#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace wx {

/// The level order: unique level numbers (from 1) played once the unique levels have been played
/// in order. As text: {"levelSequence":[1,2,3,…]}.
struct LevelSequenceData {
    /// The sequence file is not read past this (1000 entries take a few KB).
    static constexpr size_t kMaxFileBytes = 1 << 20;

    std::vector<int> levelSequence;

    /// The record as one line of JSON.
    std::string ToJson() const;
    /// Parses the text; nothing (with a reason in `error`) unless it is an object whose
    /// "levelSequence" is an array of 32-bit integers. Other keys are ignored.
    static std::optional<LevelSequenceData> FromJson(const std::string& text, std::string* error = nullptr);
    /// Why the sequence cannot map level numbers for this many unique levels (fewer than two
    /// entries, or an entry outside 1 … uniqueLevelCount); empty when it can.
    std::string Problem(int uniqueLevelCount) const;
};

}  // namespace wx
