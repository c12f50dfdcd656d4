#pragma once
// Smooth drawing between ticks of play. Tracked objects (physics bodies and anything that asks) are
// drawn between the pose before the last tick and the pose after it, by how far the display's clock
// has run into the next tick. The simulation never sees these poses: the renderer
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
    /// follows a stepped point stays with the bodies drawn between ticks (none: not shifted).
    void SetCameraAnchor(SceneObject* camera, SceneObject* anchor);

    /// Before a tick: remembers where the tracked objects are.
    void BeforeTick();
    /// After a tick: remembers where the tick left them.
    void AfterTick();
    /// Fraction of a tick the clock has run past the last one, in [0, 1].
    void SetFraction(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    float Fraction() const { return _alpha; }

    /// Puts the drawn poses in place. Objects moved since the last tick (by a test, a host outside
    /// the ticks) are drawn where they are.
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
        bool stepped = false;  // has seen a tick since it was tracked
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
