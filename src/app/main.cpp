// The desktop program: the game in a resizable window, or rendered offscreen to a
// PNG with no display (--screenshot). Run with --help for the options.
#include "GameSetup.h"
#include "ScriptPlayer.h"
#include "WindowLoop.h"

#include "platform/audio/Audio.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/World.h"
#include "platform/render/OffscreenBackend.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace platform;

namespace {

int runOffscreen(const LaunchOptions& o, World& world, Font& font, ScriptPlayer& script) {
    // Fixed 60 frames a second of game time, so a screenshot is the same on every run.
    const double frame = 1.0 / 60;
    while (world.time() + 1e-9 < o.after) {
        script.feed(world, world.time());
        world.advance(frame);
    }
    OffscreenBackend out(o.width, o.height, &font);
    out.draw(world);
    std::string error;
    if (!out.save(*o.screenshot, &error)) {
        std::fprintf(stderr, "tavoro: cannot save the screenshot %s: %s\n", o.screenshot->c_str(), error.c_str());
        return 1;
    }
    std::printf("tavoro: saved %s (%dx%d) after %.2f s of game time\n", o.screenshot->c_str(), o.width, o.height, world.time());
    return 0;
}

// Says how to get a display, or how to take a screenshot instead.
int noDisplay(const LaunchOptions& o, const std::string& error) {
    std::fprintf(stderr,
                 "tavoro: cannot open a window: %s\n"
                 "  The game needs a display. Run it from a desktop session, or start a virtual one:\n"
                 "      Xvfb :99 & DISPLAY=:99 ./play\n"
                 "  Or take a screenshot with no display at all:\n"
                 "      ./play --screenshot shot.png --after 2%s\n",
                 error.c_str(), o.level ? (" --level " + std::to_string(*o.level)).c_str() : "");
    return 1;
}

bool loadScript(const LaunchOptions& o, PointerScript& script) {
    if (!o.script) return true;
    std::ifstream in(*o.script, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tavoro: cannot read the script %s\n", o.script->c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    script = parsePointerScript(text.str(), *o.script);
    if (!script.error.empty()) {
        std::fprintf(stderr, "tavoro: %s\n", script.error.c_str());
        return false;
    }
    return true;
}

// Breaks each line of `text` at spaces so that none is much past `width` characters:
// the X11 box does not wrap, and a long path ran off a small screen.
std::string wrapLines(const std::string& text, size_t width) {
    std::string out, line;
    std::istringstream lines(text);
    for (std::string paragraph; std::getline(lines, paragraph);) {
        std::istringstream words(paragraph);
        line.clear();
        for (std::string word; words >> word;) {
            if (!line.empty() && line.size() + 1 + word.size() > width) {
                out += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        out += line + "\n";
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// A desktop box over everything (no window of ours is needed); the player closes it.
void showMessageBox(bool isError, const std::string& text) {
    if (std::getenv("TAVORO_NO_MESSAGE_BOX")) return; // scripted runs under a virtual display
    std::string shown = wrapLines(text, 72);
    if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = char(shown[0] - 'a' + 'A');
    if (SDL_ShowSimpleMessageBox(isError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING, "Tavoro", shown.c_str(),
                                 nullptr) != 0)
        std::fprintf(stderr, "tavoro: the message box could not be shown (%s)\n", SDL_GetError());
}

// Large blocks (decoded pictures, textures, frames) are given back to the system as
// soon as they are freed, so one screen's pictures do not stay counted while the next
// one's are made; the worker threads that make textures share one extra heap.
void keepMemoryLow() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024); // fixed: glibc would otherwise raise it as big blocks come and go
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace

int main(int argc, char** argv) {
    keepMemoryLow();
    ParsedLaunch parsed = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tavoro: %s\n%s", parsed.error.c_str(), launchUsage().c_str());
        return 2;
    }
    const LaunchOptions& o = parsed.options;
    if (o.help) {
        std::fputs(launchUsage().c_str(), stdout);
        return 0;
    }
    PointerScript pointerScript;
    if (!loadScript(o, pointerScript)) return 2;
    std::string error;
    if (!o.screenshot && !WindowLoop::displayNamed(&error)) return noDisplay(o, error);

    auto fontFile = findFont(defaultFontDirs(), &error);
    if (!fontFile) {
        std::fprintf(stderr, "tavoro: %s\n", error.c_str());
        return 1;
    }
    auto font = Font::open(*fontFile, &error);
    if (!font) {
        std::fprintf(stderr, "tavoro: %s\n", error.c_str());
        return 1;
    }

    WorldConfig config;
    config.dataDir = resolveDataDir(o.dataDir);
    config.assetsDir = TAVORO_ASSETS_DIR;
    config.logToStderr = true;
    config.logToFile = true;
    config.utc = Calendar::systemUtcNow();
    config.localOffsetSeconds = Calendar::systemLocalOffsetSeconds();
    World world(config);
    if (!applySettings(o, world, &error)) {
        std::fprintf(stderr, "tavoro: %s\n", error.c_str());
        return 2;
    }
    WindowLoop* window = nullptr;
    ScriptPlayer script(std::move(pointerScript), [&](const std::string& key) {
        if (key == "escape") goBack(world);
        else if (key == "f11" && window) window->toggleFullscreen();
        else if (auto k = keyFromName(key)) sendKey(world, *k);
    });
    // A screenshot is taken as a window of its size would show the game.
    if (o.screenshot) {
        world.screen().width = float(o.width), world.screen().height = float(o.height);
        world.screen().safeArea = {0, 0, float(o.width), float(o.height)};
    }
    if (!buildFirstScreen(o, world, &error)) {
        std::fprintf(stderr, "tavoro: %s\n", error.c_str());
        // Started from a desktop menu, nobody reads stderr: say it in a box too.
        if (!o.screenshot) showMessageBox(true, error);
        return 1;
    }

    if (o.screenshot) return runOffscreen(o, world, *font, script);
    if (std::string notice = saveNotice(); !notice.empty()) showMessageBox(false, notice);

    WindowLoop loop(world, *font, script);
    window = &loop;
    if (!loop.open(&error)) return noDisplay(o, error);
    // sound only for a player at a window; no device means a silent game and one log
    // line. The device opens once the first frame is up: looking for one takes a while.
    loop.afterFirstFrame([&world] { installDesktopAudio(world); });
    return loop.run(o);
}
