/*
 * Tries the override, then XDG_DATA_HOME, then HOME, and last a folder under the working
 * directory.
 */
#include "platform/engine/DataFolder.h"

#include <cstdlib>

namespace platform {

std::filesystem::path resolveDataDir(const std::optional<std::string>& override) {
    if (override && !override->empty()) return *override;
    // A relative value is passed over, as the XDG rules ask for absolute paths.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "tavoro";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/tavoro";
    return std::filesystem::current_path() / "tavoro-data";
}

} // namespace platform
