/*
 * Carries each storage request to one system call and turns the -1/errno convention into a
 * returned code, 0 for success. An interrupted call is repeated inside the wrapper, except for
 * close. Callers reach these wrappers through fileOps(), which hands out the installed object or,
 * when none is set, one shared default.
 */
#include "platform/storage/FileOps.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// A call interrupted by a signal is simply made again.
template <class F> int retryOnInterrupt(F call) {
    for (;;) {
        if (call() >= 0) return 0;
        if (errno != EINTR) return errno;
    }
}

FileOps& systemOps() {
    static FileOps ops;
    return ops;
}

// Null stands for the system's calls. The pointer is not owned, so an installed object must
// outlive its use.
std::atomic<FileOps*> installed{nullptr};

} // namespace

int FileOps::open(const std::string& path, int flags, int mode, int& fd) {
    // A failed open leaves -1 in fd, since the result is assigned before it is tested.
    return retryOnInterrupt([&] { return fd = ::open(path.c_str(), flags | O_CLOEXEC, mode); });
}

int FileOps::read(int fd, void* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    return retryOnInterrupt([&] {
        ssize_t n = ::read(fd, buffer, size);
        // The count may be below size, so the caller has to loop for the rest.
        if (n >= 0) got = std::size_t(n);
        return n;
    });
}

int FileOps::write(int fd, const void* data, std::size_t size, std::size_t& written) {
    written = 0;
    return retryOnInterrupt([&] {
        ssize_t n = ::write(fd, data, size);
        if (n >= 0) written = std::size_t(n);
        return n;
    });
}

int FileOps::flush(int fd) {
    return retryOnInterrupt([&] { return ::fsync(fd); });
}

int FileOps::close(int fd) {
    // close(2) must not be retried on EINTR on Linux: the descriptor is gone either way.
    if (::close(fd) == 0 || errno == EINTR) return 0;
    return errno;
}

int FileOps::rename(const std::string& from, const std::string& to) {
    return retryOnInterrupt([&] { return ::rename(from.c_str(), to.c_str()); });
}

int FileOps::unlink(const std::string& path) {
    return retryOnInterrupt([&] { return ::unlink(path.c_str()); });
}

FileOps& fileOps() {
    FileOps* ops = installed.load(std::memory_order_acquire);
    return ops ? *ops : systemOps();
}

FileOps* setFileOps(FileOps* ops) {
    return installed.exchange(ops, std::memory_order_acq_rel);
}

} // namespace platform
