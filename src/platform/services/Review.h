// The platform's in-app review prompt: first a request for a review flow, then the
// flow itself, launched with the information the request returned.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

struct ReviewInfo {
    std::string id;
};

class ReviewService {
  public:
    // `done` gets the flow's information, or nullopt and an error text.
    using RequestDone = std::function<void(std::optional<ReviewInfo> info, const std::string& error)>;
    virtual ~ReviewService() = default;
    virtual void requestReviewFlow(RequestDone done) = 0;
    virtual void launchReviewFlow(const ReviewInfo& info, std::function<void()> done) = 0;
};

} // namespace platform
