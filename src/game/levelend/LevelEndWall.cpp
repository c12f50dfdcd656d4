/*
 * Turns heights into wall layers in two separate ways. The climb and the high-score calls go
 * through LayerIndexAt to light, pass or gild a layer, whether or not it is drawn. Each late
 * update, UpdateView works out from the camera which indices can be seen, and ShowBand moves the
 * lent visuals between those layers and _pool. Both paths index wallLayers, which OnCreate fills.
 * ShowBand finds what changed from _viewFirst and _viewLast alone, so these must describe the band
 * last applied.
 */
#include "game/levelend/LevelEndWall.h"

#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/TextLabel.h"
#include "game/core/GameSettings.h"
#include "game/core/ScreenTexts.h"
#include "game/levelend/LevelEndWallGenerator.h"
#include "game/levelend/LevelEndWallLayer.h"
#include "game/levelend/LevelEndWallLayerVisual.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace wx {

namespace {

// How far the drawn parts of a layer reach in front of and behind its pivot (the pop included),
// and how many layers beyond the visible band stay drawn.
constexpr float kFrontReach = 1.0f;
constexpr float kBackReach = 0.6f;
constexpr int kViewMargin = 2;

// The heights at which the camera's view pyramid (eye to far plane) crosses the plane z = planeZ.
void CrossingHeights(const CameraProjection& view, float planeZ, float& low, float& high) {
    // Widens low and high rather than resetting them, so several planes can be gathered in one
    // range. The caller starts them at plus and minus infinity, and they stay that way when
    // nothing crosses.
    const float w = view.viewportWidth, h = view.viewportHeight, far = view.farClip;
    const std::array<glm::vec3, 4> corners{view.ScreenToWorld(0, 0, far), view.ScreenToWorld(w, 0, far),
                                           view.ScreenToWorld(w, h, far), view.ScreenToWorld(0, h, far)};
    auto cross = [&](const glm::vec3& a, const glm::vec3& b) {
        const float da = a.z - planeZ, db = b.z - planeZ;
        // Both ends on one side means no crossing. Equal distances mean an edge lying in the
        // plane, which would divide by zero below. With da = 2 and db = -6 the crossing lies 2 / 8
        // = 0.25 of the way from a to b.
        if (da * db > 0.0f || da == db) return;
        const float y = a.y + (b.y - a.y) * (da / (da - db));
        low = std::min(low, y);
        high = std::max(high, y);
    };
    // The pyramid has eight edges: four from the eye to the far corners and four around the far
    // rectangle.
    for (size_t i = 0; i < corners.size(); ++i) {
        cross(view.position, corners[i]);
        cross(corners[i], corners[(i + 1) % corners.size()]);
    }
}

}  // namespace

void LevelEndWall::OnCreate() {
    if (levelEndWallGenerator) wallLayers = levelEndWallGenerator->GenerateWall();
    // Layers start hidden to match the initial empty band of 0 to -1; ShowBand would not hide a
    // layer outside its recorded band.
    for (LevelEndWallLayer* layer : wallLayers) layer->Hide();
    _camera = Camera::Main(GetScene());
}

float LevelEndWall::GetYSplit() const {
    return levelEndWallGenerator ? levelEndWallGenerator->GetLayerSplitY() : 0.0f;
}

// Counts whole layers from the wall's bottom: with a split of 0.5, height 1.7 gives 3.4 and so
// layer 3. The wall must not be empty, as size() - 1 would wrap. The cap is applied while k is
// still a float, so a huge height cannot overflow the int.
int LevelEndWall::LayerIndexAt(float height) const {
    const float split = GetYSplit();
    const float top = static_cast<float>(wallLayers.size() - 1);
    const float k = split > 0.0f ? std::trunc(height / split) : 0.0f;
    if (!(k > 0.0f)) return 0;  // negative, zero or NaN
    return static_cast<int>(std::min(k, top));
}

// The layer at the height is lit but not passed, so it stays forward. With _passedCount 3 and k 6,
// layers 3 to 5 are lit and passed, 6 is lit, and the count becomes 6. Layers skipped by a large
// step are caught up here too.
void LevelEndWall::ActivateLayerAtHeight(float raisedHeight) {
    if (wallLayers.empty()) return;
    const int k = LayerIndexAt(raisedHeight);
    _lastActivatedLayer = wallLayers[static_cast<size_t>(k)];
    _lastActivatedLayer->ActivateRoutine();
    // Layers below _passedCount were lit and passed by an earlier update; both steps are no-ops
    // for them, so the climb costs only the layers it newly passes.
    for (int i = _passedCount; i < k; ++i) wallLayers[static_cast<size_t>(i)]->ActivateRoutine();
    for (int i = _passedCount; i < k; ++i) wallLayers[static_cast<size_t>(i)]->LayerPassed();
    // A lower height later on does not take the count back.
    _passedCount = std::max(_passedCount, k);
}

void LevelEndWall::PlaceHighScoreIndicator(int score) {
    const float split = GetYSplit();
    const float perScore = gameSettings ? gameSettings->heightPerScore : 0.0f;
    // One split is taken off, as in MoneyTower's total height. With 0.125 per score, a split of
    // 0.5 and a score of 40, y is 4.5 and layer 9 turns gold. A score of 0 gives a negative y,
    // which selects layer 0.
    const float y = perScore * static_cast<float>(score) - split;
    if (highScoreIndicator) {
        Transform& t = highScoreIndicator->GetTransform();
        const glm::vec3 p = t.Position();
        t.SetPosition({p.x, y, p.z});
    }
    if (!wallLayers.empty()) wallLayers[static_cast<size_t>(LayerIndexAt(y))]->SwitchToGoldMaterial();
}

