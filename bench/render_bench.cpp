// The renderer and the desktop program:
//   - the render time of a full 10 x 10 board frame, offscreen, at 1x and at a
//     typical window size, and the per-frame cost of deciding nothing changed;
//   - the program's time to its first presented frame and its peak memory, and the
//     CPU an idle screen uses over 10 s, each next to its floor (a bare SDL2 window
//     with one line of text; an event-only SDL loop). These start a virtual display
//     (Xvfb) and are skipped when it is not installed.
#include "platform/engine/Harness.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "scene/BoardView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace platform;

namespace {

GameObject& place(World& w, const std::string& name, Vec2 c, Vec2 size, GameObject* parent = nullptr) {
    GameObject& o = w.createObject(name, parent);
    o.rect().sizeDelta = size;
    o.setPosition(c);
    return o;
}

// A board screen as the game lays it out: background, shadow panel, 100 cells with
// their frame tiles and marks on half of them, 20 clue strips, hearts and the switch.
void buildBoard(World& w) {
    auto& res = w.resources();
    place(w, "Background", {375, 667}, {750, 1334}).addComponent<Image>(Color::hex(0xF5F0E6));
    place(w, "Shadow", {390, 560}, {560, 560}).addComponent<Image>().setPicture(res.picture("ui/board_shadow"));
    const float t = 48, x0 = 170, y0 = 320;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            Vec2 at{x0 + t * 0.5f + t * float(c), y0 + t * 0.5f + t * float(r)};
            auto& cell = place(w, "Cell", at, {t, t});
            int row = 9 - r, kind = (row == 0 ? 0 : (row == 4 || row == 9) ? 2 : 1) * 4 + (c == 0 ? 0 : (c == 4 || c == 9) ? 2 : 1);
            char name[32];
            std::snprintf(name, sizeof name, "ui/tiles/tile_%02d", kind);
            cell.addComponent<Image>().setPicture(res.picture(name));
            if ((r * 7 + c * 3) % 2 == 0)
                place(w, "Mark", at, {t, t}, &cell).addComponent<Image>().setPicture(res.picture((r + c) % 3 ? "ui/cell_yes" : "ui/cell_cross"));
        }
    for (int i = 0; i < 10; ++i) {
        place(w, "RowStrip", {x0 - 60, y0 + t * 0.5f + t * float(i)}, {115, t - 4}).addComponent<Image>(Color::hex(0xDDEBF0));
        place(w, "ColStrip", {x0 + t * 0.5f + t * float(i), y0 + 10 * t + 85}, {t - 5, 165}).addComponent<Image>(Color::hex(0xDDEBF0));
    }
    for (int i = 0; i < 3; ++i) place(w, "Heart", {300 + 70.f * float(i), 1220}, {60, 60}).addComponent<Image>().setPicture(res.picture("ui/heart"));
    place(w, "Track", {375, 200}, {280, 100}).addComponent<Image>().setPicture(res.picture("ui/switch_track"));
    place(w, "Circle", {300, 200}, {96, 96}).addComponent<Image>().setPicture(res.picture("ui/switch_circle"));
}

std::unique_ptr<Font>& benchFont() {
    static std::unique_ptr<Font> f = [] {
        auto path = findFont(defaultFontDirs());
        return path ? Font::open(*path) : nullptr;
    }();
    return f;
}

