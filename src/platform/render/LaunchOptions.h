// The desktop program's command line:
//   --data-dir DIR            where the save and logs live
//   --lang ja|en              the language of the game's texts
//   --level N                 open catalogue level N on the board (developer entry point)
//   --screenshot FILE         render offscreen, with no window, and save a PNG
//   --after SECONDS           game time to run before the screenshot (default 1)
//   --script FILE             timed pointer events to play (see PointerScript.h)
//   --size WxH                the offscreen picture's size in pixels (default 750x1334)
//   --remote-config FILE      the remote-configuration values file
//   --dev-run                 events are only logged, not sent
//   --quit-after SECONDS      close the window after that many real seconds (benchmarks)
//   --report-first-frame      print the time to the first drawn frame and the frame count
//   --report-cpu-from SECONDS print the CPU time used from then until the window closes
//   --help                    the usage text
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct LaunchOptions {
    std::optional<std::string> dataDir;
    std::string lang;                  // "", "ja" or "en"
    std::optional<int> level;
    std::optional<std::string> screenshot;
    double after = 1;
    std::optional<std::string> script;
    int width = 750, height = 1334;    // offscreen size
    std::optional<std::string> remoteConfig;
    bool devRun = false;
    double quitAfter = 0;              // 0: run until closed
    bool reportFirstFrame = false;
    double reportCpuFrom = -1;         // < 0: not reported
    bool help = false;
};

struct ParsedLaunch {
    LaunchOptions options;
    std::string error;                 // empty when the command line is fine
};

ParsedLaunch parseLaunchOptions(const std::vector<std::string>& args); // args without the program name
std::string launchUsage();

} // namespace platform
