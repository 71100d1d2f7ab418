// Runs the built game program with arguments and an environment, and collects what
// it printed and how it ended.
#pragma once

#include <string>
#include <vector>

struct AppResult {
    int exitCode = -1;    // -1: it did not exit normally (a crash)
    std::string output;   // stdout and stderr together
};

// env: "NAME=value" to set, "-NAME" to remove from the inherited environment.
AppResult runApp(const std::vector<std::string>& args, const std::vector<std::string>& env = {});
