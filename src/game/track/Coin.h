#pragma once
// A coin on the track: the player running through it collects it.

#include "engine/core/Component.h"

namespace wx {

class Coin : public Component {
public:
    int coinValue = 1;

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    bool _collected = false;
};

}  // namespace wx
