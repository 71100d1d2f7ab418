// What the services need from the game controller, which sets these when it is
// created and clears them when it goes: whether it exists, and its no-video pop-up.
#pragma once

#include <functional>

class ServicesGameLink {
  public:
    static bool controllerExists();
    static void showNoVideo();               // TavoroGame::ShowNoVideo; nothing when unset
    static void connect(std::function<bool()> controllerExists, std::function<void()> showNoVideo);
    static void reset();
};
