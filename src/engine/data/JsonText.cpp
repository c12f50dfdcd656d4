#include "engine/data/JsonText.h"

#include "platform/FileRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace wx {

namespace {

// Follows a JSON text character by character to tell what lies in its strings.
struct StringTracker {
    bool inString = false, escaped = false;
    /// Whether `c`, the next character, belongs to a string (its quotes included).
    bool InString(char c) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            return true;
        }
        inString = c == '"';
        return inString;
    }
};

// How deep lists and objects nest in the text, brackets inside strings aside; stops at the first
// bracket past `limit`. The parser itself keeps no bound.
int NestingDepth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    StringTracker strings;
    for (const char c : text) {
        if (strings.InString(c)) continue;
        if (c == '[' || c == '{') {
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

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNumberChar(char c) {
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

/// A JSON number, by its grammar, too large for a double: what the parser refuses as an overflow.
bool IsHugeNumber(std::string_view t) {
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        return std::string_view(t.data() + from, i - from);
    };
    if (i < t.size() && t[i] == '-') ++i;
    const std::string_view whole = digits();
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    std::string_view fraction;
    if (i < t.size() && t[i] == '.') {
        ++i;
        fraction = digits();
        if (fraction.empty()) return false;
    }
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        const bool negative = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        const std::string_view e = digits();
        if (e.empty()) return false;
        for (const char c : e) exponent = std::min(exponent * 10 + (c - '0'), 1000000000LL);
        if (negative) exponent = -exponent;
    }
    if (i != t.size()) return false;

    // The mantissa's digits without the point, leading zeros dropped; `exponent` then scales them.
    std::string mantissa = std::string(whole) + std::string(fraction);
    exponent -= static_cast<long long>(fraction.size());
    mantissa.erase(0, std::min(mantissa.find_first_not_of('0'), mantissa.size()));
    if (mantissa.empty()) return false;
    // The power of ten of the first digit decides, but at the very top of the range.
    const long long leading = exponent + static_cast<long long>(mantissa.size()) - 1;
    if (leading != 308) return leading > 308;
    // Next to the largest double: let the C library decide, on a text with no point (no locale).
    const size_t kept = std::min<size_t>(mantissa.size(), 40);
    const std::string near =
        mantissa.substr(0, kept) + "e" + std::to_string(309 - static_cast<long long>(kept));
    return !std::isfinite(std::strtod(near.c_str(), nullptr));
}

}  // namespace

std::string WithHugeNumbersHeld(const std::string& text, std::vector<std::string>* replaced) {
    std::string out;
    size_t copied = 0;  // text before this is in `out` already
    StringTracker strings;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (strings.InString(c) || !IsNumberChar(c)) continue;
        // The whole run of number characters: the parser reads a number no shorter than that.
        size_t end = i;
        while (end < text.size() && IsNumberChar(text[end])) ++end;
        const std::string_view run(text.data() + i, end - i);
        if (IsHugeNumber(run)) {
            out.append(text, copied, i - copied);
            out += run[0] == '-' ? "-1e308" : "1e308";
            copied = end;
            if (replaced) replaced->emplace_back(run);
        }
        i = end - 1;
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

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
