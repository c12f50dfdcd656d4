#pragma once
// The scene's pending cuts. On the desktop each cut runs on a worker thread from the moment it
// is asked for; the web has no threads here and cuts on the main thread when the answer is due.
// Either way the answer comes in the update of the frame after the request: if a worker is late
// the main thread waits for it, so the outcome never depends on timing.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/slicer/MeshSlicer.h"
#include "engine/slicer/ObjectSlicer.h"

#include <cstdint>
#include <memory>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <future>
#endif

namespace wx {

class Scene;

/// One requested cut, with the mesh it was asked for: a worker's own copy of it, or on the main
/// thread the renderer's mesh itself (cut only if its Id() and Version() still match).
struct SliceJob {
    ObjectHandle target;
    uint64_t requestFrame = 0;
    SlicePlane localPlane;
    PieceUse use = PieceUse::Drawn;        ///< Undrawn in a run that draws no frame
    std::shared_ptr<const Mesh> snapshot;  ///< nullptr when the object had no mesh to cut
    uint64_t cutMeshId = 0;                ///< Id() and Version() of the renderer's mesh then
    uint64_t cutMeshVersion = 0;
    SliceOptions options;
    SliceCallback done;
#ifndef __EMSCRIPTEN__
    std::future<SliceResult> pending;
#endif

    /// The cut of the snapshot: from the worker, or computed now.
    SliceResult TakeResult();
};

/// Answers one job on the main thread: applies the cut to its object and runs its callback.
void DeliverSlice(Scene& scene, SliceJob& job);

class SliceJobs : public Component {
public:
    ~SliceJobs() override;

    /// The scene's queue, made on first use on a persistent object of its own.
    static SliceJobs& Of(Scene& scene);

    /// Desktop only: cut on worker threads (false: on the main thread when the answer is due).
    bool useWorkerThreads = true;
    /// Whether cuts asked for now go to worker threads: where there are threads, they are wanted
    /// and the run draws frames.
    bool CutsOnWorkers() const;

    /// Starts the job's cut; the answer comes in the next frame's update.
    void Enqueue(std::unique_ptr<SliceJob> job);
    size_t PendingCount() const { return _jobs.size(); }

protected:
    void OnUpdate() override;
    /// Pending callbacks are dropped: the scene is going away.
    void OnDestroy() override;

private:
    std::vector<std::unique_ptr<SliceJob>> _jobs;
};

}  // namespace wx
