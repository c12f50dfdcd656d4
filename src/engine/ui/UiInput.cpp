/*
 * Turns each frame's touch or mouse state into button presses and clicks. OnUpdate reduces the
 * input to one Pointer, raycasts it to a button and holds that button in _pressed until release or
 * Cancel. UiPressByName uses the same raycast but clicks at once, leaving the held press alone.
 */
#include "engine/ui/UiInput.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiRaycast.h"

namespace wx {

namespace {

struct Pointer {
    glm::vec2 position{0.0f};
    bool began = false;
    bool ended = false;
    bool present = false;  // the pointer that pressed is still reported
};

UiButton* ButtonAt(const Scene& scene, glm::vec2 p) {
    return UiButtonUnder(RaycastAll(scene, p));
}

}  // namespace

void UiInput::Cancel() {
    if (UiButton* b = _pressed.Get()) b->_pressed = false;
    _pressed = {};
}

void UiInput::OnUpdate() {
    const InputState& in = GetEngine().Input();
    Pointer p;
    if (!in.touches.empty()) {
        const Touch* t = &in.touches.front();
        // While a press is held, its own finger is followed even if another comes first: with
        // finger 7 pressed, touches {3, 7} pick 7, while {3} alone leaves present false and
        // cancels the press.
        if (_pressed)
            for (const Touch& other : in.touches)
                if (other.fingerId == _fingerId) t = &other;
        p.position = {t->x, t->y};
        p.began = t->phase == Touch::Phase::Began;
        p.ended = t->phase == Touch::Phase::Ended;
        p.present = !_pressed || t->fingerId == _fingerId;
        if (p.began) _fingerId = t->fingerId;
    } else {
        p.position = {in.mouseX, in.mouseY};
        p.began = in.mousePressed;
        p.ended = in.mouseReleased;
        p.present = !_pressed || _fingerId == -1;
        if (p.began) _fingerId = -1;
    }
    if (!p.present) {
        Cancel();  // the finger that pressed went away without a release we saw
        return;
    }
    Scene& scene = GetScene();
    if (p.began) {
        Cancel();
        UiButton* b = ButtonAt(scene, p.position);
        if (b && b->IsInteractable()) _pressed = b;
    }
    UiButton* pressed = _pressed.Get();
    if (!pressed) return;
    const bool over = ButtonAt(scene, p.position) == pressed;
    // Sliding off only clears the button's own flag; the reference here stays, so sliding back
    // presses it again.
    pressed->_pressed = over && !p.ended;
    if (!p.ended) return;
    // Emptied before Click, so a handler that disables this component finds no press left to
    // cancel.
    _pressed = {};
    if (over && pressed->IsInteractable()) pressed->Click();
}

bool UiPressByName(Scene& scene, const std::string& name) {
    // Scripts and tests name an element of whatever screens the scene holds now.
    for (UiRect* rect : scene.FindObjectsOfType<UiRect>()) {
        if (rect->Object().name != name) continue;
        UiButton* own = nullptr;
        for (const Transform* t = &rect->GetTransform(); t && !own; t = t->Parent())
            for (UiButton* b : t->Owner().GetComponents<UiButton>())
                if (b->IsEnabled() && !own) own = b;
        if (!own || !own->IsInteractable()) continue;
        // A covered match is passed over, and a later element of the same name can still be
        // clicked.
        if (ButtonAt(scene, rect->ScreenCenter()) != own) continue;
        own->Click();
        return true;
    }
    return false;
}

}  // namespace wx
