#pragma once
// The drawn parts of one wall layer: its block and its two labels. The wall keeps a small pool of
// these and lends them to the layers in view, so a thousand-layer wall has only a screenful of
// drawn parts in the scene.

#include "engine/core/Component.h"

namespace wx {

class MeshRenderer;
class TextLabel;

class LevelEndWallLayerVisual : public Component {
public:
    // Built on or under this object with it.
    MeshRenderer* block = nullptr;
    TextLabel* scoreLabel = nullptr;
    TextLabel* titleLabel = nullptr;
};

}  // namespace wx
