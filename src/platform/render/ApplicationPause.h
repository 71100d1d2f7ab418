// Going to the background and coming back. A component that wants to hear about it
// derives from ApplicationPauseHandler next to Component; the desktop app calls
// sendApplicationPause when its window loses focus (paused) and gets it back.
#pragma once

namespace platform {

class World;

class ApplicationPauseHandler {
  public:
    virtual ~ApplicationPauseHandler() = default;
    virtual void onApplicationPause(bool paused) = 0;
};

// Calls onApplicationPause(paused) on every active and enabled component that
// implements it, in tree order, and logs "application paused" / "application resumed".
// Returns how many components heard it.
int sendApplicationPause(World& world, bool paused);

} // namespace platform
