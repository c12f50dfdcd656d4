#pragma once
// The scored wall behind the finish line. The level completion drives it while the money tower
// rises: every layer up to the tower's height lights up, the high-score marker rides up with
// the tower, and a new high score turns the top layer reached gold.
//
// A thousand layers must cost nothing while the player runs. Only the band of layers the
// rendering camera can see is in the scene's live set: those get their block and labels from a
// small pool (one shared mesh and a few shared materials, so they draw as instanced batches);
// every other layer is an inactive object with one idle component. Working out the band is the
// wall's one per-frame job: it runs after the camera brain, so it sees this frame's view.

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <vector>

namespace wx {

struct GameSettings;
class Camera;
class LevelEndWallGenerator;
class LevelEndWallLayer;
class LevelEndWallLayerVisual;
class TextLabel;

class LevelEndWall : public Component {
public:
    // The wall's own parts: the generator, its layers, the marker and the lent visuals are all
    // built under this object and go only with it.
    std::vector<LevelEndWallLayer*> wallLayers;  ///< bottom first; built when created
    LevelEndWallGenerator* levelEndWallGenerator = nullptr;
    SceneObject* highScoreIndicator = nullptr;  ///< the high-score marker
    TextLabel* bestLabel = nullptr;             ///< the marker's word for the best score
    GameSettings* gameSettings = nullptr;       ///< heightPerScore
    /// The drawn parts of one layer (carries a LevelEndWallLayerVisual), copied as the band needs.
    Template layerVisualTemplate;

    /// The tower has risen `raisedHeight` from its ground: lights and pops every layer up to that
    /// height and remembers the top one. Heights count as the best score's marker does, so a
    /// price of S reaches the layer labelled S.
    void ActivateLayerAtHeight(float raisedHeight);
    /// World height of one layer.
    float GetYSplit() const;
    /// Puts the marker at the saved high score and makes that layer gold.
    void PlaceHighScoreIndicator(int score);
    /// Pushes the marker up to `yPosition` (world height) when it is below it; it never goes down.
    void PlaceHighScoreIndicator(float yPosition);
    /// The top layer reached turns gold (a new high score).
    void ColorLastActiveLayer();
    /// Moves the wall along the track to world depth `z`; x and y stay.
    void MoveToZ(float z);
    /// Shows the titles and the marker's word in the language now in force.
    void RefreshTexts();

    LevelEndWallLayer* LastActivatedLayer() const { return _lastActivatedLayer; }
    /// The highest layer lit so far, and the highest gold one (nullptr when there is none).
    const LevelEndWallLayer* HighestLitLayer() const;
    const LevelEndWallLayer* GoldLayer() const;
    /// World height of the high-score marker (0 without one).
    float HighScoreIndicatorHeight() const;
    /// The band of layers drawn this frame, [first, last]; empty when last < first.
    int FirstLayerInView() const { return _viewFirst; }
    int LastLayerInView() const { return _viewLast; }
    /// Drawn parts made so far (in use or waiting in the pool).
    size_t VisualsMade() const { return _visualsMade; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    int LayerIndexAt(float height) const;
    void UpdateView();
    void ShowBand(int first, int last);
    LevelEndWallLayerVisual* TakeVisual();

    LevelEndWallLayer* _lastActivatedLayer = nullptr;
    int _passedCount = 0;  // layers below this index are activated and passed
    int _viewFirst = 0;
    int _viewLast = -1;
    Ref<Camera> _camera;
    std::vector<LevelEndWallLayerVisual*> _pool;
    size_t _visualsMade = 0;
};

}  // namespace wx
