#pragma once
// Runs every tween and sequence of the engine, once per frame after the routines. Tweens are kept
// in a generational slot table: a handle to an ended tween reads as not running. Values are set
// from the time played since the start, so the same frame times give the same values.

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRef.h"
#include "engine/tween/TweenValue.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace wx {

class Scene;
class SceneObject;
class Transform;

/// World or local (parent) space for transform tweens.
enum class Space : uint8_t { World, Local };

class TweenManager {
public:
    /// The scene must outlive the manager (the Engine owns both).
    explicit TweenManager(Scene& scene);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Transform tweens; the transform's object is the target. Durations in seconds.
    TweenRef Move(Transform& t, const glm::vec3& end, double duration, Space space = Space::World);
    TweenRef Move(SceneObject& o, const glm::vec3& end, double duration, Space space = Space::World);
    /// Moves one coordinate (axis 0 x, 1 y, 2 z) and leaves the others free to change.
    TweenRef MoveAxis(Transform& t, int axis, float end, double duration, Space space = Space::World);
    /// To an orientation, the shortest way round.
    TweenRef Rotate(Transform& t, const glm::quat& end, double duration, Space space = Space::World);
    /// To Euler angles in degrees, turning the full amount (from 0 to 720 about Y: two turns).
    TweenRef RotateEuler(Transform& t, const glm::vec3& endDegrees, double duration,
                         Space space = Space::World);
    /// By degrees about an axis of the object's own space (relative; beyond 360 allowed).
    TweenRef SpinLocal(Transform& t, const glm::vec3& axis, float degrees, double duration);
    TweenRef Scale(Transform& t, const glm::vec3& end, double duration);
    TweenRef Scale(Transform& t, float end, double duration) { return Scale(t, glm::vec3(end), duration); }

    // Values through accessors (renderer colours, canvas alpha, anchored positions ...). Set a
    // target with SetTarget when the accessors reach into a scene object.
    using ColorGetter = std::function<glm::vec4()>;
    using ColorSetter = std::function<void(const glm::vec4&)>;
    TweenRef Color(ColorGetter get, ColorSetter set, const glm::vec4& end, double duration);
    TweenRef Fade(std::function<float()> get, std::function<void(const float&)> set, float end,
                  double duration);
    TweenRef AnchorPos(std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
                       const glm::vec2& end, double duration);
    /// Any float, vec2, vec3 or vec4 through a getter and a setter.
    template <class T, class Get, class Set>
    TweenRef To(Get&& get, Set&& set, const T& end, double duration) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> ||
                          std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>,
                      "tweens animate float, vec2, vec3 or vec4");
        return Add(
            std::make_unique<AccessorValue<T>>(std::function<T()>(std::forward<Get>(get)),
                                               std::function<void(const T&)>(std::forward<Set>(set)), end),
            duration, {});
    }
    /// An empty sequence (linear, no delay) to fill with Append / Insert / Join.
    SequenceRef Sequence();

    /// Fluent access to an existing tween or sequence (does nothing when it has ended).
    TweenRef Get(TweenHandle h) { return {this, h}; }

    /// Stops a tween; complete: jumps to the end value and calls OnComplete first. A sequence
    /// takes its children with it. Endless tweens complete at the end of the current loop.
    void Kill(TweenHandle h, bool complete = false);
    void Complete(TweenHandle h) { Kill(h, true); }
    /// Kills every top-level tween that targets the object; returns how many.
    int KillTarget(ObjectHandle target, bool complete = false);
    void Pause(TweenHandle h);
    void Play(TweenHandle h);

    /// Not yet completed or killed; a sequence's child runs while its sequence runs.
    bool IsRunning(TweenHandle h) const;
    /// Running and not paused.
    bool IsPlaying(TweenHandle h) const;
    double Elapsed(TweenHandle h, bool includeLoops = true) const;
    double Duration(TweenHandle h, bool includeLoops = false) const;
    /// Top-level tweens and sequences that are running.
    size_t RunningCount() const;

    /// Advances every top-level tween by its frame time (scaled unless SetUpdate(true)).
    void Tick(double scaledDt, double unscaledDt);
    /// Kills, silently, every tween whose target is gone (after a scene load).
    void KillOrphans();

    /// The live record of a tween, nullptr when the handle is stale. For TweenRef.
    Tween* Find(TweenHandle h);
    const Tween* Find(TweenHandle h) const;
    /// Adds a child to a sequence at a time; false (and nothing changes) when it cannot be owned.
    bool AddToSequence(TweenHandle sequence, TweenHandle child, double time);

private:
    TweenRef Add(std::unique_ptr<TweenValue> value, double duration, ObjectHandle target);
    bool TargetAlive(const Tween& t) const;
    /// Ended, or its target is gone (then it ends here, silently).
    bool Gone(Tween& t);
    void Advance(Tween& t, double dt);
    void Start(Tween& t, bool fire);
    /// Sets the value (or a sequence's timeline) at a position in seconds into the loops.
    void Render(Tween& t, double position, bool fire);
    void RenderLoop(Tween& t, int loop, double local, bool fire);
    /// A sequence child at seconds since the start of its slot.
    void RenderChild(Tween& child, double slotTime, bool fire);
    void MoveTimeline(Tween& seq, double time, bool fire);
    /// Back to the start of the timeline for a restarted loop, without callbacks.
    void Rewind(Tween& seq);
    void Finish(Tween& t);
    void End(Tween& t, bool notify);
    void Sweep();
    void FreeTree(TweenHandle h);

    Scene& _scene;
    SlotTable<std::unique_ptr<Tween>, TweenTag> _tweens;
    std::vector<TweenHandle> _active;  // top-level, in creation order; ended ones go in Sweep
    int _ticking = 0;
    bool _needsSweep = false;
};

}  // namespace wx
