#include "game/startup/LevelLoader.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "game/ads/AdvertisementManager.h"
#include "game/persistence/LevelSequenceData.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveSystem.h"
#include "game/startup/PersistentManagerRoot.h"
#include "game/startup/SceneCurtain.h"
#include "services/AttributionService.h"
#include "services/RemoteConfig.h"
#include "services/ReviewService.h"

namespace wx {

void LevelLoader::OnCreate() {
    // Counted once, so the templates must be in place before the loader is created. Both the
    // sequence check and the level mapping rely on this number.
    _uniqueLevelCount = static_cast<int>(levelTemplates.size());
}

void LevelLoader::Log(const std::string& line) const {
    GetEngine().GetPlatform().Log(line);
}

const char* LevelLoader::MilestoneToken(int levelNumber) {
    switch (levelNumber) {
        case 10:
            return "k7m3qa";
        case 20:
            return "w9r4tz";
        case 30:
            return "h6p8nd";
        case 40:
            return "x3jfue";
        case 50:
            return "b8yvlo";
        default:
            return nullptr;
    }
}

void LevelLoader::InitLevelSequence() {
    if (_uniqueLevelCount <= 1) return;  // one level plays at every number: no sequence to read
    const std::string remote = remoteConfig ? remoteConfig->Get("new_level_sequence", "") : std::string();
    if (!remote.empty()) {
        std::string error;
        auto data = LevelSequenceData::FromJson(remote, &error);
        if (data) error = data->Problem(_uniqueLevelCount);
        if (error.empty()) {
            _levelNumbers = std::move(data->levelSequence);
            return;
        }
        Log("Remote level sequence ignored (" + error + "); using the shipped one");
    }
    if (!persistentManagerRoot) return;
    auto shipped = persistentManagerRoot->SaveSystem().LoadLevelSequence(levelSequenceFile);
    if (!shipped) return;  // the save system has said why; the start value stays
    if (const std::string problem = shipped->Problem(_uniqueLevelCount); !problem.empty()) {
        Log("Level sequence rejected (" + problem + "); every level past the unique ones plays level 1");
        return;
    }
    _levelNumbers = std::move(shipped->levelSequence);
}

int LevelLoader::UniqueLevelFor(int levelNumber) const {
    // A broken save may hold any number; nothing below 1 is a level.
    int n = levelNumber < 1 ? 1 : levelNumber;
    if (n > _uniqueLevelCount) {
        if (_uniqueLevelCount <= 1) return 1;
        WX_ASSERT(_levelNumbers.size() >= 2, "only a checked level sequence is taken");
        const size_t divisor = _levelNumbers.size() - 1;  // length minus one, by design
        n = _levelNumbers[static_cast<size_t>(n - 1) % divisor];
        WX_ASSERT(n >= 1 && n <= _uniqueLevelCount, "a level sequence names only unique levels");
    }
    return n;
}

int LevelLoader::BonusRoundDue() const {
    if (!_saveData || bonusTemplates.empty()) return 0;
    const int won = _saveData->levelNumber - 1;
    return won >= kBonusEvery && won % kBonusEvery == 0 && _saveData->lastBonusRound < won ? won : 0;
}

int LevelLoader::BonusIndexFor(int wonLevel) const {
    if (bonusTemplates.empty()) return 0;
    return (wonLevel / kBonusEvery - 1) % static_cast<int>(bonusTemplates.size());
}

void LevelLoader::BonusRoundWon() {
    if (_saveData && _bonusRound > 0) _saveData->lastBonusRound = _bonusRound;
}

void LevelLoader::LoadCurrentLevel() {
    if (_loading) return;
    // A bonus round due comes before the level the save holds, and leaves its unique level as it is.
    _bonusRound = BonusRoundDue();
    if (_bonusRound > 0) {
        Log("Bonus round after level " + std::to_string(_bonusRound));
        StartLoad();
        return;
    }
    const int level = GetLevel();
    // The first load plays the unique level the save was playing, so a save made under another
    // sequence (or fewer levels) goes on with the level it left; the sequence takes over from next.
    const int saved = _saveData ? _saveData->lastPlayedUniqueLevel : 0;
    const bool keep = !_loadedOnce && saved >= 1 && saved <= _uniqueLevelCount;
    const int n = keep ? saved : UniqueLevelFor(level);
    _loadedOnce = true;
    if (level > _uniqueLevelCount && _uniqueLevelCount > 1) Log("Unique level " + std::to_string(n));
    if (_saveData) _saveData->lastPlayedUniqueLevel = n;  // reaches the file with the next save
    StartLoad();
}

void LevelLoader::LevelWon() {
    if (!_saveData) return;
    _saveData->levelNumber = SaveData::NextLevelNumber(_saveData->levelNumber);
    _saveData->lastPlayedUniqueLevel = UniqueLevelFor(_saveData->levelNumber);
}

void LevelLoader::ReloadLevel() {
    if (!_loading) StartLoad();
}

void LevelLoader::LoadNextLevel() {
    if (_loading) return;
    // The review and the milestones came as the won level was left, before its bonus round.
    if (_bonusRound > 0) {
        LoadCurrentLevel();
        return;
    }
    const int level = GetLevel();
    const int rateUsLevel = remoteConfig ? remoteConfig->GetInt("rate_us_level", 2) : 2;
    if (static_cast<int64_t>(level) - 1 == rateUsLevel) RequestReview();
    if (const char* token = MilestoneToken(level); token && attribution) attribution->TrackEvent(token);
    LoadCurrentLevel();
}

void LevelLoader::StartLoad() {
    _loading = true;
    StartRoutine(LoadRoutine());
}

Routine LevelLoader::LoadRoutine() {
    if (curtain && curtain->Alpha() < 1.0f) co_await WaitForTween{curtain->Close()};
    auto load = GetEngine().LoadSceneAsync(numberOfNoneLevelScene);
    while (!load->isDone) co_await NextFrame{};
    _loading = false;
    if (curtain) curtain->Open();
    if (advertisementManager) advertisementManager->ShowBanner();
}

int LevelLoader::CurrentIndex() const {
    return _saveData ? _saveData->lastPlayedUniqueLevel - 1 : 0;
}

const Template* LevelLoader::GetLevelTemplate() const {
    if (_bonusRound > 0) return &bonusTemplates[static_cast<size_t>(BonusIndexFor(_bonusRound))];
    const int i = CurrentIndex();
    return i >= 0 && static_cast<size_t>(i) < levelTemplates.size() ? &levelTemplates[static_cast<size_t>(i)]
                                                                    : nullptr;
}

LevelLook LevelLoader::CurrentLook() const {
    if (_bonusRound > 0) return bonusLook ? bonusLook(BonusIndexFor(_bonusRound)) : LevelLook{};
    const int i = CurrentIndex();
    if (!levelLook || i < 0 || static_cast<size_t>(i) >= levelTemplates.size()) return {};
    return levelLook(i);
}

std::string LevelLoader::GetCurrentBackground() const {
    return CurrentLook().background;
}

glm::vec4 LevelLoader::GetCurrentFogColor() const {
    return CurrentLook().fogColor;
}

int LevelLoader::GetLevel() const {
    return _saveData ? _saveData->levelNumber : 1;
}

void LevelLoader::RequestReview() {
    if (!review) return;
    ReviewService* service = review;  // the service outlives every scene; the loader need not
    service->RequestReviewFlow([service](bool ok, ReviewInfo info) {
        if (ok) service->LaunchReviewFlow(info);
    });
}

}  // namespace wx
