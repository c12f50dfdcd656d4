#pragma once
// Smooth drawing between fixed steps. Objects moved by the fixed steps (physics bodies and anything
// that asks) are drawn one step behind the display's clock: between the pose before the last step
// and the pose after it, by how far the clock has run past the step before the last. Ticks of play
// (1/45 s) and steps (0.02 s) do not line up, so the clock may run more than a step past the last
// step before the next tick brings the next one: the pose then runs on at the last step's pace.
// The simulation never sees these poses: the renderer
// puts them in place for drawing and takes them out again, exactly, so the state stays the same
// whatever the frame rate of the display.

#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wx {

class Scene;
class SceneObject;

class MotionInterpolation {
public:
    explicit MotionInterpolation(Scene& scene) : _scene(scene) {}

    /// Draws this object between steps from now on (again: no effect). Its local pose is
    /// interpolated, so a tracked object's parent should be still or tracked as well.
    void Track(SceneObject& object);
    /// Off for a run that draws nothing: Track keeps nothing and what was kept is dropped, since
    /// no step walks the list to prune what is gone.
    void SetTracking(bool on);
    size_t TrackedCount() const { return _entries.size(); }
    /// Draws the camera object shifted by the drawn offset of its anchor, so the camera that
    /// follows a stepped point stays with the bodies drawn between ticks (none: not shifted).
    void SetCameraAnchor(SceneObject* camera, SceneObject* anchor);

    /// Before a fixed step: remembers where the tracked objects are.
    void BeforeStep();
    /// After a fixed step: remembers where the step left them.
    void AfterStep();
    /// Steps the clock has run past the step before the last, in [0, kMaxFraction]: above 1, the
    /// pose runs on past the last step (rotations stop at the last step's).
    void SetFraction(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > kMaxFraction ? kMaxFraction : alpha); }
    /// A tick and a step past the last step at most (1/45 s + 0.02 s in 0.02 s steps, with room).
    static constexpr float kMaxFraction = 2.5f;
    float Fraction() const { return _alpha; }

    /// Puts the drawn poses in place. Objects moved since the last step (by a tween, a teleport, a
    /// routine) are drawn where they are.
    void Apply();
    /// Gives every object back the exact pose it had before Apply.
    void Restore();

private:
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
        bool operator==(const Pose&) const = default;
    };
    struct Entry {
        ObjectHandle object;
        Pose before, after, kept;
        bool stepped = false;          // has seen a step since it was tracked
        SceneObject* found = nullptr;  // the object, while the scene's freed-objects version stands
    };
    static Pose PoseOf(const SceneObject& object);
    static void Put(SceneObject& object, const Pose& pose);

    Scene& _scene;
    std::vector<Entry> _entries;
    ObjectHandle _camera, _anchor;
    Pose _cameraKept;
    uint64_t _foundVersion = ~uint64_t{0};  // the scene's freed-objects version when `found` was set
    bool _applied = false, _cameraShifted = false, _tracking = true;
    float _alpha = 0;
};

}  // namespace wx
