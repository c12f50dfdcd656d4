#pragma once
// The store's in-app review flow. Both steps answer asynchronously, on the main thread, from the
// next Update; each is recorded as an analytics line.

#include <functional>
#include <vector>

namespace wx {

class Analytics;

/// What a successful review-flow request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

class ReviewService {
public:
    /// `analytics` must outlive the service.
    explicit ReviewService(Analytics& analytics) : _analytics(analytics) {}

    /// Asks for a review flow; `done(ok, info)` follows from a later Update.
    void RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done);
    /// Launches the flow of a successful request; `done` follows from a later Update.
    void LaunchReviewFlow(ReviewInfo info, std::function<void()> done = {});
    /// Delivers the answers that are due.
    void Update();

    /// Makes the next requests fail (the store was unreachable).
    bool failRequests = false;
    /// Number of flows launched so far.
    int FlowsLaunched() const { return _launched; }

private:
    Analytics& _analytics;
    std::vector<std::function<void()>> _due;
    int _nextId = 0;
    int _launched = 0;
};

}  // namespace wx
