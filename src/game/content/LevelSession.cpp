/*
 * Adds to a finished level rig what a full game session needs: the screens, items and upgrades,
 * the opening picture, the session itself and the panels that ask it questions. The rig must exist
 * first, as its pointers are handed on throughout. The session comes after the screens and
 * managers and is linked back to both; what needs its answers, such as the daily reward, the
 * new-kind callout and the music, is wired after it. The callbacks hold pointers to the session
 * and read its state when called, so it has to be alive then.
 */
#include "game/content/LevelSession.h"

#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SceneEnvironment.h"
#include "engine/graphics/ScreenLabel.h"
#include "engine/graphics/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/camera/CameraRaiser.h"
#include "game/camera/CameraTrackPoint.h"
#include "game/camera/MovementCamera.h"
#include "game/content/LevelRig.h"
#include "game/core/FeedbackManager.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/levelend/ConfettiHandler.h"
#include "game/levelend/LevelEndWall.h"
#include "game/persistence/SaveData.h"
#include "game/progression/FirstStack.h"
#include "game/progression/ItemManager.h"
#include "game/progression/UpgradeManager.h"
#include "game/session/SessionManager.h"
#include "game/stack/FrontStackMovementManager.h"
#include "game/stack/PlayerMovementController.h"
#include "game/stack/PriceManager.h"
#include "game/stack/SwerveInputManager.h"
#include "game/startup/LevelLoader.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/track/CandleFactory.h"
#include "game/track/TargetCandlePictureTweener.h"
#include "game/ui/DailyRewardPanel.h"
#include "game/ui/GameUi.h"
#include "game/ui/ItemPictures.h"
#include "game/ui/LevelProgressUI.h"
#include "game/ui/NewKindCallout.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/SettingsMenuController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiLinks.h"
#include "game/ui/UiSprites.h"
#include "services/PublisherServices.h"

#include <algorithm>

