#include "app/native/LevelTools.h"

#include "game/content/LevelCheck.h"
#include "game/content/LevelFile.h"
#include "game/persistence/GameSettingsFile.h"

#include <algorithm>
#include <cstdio>

namespace wx {

int CheckLevelFile(const RunOptions& options) {
    const std::string settingsPath = options.settingsFile.empty() ? options.assetsDir + "/settings/game_settings.json"
                                                                  : options.settingsFile;
    std::string error;
    const auto settings = GameSettingsFile::Load(settingsPath, &error);
    if (!settings) {
        std::fprintf(stderr, "waxline: settings not loaded: %s\n", error.c_str());
        return 1;
    }
    const auto level = LoadLevelFile(options.checkLevel, error);
    if (!level) {
        std::fprintf(stderr, "waxline: %s\n", error.c_str());
        return 1;
    }
    LevelCheckLimits limits;
    limits.minPlayerX = settings->minPlayerX;
    limits.maxPlayerX = settings->maxPlayerX;
    const auto findings = CheckLevel(*level, limits);
    std::fputs(FormatFindings(*level, findings).c_str(), stdout);
    const bool errors = std::any_of(findings.begin(), findings.end(), [](const LevelFinding& f) { return f.error; });
    return errors ? kExitLevelErrors : 0;
}

}  // namespace wx
