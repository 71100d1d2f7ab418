// The window back end: an SDL2 window that shows the frames the software rasteriser
// draws, copied into the window's own surface when a frame changed. The window is
// resizable; the canvas is letterboxed into it.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/render/Surface.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace platform {

class WindowBackend {
  public:
    // Starts SDL's video and opens the window at a size that fits the screen; nullptr
    // and `error` (saying why, e.g. no display) when that is not possible.
    static std::unique_ptr<WindowBackend> open(const std::string& title, Font* font, std::string* error);
    // The same, while `first` (the first frame's draw list) has its pictures' textures
    // made on worker threads: opening a window takes a while.
    static std::unique_ptr<WindowBackend> open(const std::string& title, Font* font, const DrawList& first,
                                               std::string* error);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    SDL_Window* window() const { return window_; }
    Renderer& renderer() { return renderer_; }
    // The letterbox in window coordinates (where mouse events are), and in output
    // pixels (what is drawn; larger on high-density screens).
    Letterbox windowLetterbox() const;
    Letterbox pixelLetterbox() const;
    Vec2 windowToCanvas(Vec2 windowPoint) const { return windowLetterbox().windowToCanvas(windowPoint); }

    void present(const DrawList& list);     // draws what changed since the last frame and shows it
    void presentAgain();                    // shows the last frame again (after an expose)
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

  private:
    WindowBackend(Font* font) : renderer_(font) {}
    static bool startVideo(Vec2& size, std::string* error); // SDL's video, and the window's size
    static std::unique_ptr<WindowBackend> create(const std::string& title, Font* font, Vec2 size, std::string* error);
    void show(const std::vector<PixelRect>& rects); // copies those parts of the frame to the window
    SDL_Window* window_ = nullptr;
    Renderer renderer_;
    Surface surface_;
    bool fullscreen_ = false;
};

} // namespace platform
