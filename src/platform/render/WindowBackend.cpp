#include "platform/render/WindowBackend.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<WindowBackend> WindowBackend::open(const std::string& title, Font* font, std::string* error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_Rect usable{0, 0, 1280, 800};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    Vec2 size = initialWindowSize(float(usable.w), float(usable.h));
    std::unique_ptr<WindowBackend> w(new WindowBackend(font));
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.x), int(size.y),
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 150, 267);
    w->sdl_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->sdl_) w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->sdl_) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    return w;
}

WindowBackend::~WindowBackend() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

Letterbox WindowBackend::windowLetterbox() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(float(w), float(h));
}

Letterbox WindowBackend::pixelLetterbox() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    return Letterbox::fit(float(w), float(h));
}

void WindowBackend::present(const DrawList& list) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    if (surface_.width() != w || surface_.height() != h) surface_.resize(w, h);
    renderer_.render(list, surface_, pixelLetterbox());
    if (!texture_ || texW_ != w || texH_ != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        texW_ = w, texH_ = h;
        if (!texture_) return;
    }
    SDL_UpdateTexture(texture_, nullptr, surface_.bytes().data(), w * 4);
    presentAgain();
}

void WindowBackend::presentAgain() {
    if (!texture_) return;
    SDL_RenderClear(sdl_);
    SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
    SDL_RenderPresent(sdl_);
}

void WindowBackend::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace platform