namespace wx {

namespace {

// Only a level where a claim is due gets the panel: a run without a date has none at all.
void BuildDailyReward(Scene& scene, SceneObject& canvas, SettingsMenuController& settingsMenu,
                      const GameSettings& settings, SessionManager& session) {
    const std::optional<int> day = session.DailyDayOffered();
    const std::optional<DailyPayout> payout = session.DailyPayoutOffered();
    if (!day || !payout) return;
    std::shared_ptr<Texture> picture = UiSprites::Coin();
    std::string caption = "+" + std::to_string(payout->coins);
    // Coins are the default picture and caption; a payout with an item shows the item instead, and
    // its coins are then not mentioned. The index counts within the list of the item's own type,
    // so 2 means the third candle or the third glitter.
    if (const auto& item = payout->item) {
        const auto i = static_cast<size_t>(item->unlockIndex);
        picture = ItemPicture(item->unlockType == ItemTypes::CandleMesh ? settings.candleItems[i].fillImage
                                                                        : settings.glitterItems[i].fillImage);
        caption = Texts().newItem;
    }
    DailyRewardPanel& panel = BuildDailyRewardPanel(scene, canvas.GetTransform(), *day, picture, caption);
    // Under the settings menu and the shop, which cover it while open.
    panel.GetTransform().SetSiblingIndex(settingsMenu.GetTransform().SiblingIndex());
    SessionManager* s = &session;
    panel.runStarted = [s] { return s->RunStarted(); };
    panel.claim = [s] { return s->ClaimDaily(); };
}

}  // namespace

// Both services and root may be null. Without services no ads or analytics are handed on; without
// root the session gets no advertisement manager and the music theme is left as it was. The
// settings are kept by pointer, so they must outlive the scene.
LevelSession BuildLevelSession(Scene& scene, GameSettings& settings, PublisherServices* services,
                               LevelRig& rig, PersistentManagerRoot* root) {
    LevelSession out;
    // The screens' level label takes over from the rig's stand-in.
    if (rig.levelLabel) rig.levelLabel->Object().SetActive(false);
    UiRig ui = BuildGameUi(scene, settings, rig.input, rig.environment, services ? &services->ads : nullptr);
    out.ui = ui.uiManager;
    if (ui.levelProgress && rig.player) ui.levelProgress->player = &rig.player->GetTransform();
    if (ui.saveNotice) ui.saveNotice->persistentManagerRoot = root;

    SceneObject& managers = scene.Create("Progression");
    out.items = &managers.AddComponent<ItemManager>();
    out.items->gameSettings = &settings;
    out.items->persistentManagerRoot = root;
    out.items->soundManager = rig.sound;
    out.upgrades = &managers.AddComponent<UpgradeManager>();
    out.upgrades->gameSettings = &settings;
    out.upgrades->feedbackManager = rig.feedback;
    out.upgrades->chain = rig.chain;
    out.upgrades->priceManager = rig.price;
    out.upgrades->persistentManagerRoot = root;
    out.upgrades->uiManager = ui.uiManager;
    if (services) out.upgrades->analytics = &services->analytics;
    out.upgrades->firstStackSpawnObj = StartingCandleTemplate(&settings, TrackLinksOf(rig));
    if (rig.player) {
        // The first candle's place depends on its depth, which is taken here from the scale of a
        // default CandleDesc.
        const FirstStackPlacement at =
            FirstStackPlacementFor(rig.player->GetTransform(), CandleDesc{}.scale.z);
        out.upgrades->firstStackSpawnPosition = at.position;
        out.upgrades->firstStackSpawnDistance = at.distance;
    }

    // The opening shot: the candle to aim for, large on the left below the settings button while
    // the level waits for its first touch (clear of the chain, its price tag and the middle of the
    // track ahead), then small in the top band beside the track. It is part of the play layout,
    // so the menus and the win and fail screens cover it.
    UiImage* targetCandle = nullptr;
    // Stays null without a staged start or a canvas; the code below tests it before use.
    TargetCandlePictureTweener* openingShot = nullptr;
    if (settings.stagedGameStart && ui.canvas) {
        SceneObject& frame = ui::Element(scene, ui.canvas->GetTransform(), "TargetCandlePicture",
                                         {0.5f, 1.0f}, {300, 300}, {-330, -480});
        // Taking the menu's index pushes the menu one place up, so it still draws over the
        // picture. With the menu at 5, the picture lands at 5 and the menu at 6; the callout and
        // the daily panel below do the same in turn, so each covers the one before.
        if (ui.settingsMenu)
            frame.GetTransform().SetSiblingIndex(ui.settingsMenu->GetTransform().SiblingIndex());
        ui::Panel(scene, frame, 0xffffff, 40.0f);
        // No sprite yet: the worn candle is looked up at the end of this function, after the
        // session exists.
        targetCandle = &ui::Icon(scene, frame, "TargetCandleIcon", nullptr, {250, 250});
        SceneObject& pivot = scene.Create("TargetCameraPivot");
        auto& shot = scene.Create("OpeningShot").AddComponent<TargetCandlePictureTweener>();
        shot.gameSettings = &settings;
        shot.targetCameraRotator = &pivot.GetTransform();
        shot.targetRotation = {0, 180, 0};
        shot.rotateDuration = 0.6f;
        shot.renderTexture = frame.GetComponent<UiRect>();
        // At 0.45 the 300-unit frame ends up 135 units wide.
        shot.renderTextureScaleTarget = glm::vec3(0.45f);
        shot.renderTexturePositionTarget = {-390, -330, 0};
        shot.renderTexturePositionDuration = 0.5f;
        openingShot = &shot;
    }

    SessionManager* session = nullptr;
    // The wiring is done inside the callback, so that by the time Instantiate returns, the
    // session, the upgrades and the screens all know each other.
    scene.Instantiate(
        [&](SceneObject& o) {
            auto& s = o.AddComponent<SessionManager>();
            s.confettiHandler = rig.levelEnd.confettiHandler;
            s.playerMovementController = rig.movement;
            s.movementCamera = rig.cameras.movementCamera;
            // The rig's own pointer wins; the level end's raiser is used when the rig has none.
            s.raiserCamera = rig.raiserCamera ? rig.raiserCamera : rig.levelEnd.raiser;
            s.cameraTrackPoint = rig.cameras.trackPoint;
            s.feedbackManager = rig.feedback;
            s.soundManager = rig.sound;
            s.uiManager = ui.uiManager;
            s.gameSettings = &settings;
            s.priceManager = rig.price;
            s.moneyTower = rig.levelEnd.moneyTower;
            s.ridingSpot = rig.levelEnd.ridingSpot;
            s.moneyTowerMoneyCount = rig.levelEnd.moneyTowerMoneyCount;
            s.levelEndWall = rig.levelEnd.levelEndWall;
            s.upgradeManager = out.upgrades;
            s.swerveInputManager = rig.input;
            s.itemManager = out.items;
            s.environment = rig.environment;
            s.services = services;
            s.persistentManagerRoot = root;
            s.advertisementManager = root ? root->LevelLoader().advertisementManager : nullptr;
            session = &s;
            // The upgrades were made before the session, so their way back to it can only be set
            // here.
            out.upgrades->sessionManager = &s;
            LinkItemManager(*ui.links, *out.items);
            LinkUpgradeManager(*ui.links, *out.upgrades);
            // The captured reference names the component itself, not a local copy, so these
            // callbacks stay valid after this function returns, for as long as the session lives.
            ui.links->SetSettingsSave = [&s](bool vibration, bool sound) {
                s.SetSettingsSave(vibration, sound);
            };
            ui.links->SetLanguageSave = [&s](Language language) { s.SetLanguageSave(language); };
            ui.links->GetCurrentLevel = [&s] { return s.GetCurrentLevel(); };
            ui.links->OnItemRewardedClicked = [&s](int end) { s.OnItemRewardedClicked(end); };
            ui.links->OnMultiplierRewardedClicked = [&s] { s.OnMultiplierRewardedClicked(); };
            ui.links->OnOfferRewardedClicked = [&s] { s.OnOfferRewardedClicked(); };
            ui.links->GetCoins = [&s] { return s.Coins(); };
            ui.links->BuyItem = [&s](ItemTypes type, int index) { return s.BuyItem(type, index); };
        },
        glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr, "SessionManager");
    out.session = session;
    if (ui.canvas && session) {
        NewKindCallout& callout = BuildNewKindCallout(scene, ui.canvas->GetTransform());
        if (ui.settingsMenu)
            callout.GetTransform().SetSiblingIndex(ui.settingsMenu->GetTransform().SiblingIndex());
        if (rig.player) callout.player = &rig.player->GetTransform();
        callout.runStarted = [session] { return session->RunStarted(); };
        // The save's list: an introduction reaches the file with the next write.
        const SessionManager* reader = session;
        // Without a save every kind counts as not yet introduced, and the marking below is
        // dropped. Kinds are compared by what TrackKindId gives, not by enum value.
        callout.introduced = [reader](TrackKind kind) {
            const SaveData* save = reader->Save();
            return save && std::find(save->introducedKinds.begin(), save->introducedKinds.end(),
                                     TrackKindId(kind)) != save->introducedKinds.end();
        };
        // Save() hands out a writable record even through the const pointer, so this changes the
        // session's data in memory.
        callout.markIntroduced = [reader](TrackKind kind) {
            if (SaveData* save = reader->Save()) save->introducedKinds.emplace_back(TrackKindId(kind));
        };
    }
    if (ui.canvas && session) BuildDailyReward(scene, *ui.canvas, *ui.settingsMenu, settings, *session);
    // Set this late because the opening shot was built before there was a session to ask.
    if (openingShot && session) openingShot->runStarted = [session] { return session->RunStarted(); };
    if (rig.sound && session) {
        if (root) {
            const LevelLoader& loader = root->LevelLoader();
            // The level number is first mapped to a unique level, so the theme follows that level
            // and not the running count.
            rig.sound->musicTheme = MusicThemeOfLevel(loader.UniqueLevelFor(loader.GetLevel()));
        }
        // Worked out anew at each call: calm before the first touch and once the run has an
        // outcome, not calm in between.
        rig.sound->musicCalm = [session] {
            return session->IsWaitingForStartInput() ||
                   session->GetOutcome() != SessionManager::Outcome::Running;
        };
    }
    // The worn candle, known once the session has read the save.
    if (targetCandle && !settings.candleItems.empty()) {
        // Has to come after Instantiate; asked earlier, the index would not yet reflect the save.
        const int worn = out.items->GetCurrentCandleIndex();
        // The index goes straight into the catalogue below: with 6 candles only 0 to 5 pass. An
        // empty catalogue never gets here, since no index would fit it.
        WX_ASSERT(worn >= 0 && static_cast<size_t>(worn) < settings.candleItems.size(),
                  "the worn candle is in the catalogue");
        targetCandle->sprite = ItemPicture(settings.candleItems[static_cast<size_t>(worn)].fillImage);
    }
    return out;
}

}  // namespace wx
