/*
 * Converts a level sequence to and from JSON text and checks its entries. FromJson judges only the
 * shape of the text; the range of the entries depends on the number of unique levels, so a caller
 * must ask Problem as well before using the sequence.
 */
#include "game/persistence/LevelSequenceData.h"

#include "engine/data/JsonText.h"

#include <nlohmann/json.hpp>

namespace wx {

std::string LevelSequenceData::ToJson() const {
    nlohmann::ordered_json out;
    out["levelSequence"] = levelSequence;
    return JsonToText(out);
}

std::optional<LevelSequenceData> LevelSequenceData::FromJson(const std::string& text, std::string* error) {
    // The parser writes its own reason into `error`; `reject` covers the failures after it.
    const auto parsed = ParseJsonText(text, error);
    if (!parsed) return std::nullopt;
    auto reject = [&](const std::string& why) -> std::optional<LevelSequenceData> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!parsed->is_object()) return reject("a level sequence must be a JSON object");
    const auto it = parsed->find("levelSequence");
    if (it == parsed->end() || !it->is_array())
        return reject("\"levelSequence\" must be an array of integers");
    LevelSequenceData data;
    data.levelSequence.reserve(it->size());
    for (const auto& entry : *it) {
        const auto n = JsonToInt(entry);
        // One bad entry rejects the whole list, since skipping it would shift all later entries.
        if (!n) return reject("\"levelSequence\" must be an array of integers");
        data.levelSequence.push_back(*n);
    }
    return data;
}

std::string LevelSequenceData::Problem(int uniqueLevelCount) const {
    // The mapping divides by the length minus one.
    if (levelSequence.size() < 2) return "it holds fewer than two entries";
    // Reports the first bad entry, with its index counted from 0: for 50 unique levels, both 0 and
    // 51 fail.
    for (size_t i = 0; i < levelSequence.size(); ++i) {
        const int n = levelSequence[i];
        if (n < 1 || n > uniqueLevelCount)
            return "entry " + std::to_string(i) + " is " + std::to_string(n) + ", not a unique level 1 … " +
                   std::to_string(uniqueLevelCount);
    }
    return {};
}

}  // namespace wx
