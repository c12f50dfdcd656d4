#pragma once
// What a rewarded video won, shown for a moment: a card with the item's or the upgrade's picture
// and a caption pops up in the middle of the screen, holds, fades and is gone. It takes no
// presses, so whatever is under it stays usable.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace wx {

class Transform;
class UiCanvasGroup;

class WonCard : public Component {
public:
    float popSeconds = 0.2f;
    float holdSeconds = 1.1f;
    float fadeSeconds = 0.3f;
    UiCanvasGroup* group = nullptr;  ///< built with it

protected:
    void OnStart() override;

private:
    Routine ShowRoutine();
};

/// Builds and shows a card under `canvas`; it destroys itself when it has faded.
WonCard& ShowWonCard(Transform& canvas, std::shared_ptr<Texture> picture, const std::string& caption);

}  // namespace wx
