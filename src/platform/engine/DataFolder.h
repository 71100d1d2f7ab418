// Where the game keeps its files: --data-dir when given, else $XDG_DATA_HOME/tavoro,
// else ~/.local/share/tavoro.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Resolves the folder from an override and the environment; does not create it.
std::filesystem::path resolveDataDir(const std::optional<std::string>& override);

} // namespace platform
