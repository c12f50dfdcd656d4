#pragma once
// Parsing of JSON text from outside (files, remote values) that never throws: a text either gives
// a value or a one-line reason. Every loader goes through here so all of them treat bad input alike.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace wx {

/// Parses the whole text; on failure returns nothing and, when given, fills `error`.
std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string* error = nullptr);

/// Reads a whole file; nothing when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::string& path);

/// The value as a 32-bit integer when it is an integral JSON number in range.
std::optional<int> JsonToInt(const nlohmann::json& value);

/// The value as a finite float when it is a JSON number.
std::optional<float> JsonToFloat(const nlohmann::json& value);

}  // namespace wx
