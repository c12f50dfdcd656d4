/*
 * On creation, hands both pointers to Apply with the platform's log; if either is null, the
 * settings stay untouched.
 */
#include "game/persistence/RemoteConfigManager.h"

#include "engine/core/Engine.h"

namespace wx {

void RemoteConfigManager::OnCreate() {
    if (!gameSettings || !remoteConfig) return;
    Platform& platform = GetEngine().GetPlatform();
    Apply(*gameSettings, *remoteConfig, [&platform](const std::string& line) { platform.Log(line); });
}

}  // namespace wx
