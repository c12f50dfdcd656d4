#pragma once
// Where the crusher lands: puffs a cloud when a collider tagged "Crusher" enters.

#include "engine/core/Component.h"

namespace wx {

class ParticleSystem;

class PoofCloudCollider : public Component {
public:
    ParticleSystem* poofCloud = nullptr;  ///< on its own object, built with it

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wx
