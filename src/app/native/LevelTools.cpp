/*
 * Runs the two level commands from the parsed options and returns the process's exit status. Both
 * load the level first or right after their settings, print a failure to stderr and stop there, so
 * the later steps work on loaded data. The checking and drawing themselves are done by CheckLevel
 * and DrawLevelOverview.
 */
#include "app/native/LevelTools.h"

#include "app/native/LevelOverview.h"
#include "engine/data/JsonText.h"
#include "engine/render/PngWriter.h"
#include "engine/text/FontAtlas.h"
#include "game/content/LevelCheck.h"
#include "game/content/LevelFile.h"
#include "game/persistence/GameSettingsFile.h"

#include <algorithm>
#include <cstdio>

namespace wx {

int CheckLevelFile(const RunOptions& options) {
    const std::string settingsPath = options.settingsFile.empty()
                                         ? options.assetsDir + "/settings/game_settings.json"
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
    // The steering range comes from the loaded settings, so the same level can give other findings
    // under another settings file.
    LevelCheckLimits limits;
    limits.minPlayerX = settings->minPlayerX;
    limits.maxPlayerX = settings->maxPlayerX;
    const auto findings = CheckLevel(*level, limits);
    // Findings are the command's result and go to stdout; load failures go to stderr, which keeps
    // them apart in a pipe.
    std::fputs(FormatFindings(*level, findings).c_str(), stdout);
    const bool errors =
        std::any_of(findings.begin(), findings.end(), [](const LevelFinding& f) { return f.error; });
    return errors ? kExitLevelErrors : 0;
}

int DrawOverviewFile(const RunOptions& options) {
    std::string error;
    const auto level = LoadLevelFile(options.overview[0], error);
    if (!level) {
        std::fprintf(stderr, "waxline: %s\n", error.c_str());
        return 1;
    }
    const std::string png = options.assetsDir + "/fonts/ui_atlas.png";
    FontAtlas font;
    if (!font.Load(png, options.assetsDir + "/fonts/ui_atlas.json", &error)) {
        std::fprintf(stderr, "waxline: the font %s could not be read %s\n", png.c_str(), error.c_str());
        return 1;
    }
    // The texture pointer is followed only after Load has succeeded.
    const Texture& texture = *font.AtlasTexture();
    const OverviewImage atlas{texture.Width(), texture.Height(), texture.Pixels()};
    const OverviewImage image = DrawLevelOverview(*level, font, atlas);
    // overview[0] is the level read and overview[1] the picture written.
    if (!WritePng(options.overview[1], image.width, image.height, image.rgba)) {
        std::fprintf(stderr, "waxline: could not write %s\n", options.overview[1].c_str());
        return 2;
    }
    return 0;
}

}  // namespace wx
