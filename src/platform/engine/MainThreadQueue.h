// The one way other threads hand work to the game: post() from any thread, and the
// world runs the posted work on the main thread during its next frame.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class MainThreadQueue {
  public:
    MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}
    void post(std::function<void()> work);    // thread-safe
    int drain();                              // runs what is queued; main thread only; returns the count
    size_t pending() const;                   // work posted and not yet run
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
    std::thread::id mainThreadId() const { return mainThread_; }
    // Called on the posting thread after each post (under the queue's lock, so it must
    // not post): a loop asleep until its next event is woken by it. nullptr: none.
    void setOnPost(std::function<void()> wake) {
        std::lock_guard lock(mutex_);
        onPost_ = std::move(wake);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::thread::id mainThread_;
    std::function<void()> onPost_;
};

} // namespace platform
