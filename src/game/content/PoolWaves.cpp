/*
 * Each frame writes the engine clock's time into the chosen material's WaveTime, and does nothing
 * while the pool or that material slot is missing.
 */
#include "game/content/PoolWaves.h"

#include "engine/core/Engine.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Material.h"

namespace wx {

void PoolWaves::OnUpdate() {
    if (!pool || pool->MaterialCount() <= materialIndex) return;
    if (Material* m = pool->GetMaterial(materialIndex))
        m->SetFloat("WaveTime", static_cast<float>(GetEngine().GetTime().time));
}

}  // namespace wx
