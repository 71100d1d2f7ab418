// The browser's persistent storage for the save file. The game's storage code runs
// unchanged on the page's in-memory file system (a temporary beside the file, then a
// rename over it); these file calls copy the save's files into the browser's
// localStorage at the moment the desktop's disk would make them final:
//   - rename onto a kept name: the new bytes are stored under that name first, in
//     one setItem, which the browser writes whole or not at all, so closing the tab
//     at any instant leaves the old or the new complete save; a refused store (the
//     site's quota is full) fails the rename, so the game's save reports a failed
//     write and the stored save stays as it was;
//   - closing a kept file written in place (the copy of an unreadable save kept
//     aside): stored the same way;
//   - unlink: the stored copy goes too.
// Kept names are "savedata.json" and the names it is kept aside under, in the data
// folder; temporaries (".tmp") and the logs stay in memory. The page puts the stored
// files back into the data folder before the game starts (web/tavoro.js).
#pragma once

#include "platform/storage/FileOps.h"

#include <map>
#include <string>

namespace platform {

class BrowserStorage : public FileOps {
  public:
    // The storage key of each kept file is `keyPrefix` + its name.
    static constexpr const char* kKeyPrefix = "tavoro:";

    explicit BrowserStorage(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    int open(const std::string& path, int flags, int mode, int& fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int unlink(const std::string& path) override;

    // Whether `path` is a file kept in the browser's storage.
    bool kept(const std::string& path) const;
    int stores() const { return stores_; } // files stored so far

  private:
    int store(const std::string& name, const std::string& path); // 0, or ENOSPC when refused
    std::string dataDir_;
    std::map<int, std::string> writing_; // open descriptors of kept files written to
    int stores_ = 0;
};

} // namespace platform
