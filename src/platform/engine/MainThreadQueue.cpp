/*
 * Collects work under a lock and runs it in posting order.
 */
#include "platform/engine/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    if (onPost_) onPost_();
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so work runs unlocked and may itself post; that waits for the next drain.
        batch.swap(queue_);
    }
    for (auto& work : batch) work();
    return int(batch.size());
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace platform
