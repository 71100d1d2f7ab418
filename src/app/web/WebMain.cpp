// The browser program: the same game as the desktop's, on the page's canvas. The page
// (web/tavoro.js) has made sure this is the only tab of the game on the site and put
// the stored save back into the data folder before main runs; main builds the game
// and hands the page the functions below: frames, input, the canvas size, and the
// probe its tests read.
#include "WebLoop.h"

#include "app/GameSetup.h"

#include "board/Cell.h"
#include "board/PenClose.h"
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "platform/audio/Audio.h"
#include "platform/engine/World.h"
#include "platform/render/ApplicationPause.h"
#include "platform/render/Font.h"
#include "platform/services/FetchedRemoteConfig.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/CanvasPresenter.h"
#include "platform/web/PageFetch.h"
#include "platform/web/WebAudioSink.h"
#include "save/TavoroSaveManager.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

using namespace platform;

namespace {

constexpr const char* kDataDir = "/data";
constexpr const char* kAssetsDir = "/assets";
constexpr const char* kPageFont = "/font.ttf"; // the cut-down font the page packs

// Everything the page talks to; made once by main and kept for the page's life.
struct Game {
    std::unique_ptr<Font> font;
    std::unique_ptr<World> world;
    std::unique_ptr<BrowserStorage> storage;
    std::unique_ptr<CanvasPresenter> presenter;
    std::unique_ptr<WebLoop> loop;
    WebAudioSink* audio = nullptr;
};
Game* game = nullptr;

// Tells the page something the player must read (a notice, or why the game cannot run).
EM_JS(void, tavoro_page_notice, (int fatal, const char* text), {
    if (Module.tavoroPage) Module.tavoroPage.notice(!!fatal, UTF8ToString(text));
});
// The page asks for a frame soon (work was posted, or the game wants one).
EM_JS(void, tavoro_page_wake, (), {
    if (Module.tavoroPage) Module.tavoroPage.wake();
});
// The page's language choice: "?lang=ja" or "?lang=en" in its address, else "".
EM_JS(char*, tavoro_page_lang, (), {
    const lang = Module.tavoroPage ? Module.tavoroPage.lang() : "";
    const size = lengthBytesUTF8(lang) + 1;
    const out = _malloc(size);
    stringToUTF8(lang, out, size);
    return out;
});

// "?level=N" in the page's address: catalogue level N on the board, as the desktop's
// --level N (the developer entry point); 0 for none.
EM_JS(int, tavoro_page_level, (), {
    return Module.tavoroPage ? Module.tavoroPage.level() : 0;
});

std::string pageLanguage() {
    char* raw = tavoro_page_lang();
    std::string lang = raw ? raw : "";
    std::free(raw);
    return lang;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "tavoro: %s\n", why.c_str());
    std::string shown = why;
    if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z') shown[0] = char(shown[0] - 'a' + 'A');
    tavoro_page_notice(1, shown.c_str());
    return 1;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\', out += c;
        else if (c == '\n') out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20) out += ' ';
        else out += c;
    }
    return out + "\"";
}

std::string point(Vec2 p) {
    std::ostringstream o;
    o << "[" << p.x << "," << p.y << "]";
    return o.str();
}

} // namespace

int main() {
    game = new Game;
    std::string error;
    game->font = Font::open(kPageFont, &error);
    if (!game->font) return fail(error);

    WorldConfig config;
    config.dataDir = kDataDir;
    config.assetsDir = kAssetsDir;
    config.logToStderr = true; // the browser's console
    config.logToFile = false;
    config.utc = Calendar::systemUtcNow();
    config.localOffsetSeconds = Calendar::systemLocalOffsetSeconds();
    game->world = std::make_unique<World>(config);
    World& world = *game->world;

    // The save file's calls go through the browser's storage.
    game->storage = std::make_unique<BrowserStorage>(kDataDir);
    setFileOps(game->storage.get());

    LaunchOptions options;
    options.lang = pageLanguage();
    if (int level = tavoro_page_level(); level > 0) options.level = level;
    ServiceSettings& s = Services::settings();
    s.dataDir = world.dataDir();
    s.language = options.lang;
    installLocalServices(world, std::make_unique<FetchedRemoteConfig>(world.mainThread(), pageFetcher("remote_config.json")));
    auto audio = std::make_unique<WebAudioSink>();
    game->audio = audio.get();
    Audio::install(std::move(audio));
    world.mainThread().setOnPost([] { tavoro_page_wake(); });

    game->presenter = std::make_unique<CanvasPresenter>(game->font.get());
    game->loop = std::make_unique<WebLoop>(world, *game->presenter);
    if (!buildFirstScreen(options, world, &error)) return fail(error);
    if (std::string notice = saveNotice(); !notice.empty()) tavoro_page_notice(0, notice.c_str());
    tavoro_page_wake();
    return 0;
}

