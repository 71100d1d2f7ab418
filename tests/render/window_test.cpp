// The window back end shows exactly what the offscreen one draws. Needs a display:
// it starts its own virtual one (Xvfb) and is skipped when that is not installed.
#include <cerrno>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include "support/VirtualDisplay.h"

#include "platform/engine/Harness.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/render/WindowBackend.h"
#include "platform/ui/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

using testsupport::VirtualDisplay;

TEST(WindowBackend, ShowsTheSamePixelsAsTheOffscreenBackEnd) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
    setenv("SDL_VIDEODRIVER", "x11", 1);
#if defined(__SANITIZE_ADDRESS__)
    // The X and D-Bus libraries SDL loads keep small allocations for the process's
    // life, from code unloaded by the time the leak check looks: not ours to find.
    __lsan_disable();
#endif
    HeadlessWorld h;
    World& w = h.world();
    auto& a = w.createObject("A");
    a.rect().sizeDelta = {300, 200};
    a.setPosition({300, 900});
    a.rect().rotation = 15;
    a.addComponent<Image>(Color(0.9f, 0.3f, 0.2f, 1));
    auto& b = w.createObject("B");
    b.rect().sizeDelta = {200, 400};
    b.setPosition({450, 500});
    b.addComponent<Image>(Color(0.2f, 0.4f, 0.9f, 0.6f));
    h.frame();

    // Xvfb now and then fails to start when the machine is busy: try a fresh one.
    std::string error;
    std::unique_ptr<VirtualDisplay> x;
    std::unique_ptr<WindowBackend> window;
    for (int attempt = 0; attempt < 3 && !window; ++attempt) {
        x = std::make_unique<VirtualDisplay>();
        if (x->display().empty()) continue;
        setenv("DISPLAY", x->display().c_str(), 1);
        window = WindowBackend::open("test", nullptr, &error);
        if (!window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    ASSERT_TRUE(window) << error;
    DrawList list = collectDrawList(w.root());
    window->present(list);
    SDL_Surface* screen = SDL_GetWindowSurface(window->window());
    ASSERT_TRUE(screen);
    OffscreenBackend out(screen->w, screen->h, nullptr);
    out.draw(w);
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(screen, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_TRUE(shown);
    int differing = 0;
    for (int y = 0; y < shown->h; y += 3)
        for (int x = 0; x < shown->w; x += 3) {
            auto* p = static_cast<const std::uint8_t*>(shown->pixels) + y * shown->pitch + x * 4;
            Color c = out.surface().at(x, y);
            if (std::abs(p[0] - int(c.r * 255 + 0.5f)) > 1 || std::abs(p[1] - int(c.g * 255 + 0.5f)) > 1 ||
                std::abs(p[2] - int(c.b * 255 + 0.5f)) > 1)
                ++differing;
        }
    SDL_FreeSurface(shown);
    EXPECT_EQ(differing, 0);
    // The canvas is letterboxed: the pointer maps back onto it.
    Letterbox box = window->windowLetterbox();
    Vec2 centre = box.windowToCanvas(box.canvasToWindow({375, 667}));
    EXPECT_NEAR(centre.x, 375, 1e-3);
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}
