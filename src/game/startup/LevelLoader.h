#pragma once
// Maps the ever-growing level number to one of the hand-made unique levels through the level
// sequence, loads the level scene, and does what belongs to moving on to the next level: the store
// review once, the attribution milestones, the banner after every load.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/ads/AdvertisementManager.h"

#include <glm/vec4.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wx {

class AttributionService;
class PersistentManagerRoot;
class RemoteConfig;
class ReviewService;
class SceneCurtain;
struct SaveData;

/// How a unique level looks behind its objects.
struct LevelLook {
    std::string background;  ///< picture id; empty: the plain sky
    glm::vec4 fogColor{0, 0, 0, 1};
};

class LevelLoader : public Component, public LevelCounter {
public:
    // Set with the scene (before the loader is created); everything referenced outlives it.
    PersistentManagerRoot* persistentManagerRoot = nullptr;
    /// Build index of the level scene; the scenes before it are not level scenes.
    int numberOfNoneLevelScene = 2;
    /// One content template per unique level: unique level k is at index k − 1.
    std::vector<Template> levelTemplates;
    AdvertisementManager* advertisementManager = nullptr;
    /// Background picture id and fog colour of the unique level at an index of levelTemplates
    /// (none / black without it).
    std::function<LevelLook(int index)> levelLook;
    /// The bonus rounds, played in turn after every kBonusEvery-th won level; none: no bonus rounds.
    /// They take no level number, so the sequence and what a level number plays are theirs alone.
    std::vector<Template> bonusTemplates;
    /// The look of the bonus round at an index of bonusTemplates.
    std::function<LevelLook(int index)> bonusLook;
    /// The shipped level sequence text; nothing when the asset is missing.
    std::optional<std::string> levelSequenceFile;
    const RemoteConfig* remoteConfig = nullptr;
    AttributionService* attribution = nullptr;
    ReviewService* review = nullptr;
    /// Fades over every scene load (none: loads cut).
    SceneCurtain* curtain = nullptr;

    /// A bonus round follows every won level whose number is a multiple of this.
    static constexpr int kBonusEvery = 5;

    /// Attribution event tokens by the level number about to be played.
    static const char* MilestoneToken(int levelNumber);

    /// Chooses the level sequence: the remote one when it is usable, else the shipped one, else
    /// the start value. Called once by the root.
    void InitLevelSequence();
    /// The live save record (held by the root's save system).
    void SetSaveData(SaveData& saveData) { _saveData = &saveData; }
    /// After next: review and milestones for the level about to start, then LoadCurrentLevel.
    void LoadNextLevel();
    /// After retry: the same unique level again.
    void ReloadLevel();
    /// Maps the saved level number to a unique level, stores it in the save and loads the scene.
    /// The first load of a run keeps the unique level the save holds, when it is one of ours.
    void LoadCurrentLevel();
    /// Raises the saved level number past a won level and saves the unique level it plays next,
    /// so a save made on the win screen goes on with the next level.
    void LevelWon();
    /// The won level whose bonus round the save still owes (0: none): the level just won is a
    /// multiple of kBonusEvery and its round has not been played.
    int BonusRoundDue() const;
    /// The won level whose bonus round the scene loaded last plays (0: a unique level).
    int PlayingBonusRound() const { return _bonusRound; }
    /// Which of bonusTemplates the bonus round after won level `wonLevel` plays: they take turns.
    int BonusIndexFor(int wonLevel) const;
    /// Notes in the save that the bonus round in play is played (before its pay-out is saved, so a
    /// save pays it once); the next load plays the level the save holds.
    void BonusRoundWon();
    /// From a load's start until its scene is in place. Every load asked for meanwhile (next,
    /// retry, current) is refused, milestones and review included: one press, one level change.
    bool IsLoading() const { return _loading; }
    /// The unique level's content template, background id and fog colour (nothing / empty /
    /// black when the saved unique level is not one of ours).
    const Template* GetLevelTemplate() const;
    std::string GetCurrentBackground() const;
    glm::vec4 GetCurrentFogColor() const;
    /// The saved level number (1 without a save record).
    int GetLevel() const override;
    /// Asks the store for its review flow and launches it; the outcome is ignored.
    void RequestReview();

    /// The unique level the given level number plays with the sequence in use.
    int UniqueLevelFor(int levelNumber) const;
    const std::vector<int>& LevelNumbers() const { return _levelNumbers; }
    int UniqueLevelCount() const { return _uniqueLevelCount; }

protected:
    void OnCreate() override;

private:
    void StartLoad();
    Routine LoadRoutine();
    int CurrentIndex() const;
    LevelLook CurrentLook() const;
    void Log(const std::string& line) const;

    SaveData* _saveData = nullptr;
    int _uniqueLevelCount = 0;
    std::vector<int> _levelNumbers{1, 1};
    bool _loading = false;
    bool _loadedOnce = false;
    int _bonusRound = 0;
};

}  // namespace wx
