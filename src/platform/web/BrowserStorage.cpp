/*
 * Mirrors the save's files from the in-memory file system into the page's storage by extending
 * four file calls. Opening notes which descriptors write a kept file, closing copies that file
 * out, renaming copies before it moves, and unlinking removes the copy. The base class still does
 * the file work, and a refused copy comes back as the call's own error code.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>

// One setItem: the bytes as a string of char codes 0..255, whole or not at all.
EM_JS(int, tavoro_store_put, (const char* key, const std::uint8_t* bytes, int size), {
    const page = Module.tavoroPage;
    return page ? (page.storePut(UTF8ToString(key), HEAPU8.subarray(bytes, bytes + size)) ? 1 : 0) : 0;
});
EM_JS(void, tavoro_store_remove, (const char* key), {
    const page = Module.tavoroPage;
    if (page) page.storeRemove(UTF8ToString(key));
});

namespace platform {

namespace {
std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }
} // namespace

// The folder is compared as spelled, without asking the file system, so a path must be written the
// way dataDir_ is. "savedata.json.tmp" has the right start but is turned down for its ending, so
// closing the temporary stores nothing.
bool BrowserStorage::kept(const std::string& path) const {
    std::filesystem::path p(path);
    std::string name = p.filename().string();
    return p.parent_path() == std::filesystem::path(dataDir_) && name.starts_with("savedata.json") && !name.ends_with(".tmp");
}

// The name and the path are separate because a rename stores the bytes still lying under the old
// path under the new name's key.
int BrowserStorage::store(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return errno ? errno : EIO;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = std::string(kKeyPrefix) + name;
    if (!tavoro_store_put(key.c_str(), reinterpret_cast<const std::uint8_t*>(bytes.data()), int(bytes.size()))) return ENOSPC;
    ++stores_;
    return 0;
}

int BrowserStorage::open(const std::string& path, int flags, int mode, int& fd) {
    int e = FileOps::open(path, flags, mode, fd);
    if (e == 0 && (flags & (O_WRONLY | O_RDWR)) && kept(path)) writing_[fd] = path;
    return e;
}

int BrowserStorage::close(int fd) {
    auto it = writing_.find(fd);
    std::string path = it != writing_.end() ? it->second : std::string();
    // Forgotten even when the close then fails, so a later file given the same descriptor number
    // is not taken for this one.
    if (it != writing_.end()) writing_.erase(it);
    int e = FileOps::close(fd);
    if (e == 0 && !path.empty()) e = store(nameOf(path), path);
    return e;
}

int BrowserStorage::rename(const std::string& from, const std::string& to) {
    if (kept(to))
        if (int e = store(nameOf(to), from)) return e; // the stored save is as it was
    int e = FileOps::rename(from, to);
    if (e == 0 && kept(from)) tavoro_store_remove((std::string(kKeyPrefix) + nameOf(from)).c_str());
    return e;
}

int BrowserStorage::unlink(const std::string& path) {
    int e = FileOps::unlink(path);
    if (e == 0 && kept(path)) tavoro_store_remove((std::string(kKeyPrefix) + nameOf(path)).c_str());
    return e;
}

} // namespace platform
