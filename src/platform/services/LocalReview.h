// The desktop's review prompt: records every request and launch and writes them to
// the log, where a person running the game notices them. Answers at once, or with
// an error when told to fail.
#pragma once

#include "platform/engine/Log.h"
#include "platform/services/Review.h"

namespace platform {

class LocalReview : public ReviewService {
  public:
    explicit LocalReview(Log& log) : log_(log) {}

    void requestReviewFlow(RequestDone done) override;
    void launchReviewFlow(const ReviewInfo& info, std::function<void()> done) override;

    void setFailRequests(bool fail) { failRequests_ = fail; }
    int requests() const { return requests_; }
    int launches() const { return launches_; }

  private:
    Log& log_;
    bool failRequests_ = false;
    int requests_ = 0;
    int launches_ = 0;
};

} // namespace platform
