// The program's developer tools: the settings show developer mode, the level group,
// reset and the clears in a development run (--dev-run) and not in a player's run.
#include "AppRun.h"

#include "platform/resources/Png.h"
#include "scene/GameView.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace platform;

namespace {

using scene::kDebugBuild;

// Whether the screenshot shows the developer reset button (coral) at its place, the
// left end of the developer tools' bottom row (left of its caption).
bool developerResetShown(const Picture& p) {
    const int x = 110, y = 1334 - 127; // canvas (110, 127), y up
    const std::uint8_t* q = &p.rgba[(size_t(y) * p.width + size_t(x)) * 4];
    return q[0] > 200 && q[1] < 140 && q[2] < 130;
}

} // namespace

TEST(DevRun, TheSettingsShowTheDeveloperToolsOnlyInADevelopmentRun) {
    for (bool devRun : {false, true}) {
        SCOPED_TRACE(devRun ? "--dev-run" : "a player's run");
        auto dir = std::filesystem::temp_directory_path() /
                   ("tavoro_devrun_" + std::to_string(::getpid()) + (devRun ? "_dev" : "_player"));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        {
            // A returning player whose museum bonus is already taken today.
            char today[16];
            std::time_t now = std::time(nullptr);
            std::strftime(today, sizeof today, "%Y/%m/%d", std::localtime(&now));
            std::ofstream save(dir / "data" / "savedata.json");
            save << R"({"is_first_time": false, "first_time_utc": "2026/01/01 12:00:00", "past_daily_rewarded_day": ")"
                 << today << "\"}";
            std::ofstream script(dir / "settings.txt");
            script << "0.5 tap on Play\n1.5 tap on SettingButton\n"; // museum -> board -> its settings
        }
        auto shot = dir / "shot.png";
        std::vector<std::string> args = {"--data-dir", (dir / "data").string(), "--lang", "en", "--script",
                                         (dir / "settings.txt").string(), "--screenshot", shot.string(), "--after",
                                         "2.5"};
        if (devRun) args.push_back("--dev-run");
        auto r = runApp(args, {"-DISPLAY", "-WAYLAND_DISPLAY"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        auto pic = readPng(shot);
        ASSERT_TRUE(pic);
        EXPECT_EQ(developerResetShown(*pic), devRun || kDebugBuild);
        std::filesystem::remove_all(dir);
    }
}
