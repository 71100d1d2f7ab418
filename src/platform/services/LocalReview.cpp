/*
 * Answers review requests and launches on the spot, running the callback before the call returns.
 */
#include "platform/services/LocalReview.h"

namespace platform {

void LocalReview::requestReviewFlow(RequestDone done) {
    // Failed requests count too, and ids follow this counter: after one failure the next success
    // is "review-2".
    ++requests_;
    if (failRequests_) {
        log_.info("review: request failed");
        if (done) done(std::nullopt, "review service unavailable");
        return;
    }
    log_.info("review: flow requested");
    if (done) done(ReviewInfo{"review-" + std::to_string(requests_)}, "");
}

void LocalReview::launchReviewFlow(const ReviewInfo& info, std::function<void()> done) {
    ++launches_;
    log_.info("review: the player is asked to rate the game (" + info.id + ")");
    if (done) done();
}

} // namespace platform
