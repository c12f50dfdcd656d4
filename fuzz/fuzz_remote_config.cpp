// Remote configuration: the input is tried as the whole store and as a remote upgrade table. The
// settings record must come out whole either way: tables never empty, dividing fields positive.
#include "game/persistence/GameSettingsFile.h"
#include "game/persistence/RemoteConfigManager.h"
#include "services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

wx::GameSettings Base() {
    wx::GameSettings s;
    s.playerHorizontalSpeed = s.heightPerScore = s.totalMeltDuration = 1;
    s.levelEndWallGenerationCount = 10;
    s.longerStackTable = s.bonusTable = {{1, 10}, {2, 20}};
    s.glitterItems.resize(1);
    s.candleItems.resize(1);
    s.ribbonItems.resize(1);
    return s;
}

void Check(const wx::GameSettings& s) {
    if (!wx::GameSettingsFile::Validate(s).empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto store = wx::RemoteConfig::FromText(text, nullptr)) {
        wx::GameSettings s = Base();
        wx::RemoteConfigManager::Apply(s, *store);
        Check(s);
    }
    wx::GameSettings s = Base();
    wx::RemoteConfigManager::Apply(s, wx::RemoteConfig(nlohmann::json{{"bonus_config", text}}));
    Check(s);
    const auto table = wx::RemoteConfigManager::UpgradeConfig::CreateFromJson(text);
    if (table && table->Problem().empty() && s.bonusTable.size() != static_cast<size_t>(table->count))
        std::abort();
    return 0;
}
