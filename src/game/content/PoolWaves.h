#pragma once
// Drives the waves of a pool's liquid material.

#include "engine/core/Component.h"

namespace wx {

class MeshRenderer;

class PoolWaves : public Component {
public:
    MeshRenderer* pool = nullptr;
    size_t materialIndex = 0;

protected:
    void OnUpdate() override;
};

}  // namespace wx
