/*
 * Drives the event bus through its static subscribe, unsubscribe and raise functions and compares
 * the calls that arrive, in order, with the expected ones. A handler is made from an object and
 * one of its methods, and two handlers made from the same pair are equal, which is how
 * unsubscribing finds its entry. Handlers point at objects local to a test, so one left subscribed
 * would be called by a later test after its object is gone. The last test does the same with a
 * real component, whose enabling and disabling keep the subscription in step with scene loads.
 */
#include "game/core/EventManager.h"

#include "engine/core/Component.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wx {
namespace {

// A subscriber that records each call; tests unsubscribe everything they add, because the
// bus's lists live for the whole process.
struct Recorder {
    // Recorders in one test share this list, so the order of calls across objects can be seen.
    std::vector<std::string>* calls;
    std::string name;
    void OnNext() { calls->push_back(name); }
    void OnCoins(int amount) { calls->push_back(name + ":" + std::to_string(amount)); }
    void OnOther() { calls->push_back(name + ":other"); }
};

TEST(EventManagerTest, DuplicateSubscriptionsCountAndUnsubscribeRemovesOne) {
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    const auto ha = EventManager::Action::Of<&Recorder::OnNext>(&a);
    const auto hb = EventManager::Action::Of<&Recorder::OnNext>(&b);

    EventManager::OnNextClicked();  // nobody listens: nothing happens
    EventManager::SubscribeNextClicked(ha);
    EventManager::SubscribeNextClicked(hb);
    EventManager::SubscribeNextClicked(ha);
    EventManager::OnNextClicked();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    // The list was a, b, a. Removing the last a leaves a, b; removing the first would leave b, a,
    // so the order below tells which one went.
    EventManager::UnsubscribeNextClicked(ha);  // the last equal one goes
    EventManager::OnNextClicked();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // Same object, other operation; other object, same operation: neither is equal, nothing changes.
    calls.clear();
    Recorder c{&calls, "c"};
    EventManager::UnsubscribeNextClicked(EventManager::Action::Of<&Recorder::OnOther>(&a));
    EventManager::UnsubscribeNextClicked(EventManager::Action::Of<&Recorder::OnNext>(&c));
    EventManager::OnNextClicked();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    EventManager::UnsubscribeNextClicked(ha);
    EventManager::UnsubscribeNextClicked(hb);
    calls.clear();
    EventManager::OnNextClicked();
    EXPECT_TRUE(calls.empty());
}

// A subscriber that edits the camera shake list from inside its own callback: it adds a newcomer
// and removes its second handler, which has not yet had its turn.
struct SelfChanging {
    std::vector<std::string>* calls;
    Recorder* late;
    void OnFirst() {
        calls->push_back("first");
        // Added and removed while the raise runs: neither change touches this raise.
        EventManager::SubscribeCameraShake(EventManager::Action::Of<&Recorder::OnNext>(late));
        EventManager::UnsubscribeCameraShake(EventManager::Action::Of<&SelfChanging::OnSecond>(this));
    }
    void OnSecond() { calls->push_back("second"); }
};

// The first raise must still call the second handler, although it was unsubscribed a moment
// before, and must not call the newcomer. Walking the live list instead would lose "second" or add
// "late" to the result.
TEST(EventManagerTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<std::string> calls;
    Recorder late{&calls, "late"};
    SelfChanging s{&calls, &late};
    const auto first = EventManager::Action::Of<&SelfChanging::OnFirst>(&s);
    EventManager::SubscribeCameraShake(first);
    EventManager::SubscribeCameraShake(EventManager::Action::Of<&SelfChanging::OnSecond>(&s));

    EventManager::OnCameraShake();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    // The first handler has to go before the next raise, or it would subscribe the newcomer a
    // second time and leave an extra entry behind.
    EventManager::UnsubscribeCameraShake(first);
    calls.clear();
    EventManager::OnCameraShake();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
    EventManager::UnsubscribeCameraShake(EventManager::Action::Of<&Recorder::OnNext>(&late));
}

TEST(EventManagerTest, IntEventsPassTheirArgumentIncludingZero) {
    std::vector<std::string> calls;
    Recorder r{&calls, "r"};
    // One handler serves two events. Each event has its own list, so it must be removed from both.
    const auto h = EventManager::IntEvent::Of<&Recorder::OnCoins>(&r);
    EventManager::SubscribeCoinCollected(h);
    EventManager::SubscribeUpgradePurchased(h);
    EventManager::OnCoinCollected(5);
    EventManager::OnUpgradePurchased(0);
    EventManager::OnUpgradePurchased(-3);
    EventManager::UnsubscribeCoinCollected(h);
    EventManager::UnsubscribeUpgradePurchased(h);
    // Raised after unsubscribing, so no "r:7" may appear in the result.
    EventManager::OnCoinCollected(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:5", "r:0", "r:-3"}));
}

// A level-scene listener that follows the session manager's habit: subscribe while enabled.
class NextListener : public Component {
public:
    explicit NextListener(int* count) : _count(count) {}
    void OnNextClicked() { ++*_count; }

protected:
    void OnEnable() override { EventManager::SubscribeNextClicked(Handler()); }
    void OnDisable() override { EventManager::UnsubscribeNextClicked(Handler()); }

private:
    // Built afresh on each call; unsubscribing still works because equality rests on the object
    // and method, not on a stored handle.
    EventManager::Action Handler() { return EventManager::Action::Of<&NextListener::OnNextClicked>(this); }
    // Belongs to the test, so the count outlasts the components that reloads replace.
    int* _count;
};

// One load and three reloads create four listeners in turn. If the replaced ones stayed
// subscribed, the single raise would count 4 instead of 1.
TEST(EventManagerTest, AReloadedLevelHearsEachEventOnce) {
    test::SceneTestContext ctx;
    int count = 0;
    ctx.engine.RegisterScene(
        7, [&](Scene& scene) { scene.Create("Session").AddComponent<NextListener>(&count); });
    ctx.engine.LoadSceneNow(7);
    ctx.Step();
    for (int reload = 0; reload < 3; ++reload) {
        ctx.engine.LoadSceneAsync(7);
        // Gives the asynchronous load time to swap the scene before the next one is requested.
        ctx.Step(2);
    }
    EventManager::OnNextClicked();
    EXPECT_EQ(count, 1);
    // Loading an empty scene disables the last listener, so the next raise leaves the count at 1
    // and the bus keeps no pointer to it.
    ctx.engine.RegisterScene(8, [](Scene&) {});
    ctx.engine.LoadSceneNow(8);
    EventManager::OnNextClicked();
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace wx
