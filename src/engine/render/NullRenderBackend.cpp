/*
 * Tallies a render list without touching a GPU: the counters restart with each Render, while the
 * frame count keeps growing.
 */
#include "engine/render/NullRenderBackend.h"

namespace wx {

void NullRenderBackend::Render(const RenderList& list, int, int) {
    _stats = RenderStats{};
    for (const DrawItem& item : list.items) {
        if (item.mesh && item.material && item.subMesh < item.mesh->SubMeshes().size()) ++_stats.itemsDrawn;
    }
    // Nothing is batched here, so each accepted item counts as one draw call, even when neighbours
    // share mesh and material.
    _stats.drawCalls = _stats.itemsDrawn;
    for (const WorldText& t : list.worldTexts)
        if (t.layout) _stats.textGlyphs += static_cast<int>(t.layout->quads.size());
    for (const ScreenItem& s : list.screen) {
        ++_stats.screenItems;
        if (const auto* t = std::get_if<ScreenText>(&s); t && t->layout)
            _stats.textGlyphs += static_cast<int>(t->layout->quads.size());
    }
    ++_frames;
}

}  // namespace wx
