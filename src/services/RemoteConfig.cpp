/*
 * Turns JSON text into a store of named values with typed lookups. FromFile reads the text and
 * passes it to FromText, which parses it and hands the object to the constructor. The lookups go
 * through Find, so a missing key gives the default without a log line. GetInt, GetBool and
 * GetFloat try the matching JSON kind first, then a text holding such a value, and log one line
 * before falling back to the default.
 */
#include "services/RemoteConfig.h"

#include "engine/data/JsonText.h"
#include "platform/FileRead.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace wx {

RemoteConfig::RemoteConfig(nlohmann::json values, LogFn log) : _log(std::move(log)) {
    // Anything but an object leaves the pointer null, which Find reads as an empty store; the {}
    // that FromFile passes is a JSON null and ends here.
    if (values.is_object()) _values = std::make_shared<const nlohmann::json>(std::move(values));
}

std::optional<RemoteConfig> RemoteConfig::FromText(const std::string& text, std::string* error, LogFn log) {
    // A number beyond any double is held at 1e308, beyond every kind a lookup asks for, so its key
    // alone is refused rather than the whole store.
    auto parsed = ParseJsonText(WithHugeNumbersHeld(text), error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error) *error = "the remote configuration must be a JSON object of key to value";
        return std::nullopt;
    }
    return RemoteConfig(std::move(*parsed), std::move(log));
}

RemoteConfig RemoteConfig::FromFile(const std::string& path, LogFn log) {
    FileRead file = ReadFileUpTo(path, kMaxFileBytes);
    if (file.status == FileRead::Status::Missing) return RemoteConfig({}, log);
    // Holds the read failure for now; when the read worked but the text is refused, FromText
    // replaces it with its own reason.
    std::string error = "cannot read the file (" + file.error + ")";
    if (file.Ok()) {
        if (auto config = FromText(file.text, &error, log)) return std::move(*config);
    }
    if (log) log("Remote config " + path + " ignored: " + error);
    return RemoteConfig({}, log);
}

// The pointer leads into the shared values, so it is good only while some copy of the store holds
// them.
const nlohmann::json* RemoteConfig::Find(const std::string& key) const {
    if (!_values) return nullptr;
    auto it = _values->find(key);
    // A stored null counts as absent: with {"a": null}, Has("a") is false and lookups give the
    // default.
    if (it == _values->end() || it->is_null()) return nullptr;
    return &*it;
}

bool RemoteConfig::Has(const std::string& key) const {
    return Find(key) != nullptr;
}

void RemoteConfig::WrongKind(const std::string& key, const char* kind) const {
    if (_log) _log("Remote config key \"" + key + "\" is not " + kind + "; using the default");
}

void RemoteConfig::TooLarge(const std::string& key, const char* kind) const {
    if (_log)
        _log("Remote config key \"" + key + "\" is a number too large for " + kind + "; using the default");
}

std::string RemoteConfig::Get(const std::string& key, const std::string& defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    // No kind is refused here: a stored 5 answers "5".
    return JsonToText(*v);
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (auto i = JsonToInt(*v)) return *i;
    // A float without a fraction counts as an integer, so 3.0 gives 3 and 3.5 ends at the
    // wrong-kind line. The range is checked before the cast, which is undefined for a value an int
    // cannot hold.
    if (v->is_number_float()) {
        const double d = v->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    // Only chooses the message: 3000000000 is logged as too large, 3.5 as not an integer.
    if (v->is_number() && std::fabs(v->get<double>()) > std::numeric_limits<int>::max()) {
        TooLarge(key, "an integer");
        return defaultValue;
    }
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        char* end = nullptr;
        // strtoll sets errno on overflow but never clears it, so a value left by an earlier call
        // would refuse a good text.
        errno = 0;
        const long long n = std::strtoll(s.c_str(), &end, 10);
        // The whole text must be used up: "12" gives 12, "12abc" stops at the a and is refused. An
        // empty text would otherwise pass as 0.
        if (!s.empty() && end && *end == '\0' && errno == 0 && n >= std::numeric_limits<int>::min() &&
            n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    }
    WrongKind(key, "an integer");
    return defaultValue;
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        // The match is exact, so "True" and the number 1 both give the default and a log line.
        if (s == "true") return true;
        if (s == "false") return false;
    }
    WrongKind(key, "a boolean");
    return defaultValue;
}

float RemoteConfig::GetFloat(const std::string& key, float defaultValue) const {
    const auto* v = Find(key);
    if (!v) return defaultValue;
    if (auto f = JsonToFloat(*v)) return *f;
    // The number, or the one a text holds, whatever its size (past a double's range strtod gives inf).
    std::optional<double> number;
    if (v->is_number()) number = v->get<double>();
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // A text such as "nan" leaves the number unset and is logged as the wrong kind, not as too
        // large.
        if (!s.empty() && end && *end == '\0' && !std::isnan(d)) number = d;
    }
    // Compared as a double before narrowing: 1e39 is beyond any finite float and goes on to the
    // too-large line, as does infinity.
    if (number && std::fabs(*number) <= std::numeric_limits<float>::max()) return static_cast<float>(*number);
    if (number)
        TooLarge(key, "a float");
    else
        WrongKind(key, "a number");
    return defaultValue;
}

}  // namespace wx
