#pragma once
// The daily reward's panel on the level scene before the first touch, under the coin counter: the
// streak day, what it pays and a claim button. It is built only on a level where a claim is due, and
// goes once claimed or once the run starts.

#include "engine/core/Component.h"
#include "game/core/ScreenTexts.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace wx {

class Scene;
class Texture;
class Transform;
class UiText;

class DailyRewardPanel : public Component {
public:
    std::function<bool()> runStarted;  ///< true once the run is under way
    std::function<bool()> claim;       ///< pays today's reward; false when there was none
    UiText* dayLabel = nullptr;        ///< the panel's own label
    int day = 1;                       ///< the streak day it offers, 1 … 7

    void Claim();

protected:
    void OnUpdate() override;

private:
    void SetTexts();
    std::optional<Language> _shownIn;
};

/// Builds the panel under `canvas` for streak `day`, showing `picture` with `caption` (the coins or
/// the item it pays). The claim button is named `dailyClaimButton`.
DailyRewardPanel& BuildDailyRewardPanel(Scene& scene, Transform& canvas, int day,
                                        std::shared_ptr<Texture> picture, const std::string& caption);

}  // namespace wx
