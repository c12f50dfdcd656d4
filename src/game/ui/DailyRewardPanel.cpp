/*
 * Builds the daily reward card and runs it until it is claimed or the run starts, either of which
 * hides it. The builder lays out the labels, picture and button; OnUpdate then watches for the
 * run's start and refreshes the day text when the language changes. What a claim does and how a
 * started run is recognised come from callbacks the builder does not set, so its caller must
 * supply them.
 */
#include "game/ui/DailyRewardPanel.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Tags.h"
#include "game/ui/UiBuild.h"

namespace wx {

void DailyRewardPanel::Claim() {
    // The card goes only when the callback reports success; after a refusal, or with no callback,
    // it stays and can be pressed again.
    if (claim && claim()) Object().SetActive(false);
}

void DailyRewardPanel::OnUpdate() {
    if (runStarted && runStarted()) {
        Object().SetActive(false);
        return;
    }
    // The language can change under it from the settings menu.
    if (_shownIn != CurrentLanguage()) SetTexts();
}

void DailyRewardPanel::SetTexts() {
    // Noted before the label is checked, so a card without a label does not come back here every
    // frame.
    _shownIn = CurrentLanguage();
    if (!dayLabel) return;
    std::string text = Texts().dailyDay;
    // Each language places the number itself: "Day #" on day 3 becomes "Day 3". Only the first
    // mark is replaced, and a text without one is shown unchanged.
    if (const size_t at = text.find('#'); at != std::string::npos) text.replace(at, 1, std::to_string(day));
    dayLabel->text = text;
}

DailyRewardPanel& BuildDailyRewardPanel(Scene& scene, Transform& canvas, int day,
                                        std::shared_ptr<Texture> picture, const std::string& caption) {
    using namespace ui;
    // Under the coin counter, clear of the opening card on the left and of the character.
    SceneObject& panel = Element(scene, canvas, "DailyRewardPanel", {1.0f, 1.0f}, {300, 340}, {-175, -430});
    panel.SetTag(tags::kButton);  // a tap beside the button does not start the run
    Panel(scene, panel, 0xffffff, 44, 14, 0xb9a6ff);
    UiText& title = FixedLabel(scene, panel, "DailyTitle", &ScreenTexts::dailyTitle, 40, {0, 132}, {270, 50});
    title.color = Rgb(kInk);
    title.outlineWidth = 0;
    title.shrinkToFit = true;
    auto& daily = panel.AddComponent<DailyRewardPanel>();
    daily.day = day;
    // Created empty because its text joins a translated phrase and the day number; SetTexts fills
    // it in.
    daily.dayLabel = &ChildLabel(scene, panel, "DailyDay", "", 56, {0, 84}, {270, 60});
    daily.dayLabel->color = Rgb(kPink);
    daily.dayLabel->outlineWidth = 0;
    daily.dayLabel->shrinkToFit = true;
    Icon(scene, panel, "DailyPicture", std::move(picture), {100, 100}, {0, 8}).preserveAspect = true;
    UiText& amount = ChildLabel(scene, panel, "DailyAmount", caption, 50, {0, -64}, {270, 56});
    amount.color = Rgb(kGold);
    amount.outlineColor = Rgb(0xb34700);
    amount.shrinkToFit = true;
    SceneObject& button =
        Element(scene, panel.GetTransform(), "dailyClaimButton", {0.5f, 0.5f}, {240, 84}, {0, -128});
    Panel(scene, button, kGreen, 42, 10);
    FixedLabel(scene, button, "DailyClaimLabel", &ScreenTexts::claim, 50, {0, 4}, {220, 70}).shrinkToFit =
        true;
    DailyRewardPanel* target = &daily;
    Button(button, [target] { target->Claim(); });
    return daily;
}

}  // namespace wx
