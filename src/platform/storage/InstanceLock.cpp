#include "platform/storage/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

InstanceLock::Result InstanceLock::acquire(const std::string& lockFilePath) {
    if (held() && lockFilePath == path_) return Result::Acquired;
    release();
    error_ = 0;
    // O_CLOEXEC: a program the game starts does not inherit the lock.
    int fd = ::open(lockFilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error_ = errno;
        return Result::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Result::HeldElsewhere;
        error_ = e;
        return Result::Failed;
    }
    fd_ = fd;
    path_ = lockFilePath;
    return Result::Acquired;
}

void InstanceLock::release() {
    if (fd_ < 0) return;
    ::close(fd_); // closing the only descriptor drops the flock
    fd_ = -1;
    path_.clear();
}

} // namespace platform
