// Until the window exists, the game runs its headless world for a few seconds and
// says what it did.
#include "platform/engine/DataFolder.h"
#include "platform/engine/World.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {
class Heartbeat : public platform::Component {
  public:
    int frames = 0, fixedSteps = 0;
    void update() override { ++frames; }
    void fixedUpdate() override { ++fixedSteps; }
};
} // namespace

int main(int argc, char** argv) {
    std::optional<std::string> dataDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            std::puts("usage: tavoro [--data-dir DIR]");
            return 0;
        }
        if (a == "--data-dir" && i + 1 < argc) dataDir = argv[++i];
    }
    platform::WorldConfig config;
    config.dataDir = platform::resolveDataDir(dataDir);
    config.assetsDir = TAVORO_ASSETS_DIR;
    config.logToStderr = true;
    config.utc = platform::Calendar::systemUtcNow();
    config.localOffsetSeconds = platform::Calendar::systemLocalOffsetSeconds();
    platform::World world(config);
    auto& beat = world.createObject("Heartbeat").addComponent<Heartbeat>();
    for (int i = 0; i < 180; ++i) world.advance(1.0 / 60);
    std::printf("tavoro: ran the headless world for %.2f s of game time: %d frames, %d fixed steps (%s local)\n",
                world.time(), beat.frames, beat.fixedSteps, world.localNow().format("yyyy/MM/dd HH:mm:ss").c_str());
    return 0;
}