// --- What the page calls ---
extern "C" {

// One frame at page time `ms`; returns the seconds until the next is wanted (0 the
// next animation frame, < 0 only when woken).
EMSCRIPTEN_KEEPALIVE double tavoro_frame(double ms) { return game && game->loop ? game->loop->frame(ms / 1000) : -1; }

// The canvas' device pixels and its CSS size.
EMSCRIPTEN_KEEPALIVE void tavoro_resize(int pixelWidth, int pixelHeight, float cssWidth, float cssHeight) {
    if (!game || !game->presenter) return;
    game->presenter->resize(pixelWidth, pixelHeight, cssWidth, cssHeight);
    game->world->screen().width = cssWidth, game->world->screen().height = cssHeight;
    game->world->screen().safeArea = {0, 0, cssWidth, cssHeight};
    game->loop->redrawAll();
    game->loop->poke();
}

// Pointer input at a page point: kind 0 press, 1 move, 2 release; button 0 the
// primary (a finger, the left button), 2 the secondary (the right button crosses).
EMSCRIPTEN_KEEPALIVE void tavoro_pointer(int kind, float x, float y, int button) {
    if (!game || !game->loop) return;
    game->loop->pointer(kind, {x, y}, button == 2 ? PointerButton::Secondary : PointerButton::Primary);
}

// The wheel at a page point, in notches (y > 0 away from the player).
EMSCRIPTEN_KEEPALIVE void tavoro_wheel(float x, float y, float dx, float dy) {
    if (game && game->loop) game->loop->wheel({x, y}, {dx, dy});
}

// A key by its script name ("left", "shift+x", "enter", "shift-released"), or
// "escape", the back operation.
EMSCRIPTEN_KEEPALIVE void tavoro_key(const char* name) {
    if (!game || !game->world) return;
    std::string key = name ? name : "";
    game->loop->wake();
    if (key == "escape") goBack(*game->world);
    else if (auto k = keyFromName(key)) sendKey(*game->world, *k);
    else return;
    game->loop->poke();
}

// The tab was hidden (1) or shown again (0).
EMSCRIPTEN_KEEPALIVE void tavoro_hidden(int hidden) {
    if (!game || !game->world) return;
    game->loop->wake();
    sendApplicationPause(*game->world, hidden != 0);
    game->loop->poke();
}

// The page cleared its canvas (a context loss): every pixel again.
EMSCRIPTEN_KEEPALIVE void tavoro_redraw() {
    if (game && game->loop) game->loop->redrawAll(), game->loop->poke();
}

// For the page's tests: a JSON picture of the game's state, with every position in
// page (CSS) pixels. `name` also locates that object ("Game/PenClose"), as the
// desktop's --script "tap on NAME" does.
EMSCRIPTEN_KEEPALIVE const char* tavoro_probe(const char* name) {
    static std::string out;
    std::ostringstream o;
    if (!game || !game->world) return "{}";
    World& world = *game->world;
    auto css = [&](Vec2 canvasPoint) { return point(game->presenter->canvasToCss(canvasPoint)); };
    o << "{\"time\":" << world.time() << ",\"frames\":" << game->loop->framesRun() << ",\"drawn\":" << game->loop->framesDrawn()
      << ",\"inputStep\":" << game->loop->lastInputStep()
      << ",\"copied\":" << game->loop->pixelsCopied() << ",\"drawMs\":" << game->loop->lastDrawMs()
      << ",\"draws\":[";
    bool first = true;
    for (auto [ms, px] : game->loop->takeDrawTimes()) o << (first ? "" : ",") << "[" << ms << "," << px << "]", first = false;
    o << "],\"sounds\":" << (game->audio ? game->audio->played() : 0) << ",\"stores\":" << game->storage->stores();
    if (name && *name) {
        GameObject* g = world.find(name);
        if (!g) g = world.findDeep(name);
        o << ",\"found\":" << (g && g->activeInHierarchy() ? css(g->canvasCenter()) : "null");
    }
    TavoroGame* tg = TavoroGame::instance;
    TavoroField* f = tg ? tg->field : nullptr;
    if (f && f->gameObject().activeInHierarchy()) {
        o << ",\"board\":{\"level\":" << f->answer.stageNo << ",\"rows\":" << f->height << ",\"cols\":" << f->width
          << ",\"solved\":" << (f->isSolved ? "true" : "false") << ",\"step\":" << f->tutorialStep
          << ",\"pen\":" << (f->currentPen == Tavoro::CellStatus::Cross ? "\"cross\"" : "\"yes\"")
          << ",\"lives\":" << tg->heartCount << ",\"busy\":" << (f->drawWaiting ? "true" : "false");
        if (f->penClose) o << ",\"switch\":" << css(f->penClose->gameObject().canvasCenter());
        o << ",\"cells\":[";
        for (int r = 0; r < f->height; ++r) {
            o << (r ? ",[" : "[");
            for (int c = 0; c < f->width; ++c) {
                Cell* cell = f->cells(r, c);
                // page pixels, then design-canvas units (y up) as the desktop's scripts take them
                Vec2 at = cell ? cell->gameObject().canvasCenter() : Vec2{};
                Vec2 page = game->presenter->canvasToCss(at);
                o << (c ? "," : "") << "[" << page.x << "," << page.y << "," << at.x << "," << at.y << "]";
            }
            o << "]";
        }
        o << "],\"answer\":[";
        for (int r = 0; r < f->height; ++r) {
            o << (r ? ",[" : "[");
            for (int c = 0; c < f->width; ++c) o << (c ? "," : "") << (f->getCorrectCell(c, r) == Tavoro::CellStatus::Yes ? 1 : 0);
            o << "]";
        }
        o << "],\"crosses\":[";
        for (int k = 0; k < 7; ++k) o << (k ? "," : "") << "[" << f->tutorial11Poss[k][1] << "," << f->tutorial11Poss[k][0] << "]";
        o << "]}";
    }
    const SaveLoadReport& report = TavoroSaveManager::LoadReport();
    o << ",\"save\":{\"unreadable\":" << (report.unreadable ? "true" : "false") << ",\"keptAs\":" << jsonString(report.keptAs)
      << ",\"solved\":" << TavoroSaveManager::SaveData().solved_count << "}";
    o << "}";
    out = o.str();
    return out.c_str();
}

} // extern "C"
