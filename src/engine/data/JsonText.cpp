#include "engine/data/JsonText.h"

#include "platform/FileRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace wx {

namespace {

// How deep lists and objects nest in the text, brackets inside strings aside; stops at the first
// bracket past `limit`. The parser itself keeps no bound.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Takes every value, tells the keys, and keeps the parser's message, which it hands over instead
// of throwing.
struct Scanner : nlohmann::json_sax<nlohmann::json> {
    explicit Scanner(const JsonKeyVisitor& onKey) : onKey(onKey) {}
    const JsonKeyVisitor& onKey;
    int depth = 0;
    std::optional<std::string> message;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return ++depth, true; }
    bool key(string_t& k) override {
        if (onKey) onKey(k, depth);
        return true;
    }
    bool end_object() override { return --depth, true; }
    bool start_array(std::size_t) override { return ++depth, true; }
    bool end_array() override { return --depth, true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        message = e.what();
        return false;
    }
};

}  // namespace

std::optional<nlohmann::json> ParseJsonText(const std::string& text, std::string* error) {
    // A raw NUL is never valid JSON text, but the parser takes it for the end of the input.
    if (text.find('\0') != std::string::npos) {
        if (error) *error = "the text holds a NUL byte";
        return std::nullopt;
    }
    if (NestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth) {
        if (error) *error = "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    // Without exceptions: the browser build cannot catch them.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) return parsed;
    if (error) *error = ScanJsonText(text).value_or("");
    return std::nullopt;
}

std::optional<nlohmann::json> ParseJsonTextUpTo(const std::string& text, size_t maxBytes,
                                                std::string* error) {
    if (text.size() > maxBytes) {
        if (error) *error = "larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::string parseError;
    auto parsed = ParseJsonText(text, &parseError);
    if (!parsed && error) *error = "not valid JSON: " + parseError;
    return parsed;
}

std::optional<std::string> ScanJsonText(const std::string& text, const JsonKeyVisitor& onKey) {
    Scanner scanner(onKey);
    nlohmann::json::sax_parse(text, &scanner);
    return scanner.message;
}

std::optional<std::string> ReadTextFile(const std::string& path, size_t maxBytes, std::string* error) {
    FileRead file = ReadFileUpTo(path, maxBytes);
    if (!file.Ok()) {
        if (error) *error = std::move(file.error);
        return std::nullopt;
    }
    return std::move(file.text);
}

std::optional<int> JsonToInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    return std::nullopt;
}

std::optional<float> JsonToFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

}  // namespace wx
