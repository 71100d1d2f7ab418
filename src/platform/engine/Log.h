// The diagnostic log: one per world. Every line goes to memory (tests read it back
// line by line), to stderr when echo is on, and to a file in the data folder when
// one is opened. Lines are kept exactly as given in memory; the level prefixes the
// copies on stderr and in the file, and a very long line is cut there.
//
// The file is bounded: when it would pass `maxBytes` it is renamed to "NAME.1" (the
// older ones to "NAME.2", ... up to `keepOld`, the oldest dropped) and a new one is
// started, so the log never takes more than (keepOld + 1) x maxBytes of the disk.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
  public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view line) { write(LogLevel::Info, line); }
    void warning(std::string_view line) { write(LogLevel::Warning, line); }
    void error(std::string_view line) { write(LogLevel::Error, line); }
    void write(LogLevel level, std::string_view line);   // thread-safe

    // --- Reading back (tests) ---
    std::vector<std::string> lines() const;               // every kept line, oldest first
    bool contains(std::string_view fragment) const;       // some line contains the fragment
    int count(std::string_view fragment) const;           // lines that contain the fragment
    void clear();

    // --- Sinks ---
    void setEcho(bool toStderr) { echo_ = toStderr; }
    struct FileLimits {
        std::uintmax_t maxBytes = 1024 * 1024;  // one file never grows past this
        int keepOld = 2;                        // older files kept: NAME.1 .. NAME.keepOld
        std::size_t maxLineBytes = 2048;        // a longer line is cut in the file and on stderr
    };
    // Appends (rotating first when the file is already full); false when it cannot be opened.
    bool openFile(const std::filesystem::path& path, FileLimits limits);
    bool openFile(const std::filesystem::path& path) { return openFile(path, FileLimits{}); }
    void setCapacity(size_t lines) { capacity_ = lines; } // oldest lines drop past this

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    size_t capacity_ = 20000;
    bool echo_ = true;
    std::FILE* file_ = nullptr;
    std::filesystem::path filePath_;
    FileLimits limits_;
    std::uintmax_t fileBytes_ = 0;

    void rotateLocked();
};

// The log of the current world, or a process-wide fallback when no world exists.
Log& log();

} // namespace platform
