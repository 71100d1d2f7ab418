#include "platform/engine/Log.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace platform {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(LogLevel level, std::string_view line) {
    static constexpr const char* prefix[] = {"", "warning: ", "error: "};
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    while (lines_.size() > capacity_) lines_.pop_front();
    const char* p = prefix[int(level)];
    if (echo_) std::fprintf(stderr, "%s%.*s\n", p, int(line.size()), line.data());
    if (file_) {
        std::fprintf(file_, "%s%.*s\n", p, int(line.size()), line.data());
        std::fflush(file_);
    }
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

int Log::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(lines_.begin(), lines_.end(),
                             [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

bool Log::openFile(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

Log& log() {
    if (World* w = World::current()) return w->log();
    static Log fallback;
    return fallback;
}

} // namespace platform
