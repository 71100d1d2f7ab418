#include "platform/render/WindowBackend.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

bool WindowBackend::startVideo(Vec2& size, std::string* error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // When the named display cannot be reached SDL falls back to a driver that shows
    // nothing; unless one was asked for by name, that is no display at all.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string name = driver ? driver : "";
    if ((!asked || !*asked) && (name == "offscreen" || name == "dummy" || name == "evdev" || name.empty())) {
        if (error) {
            const char* display = std::getenv("DISPLAY");
            *error = std::string("the display ") + (display ? display : "") + " cannot be opened";
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    size = initialWindowSize(float(usable.w), float(usable.h));
    return true;
}

std::unique_ptr<WindowBackend> WindowBackend::create(const std::string& title, Font* font, Vec2 size, std::string* error) {
    std::unique_ptr<WindowBackend> w(new WindowBackend(font));
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x), int(size.y),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 150, 267);
    // Frames are drawn in software, so they go straight into the window's own surface:
    // no GPU context to start, which keeps start-up quick and memory small.
    if (!SDL_GetWindowSurface(w->window_)) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return w;
}

std::unique_ptr<WindowBackend> WindowBackend::open(const std::string& title, Font* font, std::string* error) {
    Vec2 size;
    return startVideo(size, error) ? create(title, font, size, error) : nullptr;
}

std::unique_ptr<WindowBackend> WindowBackend::open(const std::string& title, Font* font, const DrawList& first,
                                                   std::string* error) {
    Vec2 size;
    if (!startVideo(size, error)) return nullptr;
    // Made while the window is created and shown, each down to the level its size in
    // the window needs (on a dense screen it is drawn larger, and a level may go unused).
    TextureBatch ahead(Renderer::picturesShown(first, Letterbox::fit(size.x, size.y)));
    auto w = create(title, font, size, error);
    if (w) w->renderer_.adopt(ahead.take());
    return w;
}

WindowBackend::~WindowBackend() {
    if (window_) SDL_DestroyWindow(window_);
}

Letterbox WindowBackend::windowLetterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(float(w), float(h));
}

Letterbox WindowBackend::pixelLetterbox() const {
    int w = 0, h = 0;
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s) w = s->w, h = s->h;
    else SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(float(w), float(h));
}

void WindowBackend::present(const DrawList& list) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_); // a new one after every resize
    if (!screen || screen->w <= 0 || screen->h <= 0) return;
    if (surface_.width() != screen->w || surface_.height() != screen->h) {
        surface_.resize(screen->w, screen->h);
        renderer_.forget();
    }
    PixelRect changed = renderer_.update(list, surface_, Letterbox::fit(float(screen->w), float(screen->h)));
    if (!changed.empty()) show(renderer_.updatedRegions());
}

void WindowBackend::presentAgain() { show({surface_.bounds()}); }

void WindowBackend::show(const std::vector<PixelRect>& rects) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen || surface_.width() != screen->w || surface_.height() != screen->h) return;
    // The frame is opaque, so its premultiplied bytes are plain RGBA.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(surface_.bytes().data()), surface_.width(),
                                                            surface_.height(), 32, surface_.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!frame) return;
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> shown;
    for (PixelRect r : rects) {
        r = r.intersect(surface_.bounds());
        if (r.empty()) continue;
        SDL_Rect rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
        SDL_Rect dest = rect;
        SDL_BlitSurface(frame, &rect, screen, &dest);
        shown.push_back(rect);
    }
    SDL_FreeSurface(frame);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
}

void WindowBackend::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace platform
