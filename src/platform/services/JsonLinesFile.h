// An append-only file of JSON lines: one object per line, each written whole and
// flushed, so a crash loses at most the line being written. Thread-safe. Text that
// is not valid UTF-8 is replaced, never allowed to break a line or the file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>

namespace platform {

class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::filesystem::path path);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    bool append(const nlohmann::ordered_json& object);   // false when the file cannot be written
    const std::filesystem::path& path() const { return path_; }

    // The one-line text of an object, without the line break.
    static std::string line(const nlohmann::ordered_json& object);

  private:
    std::filesystem::path path_;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
};

} // namespace platform
