#pragma once
// Smooth drawing between fixed steps. Objects moved by the fixed steps (physics bodies and anything
// that asks) are drawn between the pose before the last step and the pose after it, by how far the
// frame's clock has run into the next step. The simulation never sees these poses: the renderer
// puts them in place for drawing and takes them out again, exactly, so the state stays the same
// whatever the frame rate of the display.

#include "engine/core/Handle.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
    /// Draws the camera object shifted by the drawn offset of its anchor, so the camera that
    /// follows a stepped point stays with the bodies drawn between steps (none: not shifted).
    void SetCameraAnchor(SceneObject* camera, SceneObject* anchor);

    /// Before a fixed step: remembers where the tracked objects are.
    void BeforeStep();
    /// After a fixed step: remembers where the step left them.
    void AfterStep();
    /// Fraction of a fixed step the clock has run past the last one, in [0, 1].
    void SetFraction(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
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
        bool stepped = false;  // has seen a step since it was tracked
    };
    static Pose PoseOf(const SceneObject& object);
    static void Put(SceneObject& object, const Pose& pose);

    Scene& _scene;
    std::vector<Entry> _entries;
    ObjectHandle _camera, _anchor;
    Pose _cameraKept;
    bool _applied = false, _cameraShifted = false;
    float _alpha = 0;
};

}  // namespace wx
