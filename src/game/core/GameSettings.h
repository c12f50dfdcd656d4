#pragma once
// The one tuning record of the game, authored in assets/settings/game_settings.json. Readers hold a
// reference to the single instance the app makes; the writers at run time are the remote
// configuration, the session manager, the upgrades and the settings menu (in memory only).

#include "game/core/CandleItem.h"
#include "game/core/GlitterItem.h"
#include "game/core/ItemOffer.h"
#include "game/core/RibbonItem.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace wx {

struct GameSettings {
    /// One row of an upgrade table; the row index is the upgrade level.
    struct UpgradeLevel {
        float settingsValue = 0;  ///< starting chain length, or income multiplier
        int cost = 0;             ///< coins from this level to the next
    };

    float minPlayerX = 0;             ///< lower bound of the sideways target (local X)
    float maxPlayerX = 0;             ///< upper bound of the same
    float playerHorizontalSpeed = 0;  ///< units/s that time a sideways move; > 0
    float initialPlayerSpeed = 25;    ///< forward units/s at run start
    float maxZSpeed = 0;              ///< clamp of every forward speed
    float minZSpeed = 0;
    float controllerSensitivity = 1;         ///< factor on the drag in world units
    float cameraDistanceAdjustDuration = 0;  ///< s, smoothing of the camera distance
    float cameraScreenY = 0;                 ///< 0 bottom … 1 top
    float sawRotationSpeed = 0;              ///< degrees/s
    float sawSwingSpeed = 0;                 ///< units/s
    float losePieceThrowVelocity = 0;
    float losePieceThrowDuration = 0;  ///< s until a thrown candle goes
    glm::vec3 chainBreakVelocity{0, 0, 0};
    float priceAdditionPerTexture = 0;
    float priceAdditionPerLayer = 0;
    float priceAdditionPerMesh = 0;
    float priceAdditionForPackaging = 0;
    float ribbonTweenTime = 0;                     ///< s
    float heightPerScore = 0;                      ///< wall height per score point; > 0
    float levelEndMoneyFirstDropWaitDuration = 0;  ///< s
    float loseItButtonDelay = 0;                   ///< s
    float levelEndRaiseDuration = 0;               ///< s
    int levelEndTitleChangeScoreInterval = 0;      ///< score between titled wall layers
    float levelEndHighScoreWaitDuration = 0;       ///< s
    int levelEndWallGenerationCount = 0;           ///< wall layers built
    float levelEndConfettiWaitDuration = 0;        ///< s
    float levelEndOfferFillDuration = 0;           ///< s
    std::vector<std::string> levelEndTitles;       ///< titles of the titled layers, in order
    float shakingYVelocity = 0;                    ///< degrees/s
    float shakingZVelocity = 0;
    float playerSlowSpeed = 0;
    float sliceSlowDuration = 0;  ///< s
    float playerPoolSpeed = 0;
    float frontStackMaxXDistance = 0;
    float frontStackXReachDuration = 0;  ///< s
    float frontStackMaxXVelocity = 0;
    int firstInterstitialLevel = 0;
    bool interstitialTriggerOnLevelEnd = false;
    int interstitialInterval = 0;  ///< s between interstitials
    float wallHapticCooldown = 0;  ///< s
    bool hapticEnabled = false;
    bool soundEnabled = false;
    float firstStackCount = 0;                     ///< starting chain length (from longerStackTable)
    float scoreMultiplier = 0;                     ///< factor on price additions (from bonusTable)
    float totalMeltDuration = 0;                   ///< s of melting per wax layer; > 0
    float poolRepairDuration = 0;                  ///< s
    float priceAdditionTextDisappearDuration = 0;  ///< s
    bool canFailGame = false;
    float drowningTweenDuration = 0;  ///< s
    bool stagedGameStart = false;
    std::vector<UpgradeLevel> longerStackTable;  ///< at least one row
    std::vector<UpgradeLevel> bonusTable;        ///< at least one row
    std::vector<ItemOffer> itemOfferTable;
    std::vector<GlitterItem> glitterItems;
    std::vector<CandleItem> candleItems;
    std::vector<RibbonItem> ribbonItems;
};

}  // namespace wx
