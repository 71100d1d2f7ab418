// An event with listeners, as buttons, sliders and drop-downs raise them. Listeners
// added at run time can be removed (one by id, or all of them); listeners wired in the
// game's data ("persistent") stay, and run before the run-time ones.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args> class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id addListener(Listener fn) { // a run-time listener; returns its id
        runtime_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    bool removeListener(Id id) { // false when no such run-time listener
        for (auto it = runtime_.begin(); it != runtime_.end(); ++it)
            if (it->id == id) return runtime_.erase(it), true;
        return false;
    }
    void removeAllListeners() { runtime_.clear(); } // run-time ones only; data-wired ones stay
    void addPersistentListener(Listener fn) {
        persistent_.push_back(std::move(fn));
    } // wired in the game's data
    void clearPersistentListeners() { persistent_.clear(); }
    size_t listenerCount() const { return runtime_.size(); }
    size_t persistentListenerCount() const { return persistent_.size(); }

    // Calls every listener: data-wired first, then run-time, each in the order added.
    // A listener added or removed during the call takes effect from the next call.
    void invoke(Args... args) const {
        auto persistent = persistent_;
        auto runtime = runtime_;
        for (auto& fn : persistent)
            fn(args...);
        for (auto& l : runtime)
            l.fn(args...);
    }

  private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Listener> persistent_;
    std::vector<Entry> runtime_;
    Id nextId_ = 0;
};

} // namespace platform
