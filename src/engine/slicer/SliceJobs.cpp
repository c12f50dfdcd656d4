#include "engine/slicer/SliceJobs.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <system_error>
#include <utility>

namespace wx {

SliceResult SliceJob::TakeResult() {
#ifndef __EMSCRIPTEN__
    if (pending.valid()) return pending.get();
#endif
    return snapshot ? MeshSlicer::Slice(*snapshot, localPlane, use) : SliceResult{};
}

SliceJobs::~SliceJobs() = default;  // pending futures wait for their workers

SliceJobs& SliceJobs::Of(Scene& scene) {
    // The scene's one queue of cuts, made on first use and kept across loads: found, not handed in.
    for (SliceJobs* jobs : scene.FindObjectsOfType<SliceJobs>(true))
        if (!jobs->IsDestroyed()) return *jobs;
    SceneObject& holder = scene.Create("SliceJobs");
    holder.MarkPersistent();
    return holder.AddComponent<SliceJobs>();
}

void SliceJobs::Enqueue(std::unique_ptr<SliceJob> job) {
    job->requestFrame = GetEngine().GetTime().frameCount;
    job->use = GetEngine().DrawsFrames() ? PieceUse::Drawn : PieceUse::Undrawn;
#ifndef __EMSCRIPTEN__
    if (CutsOnWorkers() && job->snapshot) {
        // The worker reads a copy of its own: the renderer's mesh may be edited meanwhile.
        job->snapshot = std::make_shared<const Mesh>(*job->snapshot);
        try {
            job->pending = std::async(std::launch::async,
                                      [mesh = job->snapshot, plane = job->localPlane, use = job->use] {
                                          return MeshSlicer::Slice(*mesh, plane, use);
                                      });
        } catch (const std::system_error&) {
            // No thread to be had: the cut runs on the main thread when it is due.
        }
    }
#endif
    _jobs.push_back(std::move(job));
}

bool SliceJobs::CutsOnWorkers() const {
#ifndef __EMSCRIPTEN__
    // A run that draws nothing has no frame time for a worker to hide the cut in: the main thread
    // cuts when it is due, without a thread made and waited for per cut.
    return useWorkerThreads && GetEngine().DrawsFrames();
#else
    return false;
#endif
}

void SliceJobs::OnUpdate() {
    const uint64_t frame = GetEngine().GetTime().frameCount;
    // Take the due jobs out first: callbacks may ask for more cuts, which wait for the next frame.
    std::vector<std::unique_ptr<SliceJob>> due;
    for (auto it = _jobs.begin(); it != _jobs.end();) {
        if ((*it)->requestFrame < frame) {
            due.push_back(std::move(*it));
            it = _jobs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& job : due) DeliverSlice(GetScene(), *job);
}

void SliceJobs::OnDestroy() {
    _jobs.clear();
}

}  // namespace wx
