/*
 * Keeps recent lines in a bounded deque and copies each one to stderr and to a size-limited file.
 * One mutex guards the lines and the file state, so writers on several threads do not interleave.
 * openFile sets the limits and the starting byte count, write adds to that count, and rotateLocked
 * resets it.
 */
#include "platform/engine/Log.h"

#include "platform/engine/World.h"

#include <algorithm>
#include <cstring>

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
    // A huge line (a pasted file, a runaway message) is cut in the copies, so one line
    // cannot fill the disk or the terminal.
    std::string cut;
    std::string_view shown = line;
    if (line.size() > limits_.maxLineBytes) {
        cut = std::string(line.substr(0, limits_.maxLineBytes)) + " ... (" +
              std::to_string(line.size() - limits_.maxLineBytes) + " more bytes not written)";
        shown = cut;
    }
    if (echo_) std::fprintf(stderr, "%s%.*s\n", p, int(shown.size()), shown.data());
    if (file_) {
        // Prefix, shown text and newline: with 1048000 bytes written and a limit of 1048576, an
        // info line of 600 characters adds 601 and rotates first. An empty file is not rotated,
        // since that would free nothing.
        const std::uintmax_t bytes = std::strlen(p) + shown.size() + 1;
        if (fileBytes_ > 0 && fileBytes_ + bytes > limits_.maxBytes) rotateLocked();
    }
    // Checked again because rotateLocked() leaves file_ null when the new file cannot be opened.
    if (file_) {
        std::fprintf(file_, "%s%.*s\n", p, int(shown.size()), shown.data());
        std::fflush(file_);
        fileBytes_ += std::strlen(p) + shown.size() + 1;
    }
}

// NAME.keepOld is dropped, NAME.k becomes NAME.k+1, NAME becomes NAME.1, and a new
// NAME is started. Called with the mutex held.
void Log::rotateLocked() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    auto numbered = [&](int k) {
        std::filesystem::path p = filePath_;
        p += "." + std::to_string(k);
        return p;
    };
    if (limits_.keepOld <= 0) {
        std::filesystem::remove(filePath_, ec);
    } else {
        std::filesystem::remove(numbered(limits_.keepOld), ec);
        // Counts down so each target name is free: with keepOld 3, NAME.2 moves to NAME.3 before
        // NAME.1 moves to NAME.2.
        for (int k = limits_.keepOld - 1; k >= 1; --k)
            if (std::filesystem::exists(numbered(k), ec)) std::filesystem::rename(numbered(k), numbered(k + 1), ec);
        std::filesystem::rename(filePath_, numbered(1), ec);
    }
    // "w": if the rename failed, the full file is started again rather than grown.
    file_ = std::fopen(filePath_.c_str(), "w");
    fileBytes_ = 0;
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

// Takes no lock itself: count() does, and the mutex is not recursive.
bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

int Log::count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    // Each line counts once, however often the fragment occurs in it.
    return int(std::count_if(lines_.begin(), lines_.end(),
                             [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

bool Log::openFile(const std::filesystem::path& path, FileLimits limits) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    limits_ = limits;
    filePath_ = path;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A missing file gives an error and counts as 0 bytes.
    fileBytes_ = ec ? 0 : size;
    if (fileBytes_ >= limits_.maxBytes) rotateLocked();
    else file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

Log& log() {
    if (World* w = World::current()) return w->log();
    static Log fallback;
    return fallback;
}

} // namespace platform
