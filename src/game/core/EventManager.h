#pragma once
// The game's event bus: eight events, each with an immutable handler list that subscribe and
// unsubscribe replace by compare-and-swap. A raise walks the list it read at its start, so
// handlers added or removed meanwhile only take part from the next raise on.

#include <atomic>
#include <memory>
#include <vector>

namespace wx {

/// A handler: a subscriber object and one of its operations. Two handlers are equal when both are.
template <class... Args>
class EventHandler {
public:
    EventHandler() = default;

    /// The handler that calls (target->*Op)(args...); `target` must stay alive while subscribed.
    template <auto Op, class T>
    static EventHandler Of(T* target) {
        return EventHandler(target, &Trampoline<Op, T>::Call);
    }

    /// Calls the subscriber's operation.
    void operator()(Args... args) const {
        if (_invoke) _invoke(_target, args...);
    }
    bool operator==(const EventHandler& other) const = default;

private:
    using Invoke = void (*)(void*, Args...);
    EventHandler(void* target, Invoke invoke) : _target(target), _invoke(invoke) {}

    // One distinct function per operation, so its address identifies the operation.
    template <auto Op, class T>
    struct Trampoline {
        static void Call(void* target, Args... args) { (static_cast<T*>(target)->*Op)(args...); }
    };

    void* _target = nullptr;
    Invoke _invoke = nullptr;
};

/// An immutable, ordered handler list replaced whole by compare-and-swap.
template <class Handler>
class HandlerList {
public:
    using List = std::vector<Handler>;

    /// Appends the handler at the end.
    void Add(const Handler& handler) {
        Swap([&](const List& old) {
            List next = old;
            next.push_back(handler);
            return next;
        });
    }
    /// Removes the last handler equal to the given one; no change when there is none.
    void Remove(const Handler& handler) {
        Swap([&](const List& old) {
            List next = old;
            for (auto it = next.rbegin(); it != next.rend(); ++it) {
                if (*it == handler) {
                    next.erase(std::next(it).base());
                    break;
                }
            }
            return next;
        });
    }
    /// The list as it stands now; later changes never touch it.
    std::shared_ptr<const List> Snapshot() const { return std::atomic_load(&_list); }

    /// Calls every handler of the list read at the start, in subscription order.
    template <class... Args>
    void Raise(Args... args) const {
        const auto list = Snapshot();
        if (!list || list->empty()) return;
        for (const Handler& h : *list) h(args...);
    }

private:
    template <class Build>
    void Swap(Build&& build) {
        auto current = std::atomic_load(&_list);
        for (;;) {
            auto next = std::make_shared<const List>(build(*current));
            if (std::atomic_compare_exchange_weak(&_list, &current, next)) return;
        }
    }

    std::shared_ptr<const List> _list = std::make_shared<const List>();
};

/// The process-wide hub; it has no instances and its lists outlive scene loads.
class EventManager {
public:
    EventManager() = delete;

    /// Handler of a parameterless event.
    using Action = EventHandler<>;
    /// Handler of an event with one 32-bit integer.
    using IntEvent = EventHandler<int>;

    /// Subscribe / unsubscribe per event; unsubscribe drops the last equal handler.
    static void SubscribeSessionLost(const Action& h) { SessionLost.Add(h); }
    static void UnsubscribeSessionLost(const Action& h) { SessionLost.Remove(h); }
    static void SubscribeLevelCompleted(const Action& h) { LevelCompleted.Add(h); }
    static void UnsubscribeLevelCompleted(const Action& h) { LevelCompleted.Remove(h); }
    static void SubscribeNextClicked(const Action& h) { NextClicked.Add(h); }
    static void UnsubscribeNextClicked(const Action& h) { NextClicked.Remove(h); }
    static void SubscribeRetryClicked(const Action& h) { RetryClicked.Add(h); }
    static void UnsubscribeRetryClicked(const Action& h) { RetryClicked.Remove(h); }
    static void SubscribeCoinCollected(const IntEvent& h) { CoinCollected.Add(h); }
    static void UnsubscribeCoinCollected(const IntEvent& h) { CoinCollected.Remove(h); }
    static void SubscribeCameraShake(const Action& h) { CameraShake.Add(h); }
    static void UnsubscribeCameraShake(const Action& h) { CameraShake.Remove(h); }
    static void SubscribeUpgradePurchased(const IntEvent& h) { UpgradePurchased.Add(h); }
    static void UnsubscribeUpgradePurchased(const IntEvent& h) { UpgradePurchased.Remove(h); }
    static void SubscribeSkillCalled(const IntEvent& h) { SkillCalled.Add(h); }
    static void UnsubscribeSkillCalled(const IntEvent& h) { SkillCalled.Remove(h); }

    /// The chain ran empty before the finish.
    static void OnSessionLost() { SessionLost.Raise(); }
    /// The player reached the finish line.
    static void OnLevelCompleted() { LevelCompleted.Raise(); }
    /// The win screen's next action.
    static void OnNextClicked() { NextClicked.Raise(); }
    /// The fail screen's retry action.
    static void OnRetryClicked() { RetryClicked.Raise(); }
    /// A coin of the given value was picked up.
    static void OnCoinCollected(int coinAmount) { CoinCollected.Raise(coinAmount); }
    /// A knife slice finished.
    static void OnCameraShake() { CameraShake.Raise(); }
    /// An upgrade level was earned; `cost` is the coins to subtract (0 when rewarded).
    static void OnUpgradePurchased(int cost) { UpgradePurchased.Raise(cost); }
    /// A skill call-out was shown; the argument is its SkillCall kind.
    static void OnSkillCalled(int kind) { SkillCalled.Raise(kind); }

private:
    static HandlerList<Action> SessionLost;
    static HandlerList<Action> LevelCompleted;
    static HandlerList<Action> NextClicked;
    static HandlerList<Action> RetryClicked;
    static HandlerList<IntEvent> CoinCollected;
    static HandlerList<Action> CameraShake;
    static HandlerList<IntEvent> UpgradePurchased;
    static HandlerList<IntEvent> SkillCalled;
};

}  // namespace wx
