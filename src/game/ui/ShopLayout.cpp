/*
 * Builds the shop screen and wires it to its ShopUIController. Each tab fills the controller's
 * button and caption lists in catalogue order, and a press passes its index back to the
 * controller, which decides what the press does. Frames, icons and captions built here are only
 * placeholders until RefreshUI runs. The screen is left inactive, to be opened through
 * UIManager::ShowShop.
 */
#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/GameSettings.h"
#include "game/core/Tags.h"
#include "game/ui/GameUiParts.h"
#include "game/ui/ShopUIController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiSprites.h"

#include <algorithm>

namespace wx::ui {

namespace {

constexpr glm::vec2 kTop{0.5f, 1.0f}, kBottom{0.5f, 0.0f};
constexpr int kColumns = 6;
constexpr float kCell = 150.0f;
constexpr float kRowStep = 165.0f;

// One tab: its highlight under the tab button and its grid of item buttons, each with the caption
// under it that tells how a locked item is won. Both belong to the tab's content, so switching tabs
// moves the highlight too.
SceneObject& Tab(Scene& scene, Transform& panel, const std::string& name, float tabX, size_t count,
                 const std::string& buttonName, std::vector<UiButton*>& buttons,
                 std::vector<UiText*>& captions, const std::function<void(int)>& onPick) {
    SceneObject& tab = Fill(scene, panel, name);
    SceneObject& mark = Element(scene, tab.GetTransform(), name + "Highlight", kTop, {330, 14}, {tabX, -760});
    Image(mark, nullptr, Rgb(kGold), 7).raycastTarget = false;
    for (size_t i = 0; i < count; ++i) {
        // Columns are centred on the panel: i = 0 gives -2.5 and x = -375, i = 5 gives 2.5 and x =
        // 375. The row is a whole division, so i = 7 lands in row 1, column 1, at y = -1015.
        const float col = static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f;
        const float row = static_cast<float>(i / kColumns);
        const std::string id = buttonName + std::to_string(i);
        SceneObject& b =
            Element(scene, tab.GetTransform(), id, kTop, {134, 134}, {col * kCell, -850.0f - row * kRowStep});
        Image(b, UiSprites::FrameLocked());
        // The icon has to be made before the caption, because the controller finds it as the
        // button's first child. It has no picture until RefreshButtons gives it one.
        Icon(scene, b, id + "Icon", nullptr, {92, 92}, {0, 4});
        UiText& caption = ChildLabel(scene, b, id + "Caption", "", 40, {0, -86}, {150, 36});
        caption.color = Rgb(kInk);  // dark on the card's white: gold there could not be read
        captions.push_back(&caption);
        // Each handler keeps its own copy of the index and of onPick, since both must outlast this
        // loop and the call.
        const int index = static_cast<int>(i);
        buttons.push_back(&Button(b, [onPick, index] { onPick(index); }));
    }
    return tab;
}

}  // namespace

ShopUIController& BuildShop(Scene& scene, Transform& parent, GameSettings& settings, UIManager& manager) {
    SceneObject& screen = Fill(scene, parent, "Shop");
    Image(screen, nullptr, Rgb(0x140a2e, 0.6f));
    // The tag makes UIManager::IsClickedOnNonButtonSpace answer false for a press that hits this
    // screen, even between the shop's buttons.
    screen.SetTag(tags::kButton);
    auto& shop = screen.AddComponent<ShopUIController>();
    shop.gameSettings = &settings;
    // Both pointers lead to the manager's one set of links, so the manager has to outlive the
    // shop.
    shop.itemManager = &manager.links;
    shop.sessionManager = &manager.links;
    shop.unlockedSprite = UiSprites::FrameUnlocked();
    shop.lockedSprite = UiSprites::FrameLocked();
    shop.selectedSprite = UiSprites::FrameSelected();
    shop.adLockedSprite = UiSprites::FrameAdLocked();

    // From the bottom, as the upgrade buttons under it are, so it hides them whole on any screen.
    SceneObject& panel = Element(scene, screen.GetTransform(), "ShopPanel", kBottom, {980, 1340}, {0, 895});
    Panel(scene, panel, 0xffffff, 70, 22, 0xb9a6ff);
    Transform& p = panel.GetTransform();
    SceneObject& head = Element(scene, p, "ShopHeader", kTop, {560, 140}, {0, 30});
    Panel(scene, head, kPink, 56, 14);
    FixedLabel(scene, head, "ShopTitle", &ScreenTexts::shop, 88, {0, 6}, {500, 120});

    SceneObject& stage = Element(scene, p, "PreviewStage", kTop, {440, 440}, {0, -370});
    Image(stage, nullptr, Rgb(0xf1ebff), 220).raycastTarget = false;
    Icon(scene, stage, "PreviewShine", UiSprites::Sparkle(), {440, 440}).color = Rgb(kGold, 0.5f);
    shop.previewImage = &Icon(scene, stage, "previewImage", nullptr, {330, 330});

    // The handlers copy this pointer because they run long after the function's locals are gone;
    // tabButton itself may capture by reference, as it is called only here.
    ShopUIController* s = &shop;
    auto tabButton = [&](const std::string& name, const char* ScreenTexts::*label, float x,
                         std::function<void()> onClick) {
        SceneObject& b = Element(scene, p, name, kTop, {330, 110}, {x, -690});
        Panel(scene, b, 0x8e6cff, 50, 10);
        FixedLabel(scene, b, name + "Label", label, 58, {0, 5}, {300, 90});
        Button(b, std::move(onClick));
    };
    tabButton("candleTabButton", &ScreenTexts::candlesTab, -175, [s] { s->SwitchToCandleTab(); });
    tabButton("glitterTabButton", &ScreenTexts::glitterTab, 175, [s] { s->SwitchToGlitterTab(); });

    // A tab has at least one full row. With 4 items, buttons 4 and 5 have no item: RefreshButtons
    // stops before them, so they keep the locked frame, and a press on one finds no item and does
    // nothing. The count is fixed here, so items added to the catalogue later would get no button.
    const size_t candles = std::max<size_t>(settings.candleItems.size(), 6);
    const size_t glitters = std::max<size_t>(settings.glitterItems.size(), 6);
    shop.candleTab = &Tab(scene, p, "CandleTab", -175, candles, "candleButton", shop.candleButtons,
                          shop.candleCaptions, [s](int i) { s->SetCurrentCandle(i); });
    shop.glitterTab = &Tab(scene, p, "GlitterTab", 175, glitters, "glitterButton", shop.glitterButtons,
                           shop.glitterCaptions, [s](int i) { s->SetCurrentGlitter(i); });
    // The candle tab stays active, so the shop first opens on it and the preview shows the chosen
    // candle.
    shop.glitterTab->SetActive(false);

    SceneObject& close = Element(scene, p, "closeShopButton", {1.0f, 1.0f}, {130, 130}, {-20, 20});
    Image(close, UiSprites::CloseIcon());
    Button(close, [&manager] { manager.HideShop(); });
    screen.SetActive(false);
    return shop;
}

}  // namespace wx::ui
