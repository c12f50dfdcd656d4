#include "game/persistence/SaveText.h"

#include "engine/data/JsonText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>

namespace wx {

namespace {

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
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        if (!IsNumberChar(c)) continue;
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

std::vector<std::string> RepeatedTopLevelKeys(const std::string& text) {
    std::set<std::string> seen;
    std::vector<std::string> repeated;
    ScanJsonText(text, [&](const std::string& key, int depth) {
        if (depth == 1 && !seen.insert(key).second &&
            std::find(repeated.begin(), repeated.end(), key) == repeated.end())
            repeated.push_back(key);
    });
    return repeated;
}

}  // namespace wx
