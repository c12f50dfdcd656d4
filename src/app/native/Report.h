#pragma once

#include "app/native/Autoplay.h"

#include <string>
#include <vector>

namespace wx {

class App;
class Platform;
class Scene;

/// "completed", "lost" or "running": how the current level stands.
const char* LevelOutcome(const Scene& scene);
/// The level is over: its win or fail screen is up.
inline bool LevelHasEnded(const Scene& scene) {
    return std::string(LevelOutcome(scene)) != "running";
}

/// The won level whose bonus round the scene plays (0: a level of the sequence).
int BonusRoundInPlay(const Scene& scene);

/// Whether a save could not be written this run (the save system's ProgressKept is false).
bool RunLostProgress(App& app);

/// The run's report as JSON text (see docs/runner.md), with the bot's purchases and the runs it
/// started when a bot played.
std::string ReportText(App& app, Platform& platform, const std::vector<BotPurchase>& purchases = {},
                       const std::vector<BotRunStart>& runStarts = {});
/// Writes the run's JSON report (see docs/runner.md); logs and returns false when it cannot.
bool WriteReport(const std::string& path, App& app, Platform& platform,
                 const std::vector<BotPurchase>& purchases = {},
                 const std::vector<BotRunStart>& runStarts = {});

}  // namespace wx
