// A headless world for tests: a fixed calendar, a fixed random seed, a fresh
// temporary data folder (removed afterwards), a quiet in-memory log, and helpers to
// step frames on the fake clock.
//
//     platform::HeadlessWorld h;                 // 60 frames a second
//     auto& obj = h.world().createObject("Cell");
//     h.run(0.5);                                // 30 frames
//     EXPECT_TRUE(h.logContains("field size are not same."));
#pragma once

#include "platform/engine/World.h"

#include <functional>
#include <string_view>

namespace platform {

struct HeadlessOptions {
    std::uint64_t seed = 1;
    DateTime utc{2026, 1, 1, 12, 0, 0};
    int localOffsetSeconds = 9 * 3600;
    std::filesystem::path assetsDir;            // empty: the build's assets folder if known
    bool echoLog = false;                       // copy log lines to stderr
    double frameSeconds = 1.0 / 60;
    std::filesystem::path tempParent;           // where the data folder is made; empty: the system's temp folder
};

class HeadlessWorld {
  public:
    explicit HeadlessWorld(HeadlessOptions options = {});
    ~HeadlessWorld();

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // --- Stepping ---
    void frame() { world_->advance(frameSeconds_); }          // one frame of the default length
    void frames(int n);                                       // n frames
    void run(double seconds);                                 // whole frames until `seconds` have passed
    // Steps frames until `done` holds or `maxSeconds` of game time pass; returns done().
    // Between frames it yields briefly so real worker threads can post their results.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 10);

    // --- Reading back ---
    std::vector<std::string> logLines() const { return world_->log().lines(); }
    bool logContains(std::string_view fragment) const { return world_->log().contains(fragment); }

    // --- Calendar ---
    void setUtc(DateTime utc) { world_->setUtcNow(utc); }
    void setLocalOffset(int seconds) { world_->setLocalOffset(seconds); }

  private:
    std::filesystem::path dataDir_;
    double frameSeconds_;
    std::unique_ptr<World> world_;
};

} // namespace platform
