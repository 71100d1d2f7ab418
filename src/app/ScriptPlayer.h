// Plays a pointer script (platform/render/PointerScript.h) into the world: each
// event is queued on the event system once game time reaches its time, so it is
// dispatched in that frame's input phase. Keys go to a callback.
#pragma once

#include "platform/render/PointerScript.h"

#include <functional>
#include <string>

namespace platform {
class World;
}

class ScriptPlayer {
  public:
    using KeyHandler = std::function<void(const std::string& key)>;

    ScriptPlayer() = default;
    ScriptPlayer(platform::PointerScript script, KeyHandler onKey) : script_(std::move(script)), onKey_(std::move(onKey)) {}

    // Queues every event due at `time` that has not been queued yet.
    void feed(platform::World& world, double time);
    bool finished() const { return next_ >= script_.events.size(); }
    double lastTime() const { return script_.events.empty() ? 0 : script_.events.back().time; }

  private:
    platform::PointerScript script_;
    KeyHandler onKey_;
    size_t next_ = 0;
};
