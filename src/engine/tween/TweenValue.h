#pragma once
// What a tween animates: it reads the start when the tween starts and writes the value for an
// eased progress. Accessors are called only while the tween's target is alive.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <utility>

namespace wx {

class TweenValue {
public:
    virtual ~TweenValue() = default;
    /// Reads the current value. relative: the end is an offset from it; from: start and end swap.
    virtual void Capture(bool relative, bool from) = 0;
    /// Writes the value at eased progress t (0 start, 1 end; may overshoot).
    virtual void Apply(float t) = 0;
};

/// Any float / vec2 / vec3 / vec4 through a getter and a setter, interpolated linearly.
template <class T>
class AccessorValue final : public TweenValue {
public:
    AccessorValue(std::function<T()> get, std::function<void(const T&)> set, const T& end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    void Capture(bool relative, bool from) override {
        const T current = _get();
        const T target = relative ? current + _end : _end;
        _a = from ? target : current;
        _b = from ? current : target;
    }
    void Apply(float t) override { _set(_a + (_b - _a) * t); }

private:
    std::function<T()> _get;
    std::function<void(const T&)> _set;
    T _end;
    T _a{}, _b{};
};

using QuatGetter = std::function<glm::quat()>;
using QuatSetter = std::function<void(const glm::quat&)>;

/// A rotation to an orientation, the shortest way round. relative: end is applied on top of start.
class ShortestRotationValue final : public TweenValue {
public:
    ShortestRotationValue(QuatGetter get, QuatSetter set, const glm::quat& end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}
    void Capture(bool relative, bool from) override;
    void Apply(float t) override;

private:
    QuatGetter _get;
    QuatSetter _set;
    glm::quat _end;
    glm::quat _a{1, 0, 0, 0}, _b{1, 0, 0, 0};
};

/// A rotation through Euler angles in degrees, turning the full amount given (720 about Y: two
/// turns). The start angles are read back from the rotation, each in [0, 360).
class EulerRotationValue final : public TweenValue {
public:
    EulerRotationValue(QuatGetter get, QuatSetter set, const glm::vec3& endDegrees)
        : _get(std::move(get)), _set(std::move(set)), _end(endDegrees) {}
    void Capture(bool relative, bool from) override;
    void Apply(float t) override;

private:
    QuatGetter _get;
    QuatSetter _set;
    glm::vec3 _end;
    glm::vec3 _a{0}, _b{0};
};

/// Spins by an angle in degrees about an axis given in the object's own space, on top of the
/// rotation it had at the start; always relative, and the full angle (beyond 360) is turned.
class AxisSpinValue final : public TweenValue {
public:
    AxisSpinValue(QuatGetter get, QuatSetter set, const glm::vec3& axis, float degrees)
        : _get(std::move(get)), _set(std::move(set)), _axis(glm::normalize(axis)), _degrees(degrees) {}
    void Capture(bool relative, bool from) override;
    void Apply(float t) override;

private:
    QuatGetter _get;
    QuatSetter _set;
    glm::vec3 _axis;
    float _degrees;
    glm::quat _base{1, 0, 0, 0};
    float _a = 0, _b = 0;
};

}  // namespace wx