// The argument type picks the overload: an int is a score and also gilds a layer, a float is a
// height and moves just the marker.
void LevelEndWall::PlaceHighScoreIndicator(float yPosition) {
    if (!highScoreIndicator) return;
    Transform& t = highScoreIndicator->GetTransform();
    const glm::vec3 p = t.Position();
    if (p.y <= yPosition) t.SetPosition({p.x, yPosition, p.z});
}

const LevelEndWallLayer* LevelEndWall::HighestLitLayer() const {
    for (auto it = wallLayers.rbegin(); it != wallLayers.rend(); ++it)
        if ((*it)->IsActivated()) return *it;
    return nullptr;
}

// Several layers can be gold at once, such as the saved best and a new one; the search from the
// top returns the highest.
const LevelEndWallLayer* LevelEndWall::GoldLayer() const {
    for (auto it = wallLayers.rbegin(); it != wallLayers.rend(); ++it)
        if ((*it)->IsGold()) return *it;
    return nullptr;
}

float LevelEndWall::HighScoreIndicatorHeight() const {
    return highScoreIndicator ? highScoreIndicator->GetTransform().Position().y : 0.0f;
}

// Call this after the climb has lit the layer, because lighting sets the coloured material over
// gold.
void LevelEndWall::ColorLastActiveLayer() {
    if (_lastActivatedLayer) _lastActivatedLayer->SwitchToGoldMaterial();
}

void LevelEndWall::MoveToZ(float z) {
    const glm::vec3 p = GetTransform().Position();
    GetTransform().SetPosition({p.x, p.y, z});
}

void LevelEndWall::RefreshTexts() {
    for (LevelEndWallLayer* layer : wallLayers) layer->RefreshTitle();
    if (bestLabel) bestLabel->text = Texts().best;
}

void LevelEndWall::OnLateUpdate() {
    UpdateView();
}

void LevelEndWall::UpdateView() {
    // Looked up again while there is no camera, so one that appears after OnCreate is still found.
    if (!_camera) _camera = Camera::Main(GetScene());
    const Camera* camera = _camera.Get();
    const float split = GetYSplit();
    if (!camera || wallLayers.empty() || !levelEndWallGenerator || split <= 0.0f) {
        ShowBand(0, -1);
        return;
    }
    const CameraProjection view = camera->Projection();
    const glm::vec3 base = levelEndWallGenerator->GetTransform().Position();
    float low = std::numeric_limits<float>::infinity(), high = -low;
    // A tilted view meets the front and back of the layers at different heights, so both depths
    // count towards the range.
    CrossingHeights(view, base.z - kFrontReach, low, high);
    CrossingHeights(view, base.z + kBackReach, low, high);
    if (!(low <= high)) {
        ShowBand(0, -1);
        return;
    }
    const float top = static_cast<float>(wallLayers.size() - 1);
    // With a split of 0.5, a base at 0 and heights 2.2 to 6.1, the floors are 4 and 12, and the
    // margin widens the band to 2 to 14.
    const float first = std::floor((low - base.y) / split) - kViewMargin;
    const float last = std::floor((high - base.y) / split) + kViewMargin;
    if (last < 0.0f || first > top) {
        ShowBand(0, -1);
        return;
    }
    // Clamped to the wall as floats, before the casts, so far-off heights stay within int range.
    ShowBand(static_cast<int>(std::max(first, 0.0f)), static_cast<int>(std::min(last, top)));
}

void LevelEndWall::ShowBand(int first, int last) {
    // Every empty band takes the same form, so repeated empty frames leave at the comparison
    // below.
    if (last < first) first = 0, last = -1;
    if (first == _viewFirst && last == _viewLast) return;
    // Hide what leaves the band, show what enters it; layers in both keep their state.
    for (int i = _viewFirst; i <= _viewLast; ++i) {
        if (i >= first && i <= last) continue;
        // Hiding comes before showing so that freed visuals can be reused at once. Going from 2 to
        // 14 to 4 to 16 frees two visuals, which then serve layers 15 and 16. Hide returns null
        // for a layer that got no visual.
        if (LevelEndWallLayerVisual* visual = wallLayers[static_cast<size_t>(i)]->Hide()) {
            visual->Object().SetActive(false);
            visual->GetTransform().SetParent(&GetTransform(), false);
            _pool.push_back(visual);
        }
    }
    for (int i = first; i <= last; ++i) {
        if (i >= _viewFirst && i <= _viewLast) continue;
        if (LevelEndWallLayerVisual* visual = TakeVisual()) wallLayers[static_cast<size_t>(i)]->Show(*visual);
    }
    _viewFirst = first;
    _viewLast = last;
}

// Makes a visual just when the pool is empty, so the number made follows the largest band shown so
// far, not the wall's height.
LevelEndWallLayerVisual* LevelEndWall::TakeVisual() {
    if (!_pool.empty()) {
        LevelEndWallLayerVisual* visual = _pool.back();
        _pool.pop_back();
        return visual;
    }
    if (!layerVisualTemplate) return nullptr;
    SceneObject& made = GetScene().Instantiate(layerVisualTemplate, GetTransform().Position(),
                                               glm::quat(1, 0, 0, 0), &GetTransform(), "WallLayerVisual");
    auto* visual = made.GetComponent<LevelEndWallLayerVisual>();
    if (visual) ++_visualsMade;
    return visual;
}

}  // namespace wx
