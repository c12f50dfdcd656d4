#pragma once
// The settings file format: one JSON object whose keys are the fields of GameSettings (docs/settings.md).
// A missing key keeps the field's default; an unknown key, a value of the wrong type or a broken
// invariant rejects the whole file with a message naming the field, so nothing is half-applied.

#include "game/core/GameSettings.h"

#include <cstddef>
#include <optional>
#include <string>

namespace wx {

class GameSettingsFile {
public:
    /// A settings file is not read past this; the shipped one takes a few KB.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    /// Reads and checks the file; on failure nothing, and `error` names the file and the field.
    static std::optional<GameSettings> Load(const std::string& path, std::string* error);
    /// Parses and checks settings text.
    static std::optional<GameSettings> Parse(const std::string& text, std::string* error);
    /// The first broken invariant as a message naming the field, or empty when all hold.
    static std::string Validate(const GameSettings& settings);
    /// The record as JSON, fields in declaration order (what --print-settings shows).
    static std::string ToJson(const GameSettings& settings, int indent = 2);
};

}  // namespace wx
