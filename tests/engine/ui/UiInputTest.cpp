/*
 * Checks how a pointer position becomes a list of UI targets and how button clicks come out of it.
 * The raycast test compares hit lists at chosen points. The button tests write one frame of mouse
 * or touch input through Feed, then call Step so that UiInput on the canvas object can act on it,
 * and repeat for the next frame. UiPressByName needs no input frames: it is called directly and
 * its result is compared with the listener's count.
 */
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiText.h"

#include <gtest/gtest.h>

namespace wx {
namespace {

using test::UiFixture;

std::vector<std::string> Names(const std::vector<UiRect*>& hits) {
    std::vector<std::string> out;
    for (const UiRect* r : hits) out.push_back(r->Object().name);
    return out;
}

TEST(UiRaycast, ListsTargetsUnderThePointTopmostFirst) {
    UiFixture f;
    Scene& scene = f.ctx.GetScene();
    UiRect& panel = f.Add("panel", {0, 0}, {600, 600});
    f.Add("button", {0, 0}, {200, 200}, &panel.Object()).Object().SetTag("Button");
    UiRect& label = f.Add("label", {0, 0}, {100, 100}, &panel.Object());
    label.GetComponent<UiImage>()->SetEnabled(false);
    label.Object().AddComponent<UiText>().raycastTarget = true;
    f.Add("decoration", {0, 0}, {100, 100}).GetComponent<UiImage>()->raycastTarget = false;
    f.Add("hidden", {0, 0}, {100, 100}).Object().SetActive(false);
    f.Add("elsewhere", {400, 0}, {100, 100});
    SceneObject& popup = scene.Create("popup");
    popup.AddComponent<UiCanvas>().sortOrder = 2;
    UiRect& dialog = f.Add("dialog", {0, 0}, {50, 50}, &popup);

    const glm::vec2 centre(540, 960);
    EXPECT_EQ(Names(RaycastAll(scene, centre)),
              (std::vector<std::string>{"dialog", "label", "button", "panel"}));
    // The button spans x 440 to 640 and the label 490 to 590, so x 630 misses the label and the
    // 50-unit dialog but still hits the button.
    EXPECT_EQ(Names(RaycastAll(scene, {540 + 90, 960})), (std::vector<std::string>{"button", "panel"}));
    EXPECT_EQ(Names(RaycastAll(scene, {940, 960})), (std::vector<std::string>{"elsewhere"}));
    EXPECT_TRUE(RaycastAll(scene, {10, 10}).empty());

    // A group that lets raycasts through hides its whole subtree; the press then goes to the button.
    dialog.Object().AddComponent<UiCanvasGroup>().blocksRaycasts = false;
    // Its image is already off, so without the text the label drops out and the button becomes the
    // front hit.
    label.GetComponent<UiText>()->raycastTarget = false;
    const auto hits = RaycastAll(scene, centre);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"button", "panel"}));
    EXPECT_TRUE(hits.front()->Object().CompareTag("Button"));
}

// The pointer of one frame: either the mouse or the first finger.
struct Frame {
    enum Kind { None, Down, Hold, Up } kind = None;
    glm::vec2 at{0.0f};
};

struct ClickCase {
    const char* name;
    std::vector<Frame> frames;
    int clicks;
    bool touch = false;
    bool lockBeforeRelease = false;  // the button's group stops being interactable while held
};

// Replaces the whole input state, so a press or release from the previous frame does not linger.
// Call it before each Step; a None frame leaves the state empty, with neither touch nor mouse
// button.
void Feed(UiFixture& f, const Frame& frame, bool touch) {
    InputState& in = f.ctx.platform.MutableInput();
    in = {};
    if (frame.kind == Frame::None) return;
    if (touch) {
        Touch t;
        t.x = frame.at.x;
        t.y = frame.at.y;
        t.phase = frame.kind == Frame::Down ? Touch::Phase::Began
                  : frame.kind == Frame::Up ? Touch::Phase::Ended
                                            : Touch::Phase::Moved;
        in.touches.push_back(t);
        return;
    }
    in.mouseX = frame.at.x;
    in.mouseY = frame.at.y;
    in.mousePressed = frame.kind == Frame::Down;
    in.mouseReleased = frame.kind == Frame::Up;
    in.mouseDown = frame.kind == Frame::Down || frame.kind == Frame::Hold;
}

