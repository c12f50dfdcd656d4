/*
 * Scans the JSON text key by key, remembers the keys of the outermost object, and lists a key when
 * it turns up again, unless it is already listed.
 */
#include "game/persistence/SaveText.h"

#include "engine/data/JsonText.h"

#include <algorithm>
#include <set>

namespace wx {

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
