#include "app/native/Report.h"

#include "app/App.h"
#include "engine/core/StateHash.h"
#include "game/persistence/PersistentManagerRoot.h"
#include "services/JsonText.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace wx {

bool WriteReport(const std::string& path, App& app, Platform& platform) {
    Engine& engine = app.GetEngine();
    nlohmann::json report;
    report["outcome"] = "running";
    report["frames"] = engine.GetTime().frameCount;
    report["gameTime"] = engine.GetTime().time;
    // The save as the file holds it (null when there is none or it does not parse).
    nlohmann::json save = nullptr;
    auto* root = engine.GetScene().FindObjectOfType<PersistentManagerRoot>();
    if (root) {
        if (const auto text = ReadTextFile(root->SaveSystem().SavePath()))
            save = ParseJsonText(*text).value_or(nlohmann::json(nullptr));
        report["levelNumber"] = root->SaveSystem().Data().levelNumber;
        report["uniqueLevel"] = root->SaveSystem().Data().lastPlayedUniqueLevel;
    }
    report["save"] = save;
    nlohmann::json analytics = nlohmann::json::array();
    if (PublisherServices* services = app.Services())
        for (const auto& line : services->analytics.Lines())
            analytics.push_back(ParseJsonText(line).value_or(line));
    report["analytics"] = analytics;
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
