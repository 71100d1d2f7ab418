// The program at a window: with a sound device it opens it, and without one the game
// still starts, runs and quits as usual, plays silently and says so in one log line.
#include "AppRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int linesWith(const std::string& text, const std::string& what) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        n += line.find(what) != std::string::npos;
    return n;
}

} // namespace

TEST(SoundDevice, AMissingDeviceLeavesTheGameRunningSilentlyWithOneLogLine) {
    struct Case {
        const char* name;
        const char* driver;   // SDL's audio driver for the run
        const char* logLine;  // the one line the log holds about sound
    };
    const Case cases[] = {
        {"no device", "SDL_AUDIODRIVER=no_such_driver", "audio: no sound device"},
        {"a device", "SDL_AUDIODRIVER=dummy", "audio: sdl:dummy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = std::filesystem::temp_directory_path() / ("tavoro_sound_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        // SDL's own window driver that needs no display: the real window loop runs.
        auto r = runApp({"--data-dir", dir.string(), "--quit-after", "1"}, {"SDL_VIDEODRIVER=dummy", c.driver});
        if (r.exitCode != 0 && r.output.find("window") != std::string::npos && !std::filesystem::exists(dir / "tavoro.log"))
            GTEST_SKIP() << "no window without a display here: " << r.output;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const std::string log = readFile(dir / "tavoro.log");
        EXPECT_EQ(linesWith(log, c.logLine), 1) << log;
        EXPECT_EQ(linesWith(log, "audio"), 1) << "more said about sound than one line:\n" << log;
        EXPECT_NE(log.find("TavoroGame: start"), std::string::npos) << "the game did not start";
        std::filesystem::remove_all(dir);
    }
}
