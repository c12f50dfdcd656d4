#pragma once
// The builders of the single screens, used by BuildGameUi. Each hangs its screen under `parent`.

namespace wx {

class Scene;
class SceneObject;
class Transform;
class UIManager;
class WinCanvasController;
class ShopUIController;
struct GameSettings;

namespace ui {

/// The win screen; `crystalTarget` is where the crystals fly (the coin panel's coin).
WinCanvasController& BuildWinScreen(Scene& scene, Transform& parent, GameSettings& settings,
                                    UIManager& manager, SceneObject& currencyPanel,
                                    SceneObject& crystalTarget);
ShopUIController& BuildShop(Scene& scene, Transform& parent, GameSettings& settings, UIManager& manager);

}  // namespace ui
}  // namespace wx
