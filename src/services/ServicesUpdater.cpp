/*
 * Passes the engine's unscaled frame time to the services on each update.
 */
#include "services/ServicesUpdater.h"

#include "engine/core/Engine.h"
#include "services/PublisherServices.h"

namespace wx {

void ServicesUpdater::OnUpdate() {
    _services.Update(GetEngine().GetTime().unscaledDeltaTime);
}

}  // namespace wx