TEST(UiButton, ClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    // The button covers x 390 to 690 and y 810 to 1110. The first point also lies on the label,
    // the second is outside the whole screen element, and the third is inside both the button and
    // the cover, which spans y 1030 to 1130.
    const glm::vec2 on(540, 960), off(900, 300), cover(540, 1060);
    using F = Frame;
    const ClickCase cases[] = {
        {"tap", {{F::Down, on}, {F::Up, on}}, 1},
        {"finger tap", {{F::Down, on}, {F::Up, on}}, 1, true},
        {"slide off and back", {{F::Down, on}, {F::Hold, off}, {F::Hold, on}, {F::Up, on}}, 1, true},
        {"release outside", {{F::Down, on}, {F::Hold, off}, {F::Up, off}}, 0},
        {"press outside", {{F::Down, off}, {F::Hold, on}, {F::Up, on}}, 0, true},
        {"press on the cover", {{F::Down, cover}, {F::Up, cover}}, 0},
        {"locked while held", {{F::Down, on}, {F::Hold, on}, {F::Up, on}}, 0, false, true},
        {"two taps", {{F::Down, on}, {F::Up, on}, {F::None}, {F::Down, on}, {F::Up, on}}, 2},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        f.canvasObject.AddComponent<UiInput>();
        UiRect& screen = f.Add("screen", {0, 0}, {800, 800});
        auto& group = screen.Object().AddComponent<UiCanvasGroup>();
        UiRect& button = f.Add("button", {0, 0}, {300, 300}, &screen.Object());
        auto& b = button.Object().AddComponent<UiButton>();
        f.Add("label", {0, 0}, {100, 100}, &button.Object());  // presses on the label reach the button
        f.Add("cover", {0, 120}, {100, 100});                  // a blocker over the button's top
        int clicks = 0;
        b.AddListener([&] { ++clicks; });
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // The press and the hold run with the group still open, so only the release frame sees
            // it locked.
            if (c.lockBeforeRelease && c.frames[i].kind == Frame::Up) group.interactable = false;
            Feed(f, c.frames[i], c.touch);
            f.ctx.Step();
            // Presses at the other two points must not reach the button; those rows are judged by
            // the click count.
            if (c.frames[i].kind == Frame::Down && c.frames[i].at == on) {
                EXPECT_TRUE(b.IsPressed());
            }
        }
        EXPECT_EQ(clicks, c.clicks);
        // Every row ends with Up, so no press may outlast it.
        EXPECT_FALSE(b.IsPressed());
    }
}

TEST(UiButton, PressedAndDisabledStatesTintItsImage) {
    UiFixture f;
    f.canvasObject.AddComponent<UiInput>();
    UiRect& r = f.Add("button", {0, 0}, {300, 300});
    auto& b = r.Object().AddComponent<UiButton>();
    EXPECT_EQ(b.CurrentTint(), glm::vec4(1.0f));
    Feed(f, {Frame::Down, {540, 960}}, false);
    f.ctx.Step();
    EXPECT_EQ(b.CurrentTint(), b.pressedTint);
    Feed(f, {Frame::Hold, {10, 10}}, false);  // slid off: shown as released until it comes back
    f.ctx.Step();
    EXPECT_EQ(b.CurrentTint(), glm::vec4(1.0f));
    // The tint follows the flag at once, with no Step in between, although the pointer is still
    // held.
    b.interactable = false;
    EXPECT_EQ(b.CurrentTint(), b.disabledTint);
}

TEST(UiPressByName, ClicksOnlyWhatATapOnTheCentreWouldClick) {
    struct Case {
        const char* name;
        void (*setUp)(UiFixture&, UiRect& button);
        const char* press;
        bool clicked;
    };
    const Case cases[] = {
        {"plain", [](UiFixture&, UiRect&) {}, "shopButton", true},
        {"unknown name", [](UiFixture&, UiRect&) {}, "nothing", false},
        {"no button on it", [](UiFixture&, UiRect&) {}, "panel", false},
        {"inactive", [](UiFixture&, UiRect& b) { b.Object().SetActive(false); }, "shopButton", false},
        {"not interactable", [](UiFixture&, UiRect& b) { b.GetComponent<UiButton>()->interactable = false; },
         "shopButton", false},
        {"group locked",
         [](UiFixture&, UiRect& b) {
             // The button's parent is the panel, so the lock comes from a group above the button,
             // not from the button itself.
             b.GetTransform().Parent()->Owner().AddComponent<UiCanvasGroup>().interactable = false;
         },
         "shopButton", false},
        {"blocker on top",
         [](UiFixture& f, UiRect&) {
             // Added last under the canvas and as large as the 1080 by 1920 reference surface, so
             // it lies over the button's centre and has no button of its own.
             f.Add("blocker", {0, 0}, {1080, 1920});
         },
         "shopButton", false},
        {"label inside the button", [](UiFixture&, UiRect&) {}, "shopLabel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiFixture f;
        // The panel's centre is (540, 460), which puts the button's centre at (740, 460). The
        // label is centred there too, so even the plain case has to pass from label to button.
        UiRect& panel = f.Add("panel", {0, -500}, {900, 400});
        UiRect& button = f.Add("shopButton", {200, 0}, {200, 120}, &panel.Object());
        f.Add("shopLabel", {0, 0}, {100, 60}, &button.Object());
        int clicks = 0;
        button.Object().AddComponent<UiButton>().AddListener([&] { ++clicks; });
        // Runs after the button component is added, because one of the set-ups looks it up.
        c.setUp(f, button);
        EXPECT_EQ(UiPressByName(f.ctx.GetScene(), c.press), c.clicked);
        // No Step in between: the listener has to run inside the call.
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    }
}

}  // namespace
}  // namespace wx
