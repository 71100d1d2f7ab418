// The one thing the services need from the game controller that it does not offer
// yet: its no-video pop-up (TavoroGame::ShowNoVideo). The controller, or a test,
// connects it; until someone does, asking for it only writes a warning to the log.
#pragma once

#include <functional>

class ServicesGameLink {
  public:
    static void showNoVideo();                                  // TavoroGame::ShowNoVideo
    static void connectNoVideo(std::function<void()> showNoVideo);
    static bool noVideoConnected();
    static void reset();
};
