#pragma once

#include <functional>
#include <map>

namespace wx {

/// A notification of the service layer; listeners are called in subscription order.
class ServiceSignal {
public:
    /// Adds a listener; the token removes it again.
    int Subscribe(std::function<void()> listener) {
        _listeners.emplace(++_next, std::move(listener));
        return _next;
    }
    /// Removes the listener of the token (no effect for an unknown token).
    void Unsubscribe(int token) { _listeners.erase(token); }
    /// Calls the listeners subscribed when the raise began.
    void Raise() const {
        const auto listeners = _listeners;
        for (const auto& [token, listener] : listeners)
            if (listener) listener();
    }
    /// Number of listeners now subscribed.
    size_t Count() const { return _listeners.size(); }

private:
    std::map<int, std::function<void()>> _listeners;
    int _next = 0;
};

}  // namespace wx
