#pragma once
// The remote configuration store: named values read once at start from a JSON object (key → value).
// Lookups answer at once with the stored value or the caller's default; a value of the wrong kind
// answers the default and logs one line naming the key.

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wx {

class RemoteConfig {
public:
    using LogFn = std::function<void(const std::string&)>;
    /// A store file is not read past this; a larger one is ignored like a broken one.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    /// An empty store: every lookup gives its default.
    RemoteConfig() = default;
    /// A store over the given JSON object (anything else gives an empty store).
    explicit RemoteConfig(nlohmann::json values, LogFn log = {});

    /// Parses a JSON object; on failure returns nothing and fills `error`.
    static std::optional<RemoteConfig> FromText(const std::string& text, std::string* error, LogFn log = {});
    /// Reads the file; a missing file gives an empty store quietly, a broken one an empty store
    /// and one log line.
    static RemoteConfig FromFile(const std::string& path, LogFn log = {});

    /// Text value; numbers, booleans, objects and arrays answer their JSON text.
    std::string Get(const std::string& key, const std::string& defaultValue) const;
    /// Integer value (an integral number, or a text holding one).
    int GetInt(const std::string& key, int defaultValue) const;
    /// Boolean value (true / false, or the texts "true" / "false").
    bool GetBool(const std::string& key, bool defaultValue) const;
    /// Finite float value (a number, or a text holding one).
    float GetFloat(const std::string& key, float defaultValue) const;
    /// Whether the store holds the key.
    bool Has(const std::string& key) const;

private:
    const nlohmann::json* Find(const std::string& key) const;
    void WrongKind(const std::string& key, const char* kind) const;
    void TooLarge(const std::string& key, const char* kind) const;

    // Never changed once made, so copies of a store share it; none: the empty store.
    std::shared_ptr<const nlohmann::json> _values;
    LogFn _log;
};

}  // namespace wx
