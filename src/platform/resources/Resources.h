// Resources packaged with the game: text resources by name ("levels", "DailyBonus")
// and pictures by path ("level_images/012"), read from the assets folder or added in
// memory by tests. A missing resource is an answer (nullopt / nullptr) and is logged
// once per name; it never throws.
#pragma once

#include "platform/resources/Picture.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace platform {

class Log;

class Resources {
  public:
    Resources(std::filesystem::path assetsDir, Log& log);

    // Text by name: tries "name", "name.txt", "name.csv" under the assets folder.
    std::optional<std::string> text(std::string_view name);
    // Picture by path, with or without ".png" ("level_images/default" and
    // "level_images/default.png" are the same picture). Cached.
    std::shared_ptr<const Picture> picture(std::string_view path);
    bool hasPicture(std::string_view path);    // like picture() but never logs
    // Forgets the pictures read from the assets folder that nothing holds any more
    // (asked for again, they are read again; the renderer then drops their textures).
    // Pictures added in memory stay: they cannot be read back. Returns how many went.
    size_t releaseUnused();
    size_t cachedPictures() const { return pictures_.size(); }

    // --- In memory (tests, generated pictures) ---
    void addText(std::string name, std::string text);
    void addPicture(std::string path, Picture picture);
    const std::filesystem::path& assetsDir() const { return dir_; }
    void setAssetsDir(std::filesystem::path dir) { dir_ = std::move(dir); }

  private:
    std::shared_ptr<const Picture> lookPicture(std::string_view path);
    std::filesystem::path dir_;
    Log& log_;
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;
    std::set<std::string, std::less<>> fromDisk_; // keys of pictures_ read from the assets folder
    std::set<std::string, std::less<>> reportedMissing_;
};

} // namespace platform
