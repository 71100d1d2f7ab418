// The diagnostic log: one per world. Every line goes to memory (tests read it back
// line by line), to stderr when echo is on, and to a file in the data folder when
// one is opened. Lines are kept exactly as given; the level only prefixes the copies
// on stderr and in the file.
#pragma once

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
    bool openFile(const std::filesystem::path& path);    // appends; false when it cannot be opened
    void setCapacity(size_t lines) { capacity_ = lines; } // oldest lines drop past this

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    size_t capacity_ = 20000;
    bool echo_ = true;
    std::FILE* file_ = nullptr;
};

// The log of the current world, or a process-wide fallback when no world exists.
Log& log();

} // namespace platform