// The game's own board view with a 10 x 10 catalogue level, text included.
void BM_RenderBoardFrame(benchmark::State& state) {
    HeadlessWorld h;
    scene::buildBoardView(h.world());
    std::string error;
    if (!scene::openLevel(h.world(), 45, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    h.run(2);
    int w = int(state.range(0)), hgt = int(state.range(1));
    OffscreenBackend out(w, hgt, benchFont().get());
    DrawList list = collectDrawList(h->root());
    out.draw(h.world()); // textures made once
    Surface target(w, hgt);
    for (auto _ : state) {
        out.renderer().render(list, target, Letterbox::fit(float(w), float(hgt)));
        benchmark::DoNotOptimize(target.bytes().data());
    }
    state.counters["commands"] = double(list.commands.size());
    state.counters["pixels_touched"] = double(out.renderer().pixelsTouched());
}
BENCHMARK(BM_RenderBoardFrame)->Args({750, 1334})->Args({562, 1000})->Args({1125, 2001})->Unit(benchmark::kMillisecond);

// A frame in which one cell changes: the window redraws only that part.
void BM_RenderOneCellChange(benchmark::State& state) {
    HeadlessWorld h;
    scene::buildBoardView(h.world());
    scene::openLevel(h.world(), 45);
    h.run(2);
    Renderer r(benchFont().get());
    Surface target(562, 1000);
    Letterbox box = Letterbox::fit(562, 1000);
    r.update(collectDrawList(h->root()), target, box);
    // Some image deep in the board: its colour flips every frame.
    std::vector<Image*> images = h->root().getComponentsInChildren<Image>();
    Image* cell = images[images.size() / 2];
    Color a = cell->color(), b = Color(0.9f, 0.2f, 0.2f, 1);
    bool flip = false;
    long long area = 0;
    for (auto _ : state) {
        cell->setColor((flip = !flip) ? b : a);
        PixelRect changed = r.update(collectDrawList(h->root()), target, box);
        area = (long long)(changed.x1 - changed.x0) * (changed.y1 - changed.y0);
    }
    state.counters["redrawn_pixels"] = double(area);
}
BENCHMARK(BM_RenderOneCellChange)->Unit(benchmark::kMicrosecond);

// Images only: the same shapes without the board's components.
void BM_RenderImageBoard(benchmark::State& state) {
    HeadlessWorld h;
    buildBoard(h.world());
    h.frame();
    OffscreenBackend out(750, 1334, nullptr);
    DrawList list = collectDrawList(h->root());
    out.draw(h.world());
    Surface target(750, 1334);
    for (auto _ : state) {
        out.renderer().render(list, target, Letterbox::fit(750, 1334));
        benchmark::DoNotOptimize(target.bytes().data());
    }
}
BENCHMARK(BM_RenderImageBoard)->Unit(benchmark::kMillisecond);

// What an idle frame costs the loop: walk the board's tree and fingerprint the list.
void BM_UnchangedFrameCheck(benchmark::State& state) {
    HeadlessWorld h;
    scene::buildBoardView(h.world());
    scene::openLevel(h.world(), 45);
    h.run(2);
    for (auto _ : state) benchmark::DoNotOptimize(collectDrawList(h->root()).fingerprint());
}
BENCHMARK(BM_UnchangedFrameCheck)->Unit(benchmark::kMicrosecond);

// --- The desktop program under a virtual display ---

std::filesystem::path buildDir() { return std::filesystem::path(TAVORO_ASSETS_DIR).parent_path(); }

struct Child {
    pid_t pid = -1;
    int out = -1; // its stdout
};

Child spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipefd[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, pipefd[0]);
    std::vector<std::string> envs = env;
    for (char** e = environ; *e; ++e) envs.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : envs) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    Child c;
    if (posix_spawn(&c.pid, argv[0], &fa, nullptr, argv.data(), envp.data()) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    close(pipefd[1]);
    c.out = pipefd[0];
    return c;
}

// Reads the child's stdout until a line contains `marker`; returns the seconds that took.
double waitForLine(Child& c, const std::string& marker, std::chrono::steady_clock::time_point start) {
    std::string seen;
    char buf[512];
    while (seen.find(marker) == std::string::npos) {
        ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) return -1;
        seen.append(buf, size_t(n));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Finished {
    double cpuSeconds = 0;
    double maxRssMb = 0;
};

Finished reap(Child& c) {
    int status = 0;
    rusage ru{};
    char buf[512];
    while (read(c.out, buf, sizeof buf) > 0) {}
    close(c.out);
    wait4(c.pid, &status, 0, &ru);
    return {double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6,
            double(ru.ru_maxrss) / 1024.0};
}

// One virtual display for every benchmark that needs a window.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string display = ":57";
    VirtualDisplay() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        std::vector<std::string> args = {"/usr/bin/Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
        Child c = spawn(args, {});
        pid = c.pid;
        close(c.out);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    ~VirtualDisplay() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    bool ok() const { return pid > 0; }
    std::vector<std::string> env() const { return {"DISPLAY=" + display, "SDL_FRAMEBUFFER_ACCELERATION=0"}; }
};

VirtualDisplay& display() {
    static VirtualDisplay d;
    return d;
}

std::string fontFile() {
    auto f = findFont(defaultFontDirs());
    return f ? f->string() : std::string();
}

// The program or the floor, started fresh each iteration; time to its first frame.
void runStartUp(benchmark::State& state, bool floor) {
    if (!display().ok()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    auto data = std::filesystem::temp_directory_path() / "tavoro_bench_data";
    std::filesystem::create_directories(data);
    double total = 0, rss = 0;
    int n = 0;
    for (auto _ : state) {
        std::vector<std::string> args = floor ? std::vector<std::string>{(buildDir() / "tools/artkit/tavoro_sdl_floor").string(), fontFile(), "0"}
                                              : std::vector<std::string>{(buildDir() / "tavoro").string(), "--data-dir", data.string(), "--level", "45",
                                                                         "--report-first-frame", "--quit-after", "0.01"};
        auto start = std::chrono::steady_clock::now();
        Child c = spawn(args, display().env());
        double s = waitForLine(c, "first frame", start);
        // The rest of its output holds its own peak memory (a spawned child's rusage
        // would count the benchmark's pages too).
        std::string rest;
        char buf[512];
        for (ssize_t k; (k = read(c.out, buf, sizeof buf)) > 0;) rest.append(buf, size_t(k));
        reap(c);
        auto at = rest.find("peak memory ");
        double mb = at == std::string::npos ? -1 : std::atof(rest.c_str() + at + 12) / 1024;
        if (s < 0 || mb < 0) {
            state.SkipWithError("the program did not report its first frame and peak memory");
            return;
        }
        state.SetIterationTime(s);
        total += s, rss = std::max(rss, mb), ++n;
    }
    state.counters["first_frame_ms"] = n ? total / n * 1000 : 0;
    state.counters["peak_rss_MB"] = rss;
}
void BM_AppFirstFrame(benchmark::State& state) { runStartUp(state, false); }
void BM_FloorFirstFrame(benchmark::State& state) { runStartUp(state, true); }
BENCHMARK(BM_AppFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// CPU used by 10 s of an idle screen once start-up and its opening animations are
// over, as the program itself measures it.
void runIdle(benchmark::State& state, bool floor) {
    if (!display().ok()) {
        state.SkipWithError("Xvfb is not installed");
        return;
    }
    auto data = std::filesystem::temp_directory_path() / "tavoro_bench_data";
    std::filesystem::create_directories(data);
    const double settle = 3, seconds = 10;
    for (auto _ : state) {
        auto args = floor ? std::vector<std::string>{(buildDir() / "tools/artkit/tavoro_sdl_floor").string(), fontFile(), std::to_string(seconds)}
                          : std::vector<std::string>{(buildDir() / "tavoro").string(), "--data-dir", data.string(), "--level", "45",
                                                     "--report-cpu-from", std::to_string(settle), "--quit-after",
                                                     std::to_string(settle + seconds)};
        Child c = spawn(args, display().env());
        std::string seen;
        char buf[512];
        for (ssize_t n; (n = read(c.out, buf, sizeof buf)) > 0;) seen.append(buf, size_t(n));
        reap(c);
        auto at = seen.find("cpu ");
        double ms = at == std::string::npos ? -1 : std::atof(seen.c_str() + at + 4);
        if (ms < 0) {
            state.SkipWithError("the program did not report its CPU time");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["idle_cpu_percent"] = ms / 1000 / seconds * 100;
    }
}
void BM_AppIdleCpu(benchmark::State& state) { runIdle(state, false); }
void BM_FloorIdleCpu(benchmark::State& state) { runIdle(state, true); }
BENCHMARK(BM_AppIdleCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorIdleCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
