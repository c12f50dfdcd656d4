/*
 * Judges the path purely as text, prefix first and then step by step.
 */
#include "platform/FolderPath.h"

namespace wx {

bool IsPlainPathInside(const std::string& folder, const std::string& path) {
    if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
        path[folder.size()] != '/')
        return false;
    size_t start = folder.size() + 1;
    // Including the end catches a trailing slash: "a/b/" in folder "a" yields a last empty step.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace wx
