#pragma once
// A listener that records what happened, in order, so a test reads "build, simulate, check the log".

#include <algorithm>
#include <string>
#include <vector>

namespace wx::test {

class EventLog {
public:
    void Add(std::string entry) { _entries.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return _entries; }
    size_t Count(const std::string& entry) const {
        return static_cast<size_t>(std::count(_entries.begin(), _entries.end(), entry));
    }
    bool Contains(const std::string& entry) const { return Count(entry) > 0; }
    void Clear() { _entries.clear(); }
    /// Entries joined by ", " — readable in assertion messages.
    std::string Joined() const {
        std::string s;
        for (const auto& e : _entries) s += (s.empty() ? "" : ", ") + e;
        return s;
    }

private:
    std::vector<std::string> _entries;
};

}  // namespace wx::test
