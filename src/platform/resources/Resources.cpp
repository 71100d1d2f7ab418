/*
 * Looks up texts and pictures by name, first in memory and then in the assets folder. A text from
 * disk is read again on each call, while a picture from disk enters the cache with its key
 * recorded in fromDisk_, the list releaseUnused works from. Both lookups note missing names in
 * reportedMissing_, so a repeated request does not repeat the warning.
 */
#include "platform/resources/Resources.h"

#include "platform/engine/Log.h"
#include "platform/resources/Png.h"

#include <fstream>
#include <iterator>

namespace platform {

namespace {
std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Gives both spellings of a path one cache key: "a/b.png" and "a/b" become "a/b". A bare ".png"
// stays as it is, since the size must exceed 4.
std::string withoutPng(std::string_view path) {
    if (path.size() > 4 && path.substr(path.size() - 4) == ".png") path.remove_suffix(4);
    return std::string(path);
}

// A resource name never leaves the assets folder.
bool safeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // Checks part by part, so "a/../b" is refused but "a..b" passes. With a trailing slash start
    // equals the size, which substr still accepts as an empty last part.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}
} // namespace

Resources::Resources(std::filesystem::path assetsDir, Log& log) : dir_(std::move(assetsDir)), log_(log) {}

std::optional<std::string> Resources::text(std::string_view name) {
    // Added texts win over files and skip the name check, as they never touch the disk.
    if (auto it = texts_.find(name); it != texts_.end()) return it->second;
    if (safeName(name) && !dir_.empty()) {
        for (const char* ext : {"", ".txt", ".csv"}) {
            if (auto t = readFile(dir_ / (std::string(name) + ext))) return t;
        }
    }
    // emplace reports true only on the first insertion, which limits the warning to once.
    if (reportedMissing_.emplace(name).second) log_.warning("resource not found: " + std::string(name));
    return std::nullopt;
}

std::shared_ptr<const Picture> Resources::lookPicture(std::string_view path) {
    std::string key = withoutPng(path);
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    // Failures are not cached, so a file that appears later is found by the next call.
    if (!safeName(key) || dir_.empty()) return nullptr;
    std::error_code ec;
    std::filesystem::path file = dir_ / (key + ".png");
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    std::string err;
    auto pic = readPngLazily(file, &err);
    if (!pic) {
        log_.error("picture " + key + " cannot be read: " + err);
        return nullptr;
    }
    pic->name = key;
    auto shared = std::make_shared<const Picture>(std::move(*pic));
    pictures_.emplace(key, shared);
    // Marks the entry as one that can be read back; without it releaseUnused would keep the
    // picture for good.
    fromDisk_.insert(key);
    return shared;
}

std::shared_ptr<const Picture> Resources::picture(std::string_view path) {
    auto pic = lookPicture(path);
    if (!pic && reportedMissing_.emplace(withoutPng(path)).second)
        log_.warning("picture not found: " + withoutPng(path));
    return pic;
}

bool Resources::hasPicture(std::string_view path) { return lookPicture(path) != nullptr; }

size_t Resources::releaseUnused() {
    size_t released = 0;
    for (auto it = fromDisk_.begin(); it != fromDisk_.end();) {
        auto pic = pictures_.find(*it);
        // The key has no cache entry, so only the stale record goes and nothing is counted.
        if (pic == pictures_.end()) {
            it = fromDisk_.erase(it);
        } else if (pic->second.use_count() == 1) { // the cache holds the only reference
            pictures_.erase(pic);
            it = fromDisk_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void Resources::addText(std::string name, std::string text) { texts_[std::move(name)] = std::move(text); }

void Resources::addPicture(std::string path, Picture picture) {
    std::string key = withoutPng(path);
    picture.name = key;
    // An added picture may replace one from disk. Dropping the key keeps releaseUnused from
    // discarding a picture no file can restore.
    fromDisk_.erase(key);
    pictures_[key] = std::make_shared<const Picture>(std::move(picture));
}

} // namespace platform
