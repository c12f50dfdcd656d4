#pragma once
// The "NEW" call-out: the first time a run comes near a kind of station or hazard the player has
// not met before, a card under the top row names it and says in a line what it does, for a few
// seconds. Each kind is introduced once per save; kinds met together queue up.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/TrackKinds.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace wx {

class Scene;
class SceneObject;
class Transform;
class UiText;

class NewKindCallout : public Component {
public:
    TransformRef player;
    std::function<bool()> runStarted;               ///< true once the run is under way
    std::function<bool(TrackKind)> introduced;      ///< whether the save has met the kind
    std::function<void(TrackKind)> markIntroduced;  ///< notes it in the save (written with the next write)
    SceneObject* card = nullptr;                    ///< the card shown or hidden, this object's own child
    UiText* name = nullptr;                         ///< the card's own labels
    UiText* line = nullptr;
    float lookAhead = 30.0f;   ///< metres ahead of the character a machine is called out at
    float showSeconds = 2.8f;  ///< how long each card stays

    /// The kinds called out this run, in order.
    const std::vector<TrackKind>& CalledOut() const { return _calledOut; }

protected:
    void OnUpdate() override;

private:
    void Show(TrackKind kind);

    bool _listed = false;
    std::vector<std::pair<float, TrackKind>>
        _ahead;  ///< (z, kind) of the machines not reached yet, nearest last
    std::deque<TrackKind> _queue;
    std::vector<TrackKind> _calledOut;
    float _left = 0;  ///< seconds the card in view has to go
};

/// The call-out on the canvas, under the top row; its card starts hidden.
NewKindCallout& BuildNewKindCallout(Scene& scene, Transform& canvas);

}  // namespace wx
