/*
 * Opens the file at the first append and keeps it open until destruction, so an object that is
 * never written to creates no file.
 */
#include "platform/services/JsonLinesFile.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
    if (file_) std::fclose(file_);
}

std::string JsonLinesFile::line(const nlohmann::ordered_json& object) {
    // dump() escapes control characters, so a value with a line break stays on its line
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool JsonLinesFile::append(const nlohmann::ordered_json& object) {
    std::string text = line(object);
    text.push_back('\n');
    // Covers opening, writing and flushing, so lines from different threads cannot mix.
    std::lock_guard lock(mutex_);
    if (!file_) {
        // A folder error is not reported here; it shows when fopen fails. file_ then stays null
        // and the next append tries again.
        std::error_code ec;
        if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
        file_ = std::fopen(path_.c_str(), "a");
        if (!file_) return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    return std::fflush(file_) == 0 && ok;
}

} // namespace platform
