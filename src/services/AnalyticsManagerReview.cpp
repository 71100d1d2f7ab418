// Kept apart from AnalyticsManager.cpp: a routine needs the engine.
#include "platform/engine/World.h"
#include "platform/services/Services.h"
#include "services/AnalyticsManager.h"

#include <memory>
#include <optional>

platform::Routine AnalyticsManager::ShowAndroidReview() {
    struct State {
        bool requested = false, finished = false;
        std::optional<platform::ReviewInfo> info;
    };
    // shared: the service may answer after the routine has been stopped
    auto state = std::make_shared<State>();
    auto& review = platform::Services::review();
    review.requestReviewFlow([state](std::optional<platform::ReviewInfo> info, const std::string&) {
        state->info = std::move(info);
        state->requested = true;
    });
    // named awaiters: g++ 12 destroys a temporary with a lambda inside co_await twice
    platform::WaitUntil requested{[state] { return state->requested; }};
    if (!state->requested) co_await requested;
    if (!state->info) co_return;
    review.launchReviewFlow(*state->info, [state] { state->finished = true; });
    platform::WaitUntil finished{[state] { return state->finished; }};
    if (!state->finished) co_await finished;
}
