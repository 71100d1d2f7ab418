/*
 * Builds a World in a throwaway data folder and steps it by a fixed frame length. The stepping
 * helpers go through frame(), so game time moves without waiting for real time.
 */
#include "platform/engine/Harness.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace platform {

namespace {
std::filesystem::path makeTempDir(const std::filesystem::path& parent) {
    std::string pattern = ((parent.empty() ? std::filesystem::temp_directory_path() : parent) / "tavoro-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) return made;
    return {};
}
} // namespace

HeadlessWorld::HeadlessWorld(HeadlessOptions o) : dataDir_(makeTempDir(o.tempParent)), frameSeconds_(o.frameSeconds) {
    WorldConfig c;
    c.seed = o.seed;
    c.dataDir = dataDir_;
    c.assetsDir = o.assetsDir;
#ifdef TAVORO_ASSETS_DIR
    if (c.assetsDir.empty()) c.assetsDir = TAVORO_ASSETS_DIR;
#endif
    c.logToStderr = o.echoLog;
    c.utc = o.utc;
    c.localOffsetSeconds = o.localOffsetSeconds;
    world_ = std::make_unique<World>(c);
}

HeadlessWorld::~HeadlessWorld() {
    // The world goes first because the folder deleted below is its data folder.
    world_.reset();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void HeadlessWorld::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void HeadlessWorld::run(double seconds) {
    // The small subtraction absorbs rounding error: a quotient a hair above 30 stays 30 frames,
    // while 30.6 still becomes 31.
    int n = int(std::ceil(seconds / frameSeconds_ - 1e-9));
    frames(n);
}

bool HeadlessWorld::runUntil(const std::function<bool()>& done, double maxSeconds) {
    double start = world_->time();
    while (!done()) {
        if (world_->time() - start >= maxSeconds) return false;
        // Game time outruns real threads, so an empty queue gives them a real millisecond.
        if (world_->mainThread().pending() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frame();
    }
    return true;
}

} // namespace platform
