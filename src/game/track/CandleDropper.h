#pragma once
// A wax dropper: a machine dripping wax of one colour into a pool the chain runs through. Each
// chain candle gets one layer of that colour per dropper, sinks while inside and rises on leaving.

#include "game/track/PriceAddingStation.h"

#include <glm/vec4.hpp>

#include <vector>

namespace wx {

class MeshRenderer;
class ParticleSystem;

class CandleDropper : public PriceAddingStation {
public:
    glm::vec4 color{1, 1, 1, 1};
    glm::vec4 darkColor{0.5f, 0.5f, 0.5f, 1};
    glm::vec4 waveColor{1, 1, 1, 1};
    // Parts of its own station, built with it by the placer and destroyed only with it.
    MeshRenderer* meshRenderer = nullptr;  ///< the machine; material 1 takes "WaxColor"
    MeshRenderer* poolRenderer =
        nullptr;  ///< the pool; material 1 takes "DarkColor", "MainColor", "WaveColor"
    std::vector<ParticleSystem*> particleSystems;

protected:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace wx
