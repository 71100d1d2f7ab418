// The real-time loop of the windowed game: SDL events become pointer events and
// keys, the world advances by the real time that passed, and a frame is drawn only
// when the draw list changed (or the window needs it). Once nothing changes the loop
// sleeps in the event queue until an event or the world's next timed work (a
// scheduled call, a routine's wait), so an idle screen costs nothing. An event that
// ends a sleep is handled only after the world has caught up with the time slept, so
// whatever it starts begins in a frame of the usual length.
#pragma once

#include "platform/render/LaunchOptions.h"
#include "platform/render/WindowBackend.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerGate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_KeyboardEvent;
class ScriptPlayer;

namespace platform {
class World;
class Font;
}

class WindowLoop {
  public:
    WindowLoop(platform::World& world, platform::Font& font, ScriptPlayer& script);
    ~WindowLoop();

    static bool displayNamed(std::string* error); // the environment names a display to open a window on
    bool open(std::string* error);          // false when there is no display (error says why)
    int run(const platform::LaunchOptions& options);
    void afterFirstFrame(std::function<void()> then) { afterFirst_ = std::move(then); } // once, after it is shown
    void toggleFullscreen();

    // --- Figures for the benchmarks ---
    int framesDrawn() const { return drawn_; }

  private:
    void handle(const SDL_Event& e);
    // 0 press, 1 move, 2 release; one button at a time drives the pointer
    void pointer(int kind, platform::Vec2 windowPoint, platform::PointerButton button = platform::PointerButton::Primary);
    void key(const SDL_KeyboardEvent& e); // a key the game takes (not Escape or F11)
    // One frame over `seconds` of real time: at most a quarter second of game time while
    // awake, a minute after a sleep; when over a second more went by (the machine was
    // suspended) the calendar is set from the system clock.
    void advanceBy(double seconds, bool afterSleep);

    platform::World& world_;
    platform::Font& font_;
    ScriptPlayer& script_;
    std::unique_ptr<platform::WindowBackend> window_;
    bool running_ = true;
    bool dirty_ = true;        // draw the next frame whatever the list says
    bool input_ = false;       // something happened since the last frame
    platform::PointerGate pointerGate_; // one button at a time drives the pointer
    long long touchId_ = -1;   // the finger that drives the pointer
    int drawn_ = 0;
    std::function<void()> afterFirst_;
};
