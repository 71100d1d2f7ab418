// The floor the app's benchmarks are measured against: a bare SDL2 window that
// shows one line of text (the game's font rasteriser, put on the window with SDL's
// software renderer), then waits on events only.
//     tavoro_sdl_floor FONT_FILE SECONDS
// Prints "first frame after N ms" once the line is on screen, and exits after
// SECONDS of waiting on events.
#include <SDL.h>
#include "platform/render/Font.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

int main(int argc, char** argv) {
    // Taken before SDL starts, so the first-frame time includes opening the window and loading the
    // font.
    auto start = std::chrono::steady_clock::now();
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavoro_sdl_floor FONT_FILE SECONDS\n");
        return 2;
    }
    double seconds = std::atof(argv[2]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tavoro_sdl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 562, 1000, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    std::string error;
    auto font = platform::Font::open(argv[1], &error);
    // A failed window leaves r null too, so this one test covers window, renderer and font; the
    // message comes from SDL unless just the font failed.
    if (!r || !font) {
        std::fprintf(stderr, "tavoro_sdl_floor: %s\n", r ? error.c_str() : SDL_GetError());
        return 1;
    }
    // The line's glyphs side by side on one surface, in the text colour.
    const int px = 32;
    auto line = platform::decodeUtf8("Tavoro ピクチャーロジック");
    int width = 0;
    // The advances are summed just as the pen moves below, so the surface is as wide as the whole
    // line.
    for (char32_t c : line) width += font->advance(c, px);
    SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, width, font->metrics(px).height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(text, nullptr, 0);
    int pen = 0;
    for (char32_t c : line) {
        const auto& g = font->glyph(c, px);
        if (!g.texture.empty()) {
            const auto& level = g.texture.level(0);
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x) {
                    int tx = pen + g.left + x;
                    // A glyph can reach past either end of the line; those columns are cut off.
                    if (tx < 0 || tx >= width) continue;
                    // Four bytes a pixel, alpha in the last: in a glyph 10 wide, y = 2 and x = 3
                    // read byte (20 + 3) * 4 + 3 = 95.
                    Uint32 a = level.px[(size_t(y) * size_t(g.width) + size_t(x)) * 4 + 3];
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(text->pixels) + y * text->pitch);
                    // Alpha goes in the top byte over a fixed colour. Keeping the larger alpha
                    // stops a glyph's empty pixels from erasing a neighbour it overlaps: 60
                    // already there and 0 new stays 60.
                    row[tx] = std::max(row[tx] >> 24, a) << 24 | 40u << 16 | 50u << 8 | 70u;
                }
        }
        pen += g.advance;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, text);
    SDL_SetRenderDrawColor(r, 245, 240, 230, 255);
    SDL_RenderClear(r);
    SDL_Rect at{20, 20, text->w, text->h};
    SDL_RenderCopy(r, tex, nullptr, &at);
    SDL_RenderPresent(r);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("first frame after %.1f ms\n", ms);
    // Without the flush, output going to a pipe or file would sit in the buffer until exit.
    std::fflush(stdout);
    auto cpu = [] {
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
    };
    double cpu0 = cpu();
    auto begin = std::chrono::steady_clock::now();
    auto end = begin + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        SDL_Event e;
        // The time left is worked out again after each event. A remainder under a millisecond
        // truncates to 0, which would make the call return at once and the loop spin, so it waits
        // at least 1.
        int left = int(std::chrono::duration<double, std::milli>(end - std::chrono::steady_clock::now()).count());
        if (SDL_WaitEventTimeout(&e, left > 0 ? left : 1) && e.type == SDL_QUIT) break;
    }
    // Measured rather than taken from SECONDS, as a quit event can end the wait early.
    double span = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    std::printf("cpu %.3f ms over %.2f s (%.4f %% of a core)\n", (cpu() - cpu0) * 1000, span, span > 0 ? (cpu() - cpu0) / span * 100 : 0);
    // This is Linux's process status; where it can't be opened, the peak memory line is left out.
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        long kb = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        std::fclose(f);
        std::printf("peak memory %ld kB\n", kb);
    }
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(text);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
