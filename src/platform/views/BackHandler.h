// The back operation: what Escape does on a desktop (and a phone's back key would).
// It closes whatever lies on top, or else leaves the screen for the one the player
// came from. Components take part by deriving from BackHandler next to Component:
//
//     class TavoroMuseum : public platform::Component, public platform::BackHandler { ... };
//
// sendBack asks, in this order, and stops at the first that takes it:
//   0. a full-screen ad on screen takes it and does nothing (AdMediationService);
//   1. the topmost open pop-up (Popup::onBack: its back choice, see Popup.h);
//   2. every active and enabled BackHandler in the canvas, topmost drawn first (later
//      siblings and children over their parents), skipping views on their way out;
//   3. the navigation graph "Graph", which goes back one node.
#pragma once

namespace platform {

class World;

class BackHandler {
  public:
    virtual ~BackHandler() = default;
    // True when this took the back (even if it chose to do nothing with it);
    // false lets the next one below answer.
    virtual bool onBack() = 0;
};

// One back; false when nothing took it.
bool sendBack(World& world);

} // namespace platform
