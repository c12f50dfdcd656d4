#include "services/ReviewService.h"

#include "services/Analytics.h"

namespace wx {

void ReviewService::RequestReviewFlow(std::function<void(bool ok, ReviewInfo info)> done) {
    const bool ok = !failRequests;
    _analytics.Record("review.request_flow", AnalyticsParams::New().Set("ok", ok ? 1 : 0));
    ReviewInfo info{ok ? ++_nextId : 0};
    _due.push_back([done = std::move(done), ok, info] {
        if (done) done(ok, info);
    });
}

void ReviewService::LaunchReviewFlow(ReviewInfo info, std::function<void()> done) {
    ++_launched;
    _analytics.Record("review.launch_flow", AnalyticsParams::New().Set("id", info.id));
    _due.push_back([done = std::move(done)] {
        if (done) done();
    });
}

void ReviewService::Update() {
    // Answers queued by these answers wait for the next Update, like a real async service.
    auto due = std::move(_due);
    _due.clear();
    for (auto& answer : due) answer();
}

}  // namespace wx
