// Keeps a second copy of the game away from the data folder. The running game holds
// an exclusive flock(2) on a lock file there for its whole run; a second copy fails
// to take it and must leave the folder alone. The kernel drops the lock when the
// holder's process ends in any way, so a crashed game never blocks the next start.
#pragma once

#include <string>

namespace platform {

class InstanceLock {
  public:
    enum class Result {
        Acquired,      // this process holds the lock now (or already did)
        HeldElsewhere, // another running process holds it
        Failed,        // the lock file could not be opened or locked (error() says why)
    };

    InstanceLock() = default;
    ~InstanceLock() { release(); }
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Result acquire(const std::string& lockFilePath); // never waits
    void release();                                  // no-op when not held
    bool held() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    int error() const { return error_; }             // errno of the last Failed acquire

  private:
    int fd_ = -1;
    int error_ = 0;
    std::string path_;
};

} // namespace platform
