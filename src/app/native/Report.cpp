#include "app/native/Report.h"

#include "app/App.h"
#include "engine/core/StateHash.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace wx {

bool WriteReport(const std::string& path, App& app, Platform& platform) {
    Engine& engine = app.GetEngine();
    nlohmann::json report;
    report["outcome"] = "running";
    report["frames"] = engine.GetTime().frameCount;
    report["gameTime"] = engine.GetTime().time;
    report["log"] = platform.LogLines();
    nlohmann::json haptics = nlohmann::json::array();
    for (HapticKind k : platform.HapticsPlayed()) haptics.push_back(HapticKindName(k));
    report["haptics"] = haptics;
    report["stateHash"] = StateHashHex(StateHash(engine.GetScene()));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << report.dump(2) << '\n';
    if (!out) {
        platform.Log("Could not write the report to " + path);
        return false;
    }
    return true;
}

}  // namespace wx
