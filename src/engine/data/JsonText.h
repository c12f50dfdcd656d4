#pragma once
// Parsing of JSON text from outside (files, remote values) that never throws: a text either gives
// a value or a one-line reason. Every loader goes through here so all of them treat bad input alike.
// Writing goes through JsonToText, which never throws either. Only the library's declarations come
// in here: a file that reads or makes values includes <nlohmann/json.hpp> itself, so the library's
// parse cost stays with the files that use it.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {

/// The deepest nesting of lists and objects a JSON text may have. None of our files comes close;
/// the bound keeps every later walk over a parsed value (writing it out again, comparing it) shallow.
inline constexpr int kMaxJsonDepth = 64;

/// Parses the whole text; on failure returns nothing and, when given, fills `error`. A text with a
/// NUL byte or nested deeper than kMaxJsonDepth is refused.
std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string* error = nullptr);

/// The text with each number too large for a double (1e400, a 400-digit integer) written as
/// 1e308 of the same sign, beyond every field's range, so a reader refuses or holds that value
/// alone rather than the whole text failing to parse. The numbers as they stood go to `replaced`
/// when given. Strings and text that is not JSON are left as they are.
std::string WithHugeNumbersHeld(const std::string& text, std::vector<std::string>* replaced = nullptr);

/// ParseJsonText for a text from outside that may be at most `maxBytes` long (a longer one is not
/// parsed at all); the reason in `error` is "larger than N bytes" or "not valid JSON: ...".
std::optional<nlohmann::json> ParseJsonTextUpTo(const std::string& text, size_t maxBytes, std::string* error);

/// Hears each key of an object in a text with how deep lists and objects nest around it (1 for a
/// key of the outermost object).
using JsonKeyVisitor = std::function<void(const std::string& key, int depth)>;

/// Reads the text's events without building a value, handing each key to `onKey` when given: the
/// parser's message when the text is not JSON, nothing otherwise.
std::optional<std::string> ScanJsonText(const std::string& text, const JsonKeyVisitor& onKey = {});

/// Bigger than any file the game reads or writes: the cap of ReadTextFile for files the game made
/// itself. A reader of files from outside names its own, smaller cap.
inline constexpr size_t kMaxTextFileBytes = 64u << 20;

/// Reads a whole regular file of at most `maxBytes` (platform/FileRead.h); nothing, and the reason
/// in `error` when given, otherwise.
std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes = kMaxTextFileBytes,
                                        std::string* error = nullptr);

/// The value as JSON text (compact, or indented by `indent`). Bytes that are not UTF-8 in its
/// strings (a log line quoting a broken file, say) become U+FFFD instead of failing the write.
template <class Json>
std::string JsonToText(const Json& value, int indent = -1) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

/// The value as a 32-bit integer when it is an integral JSON number in range.
std::optional<int> JsonToInt(const nlohmann::json& value);

/// The value as a finite float when it is a JSON number.
std::optional<float> JsonToFloat(const nlohmann::json& value);

}  // namespace wx
