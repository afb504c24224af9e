/*
 * Holds the claim as a non-blocking exclusive flock on a descriptor of the folder, kept open in
 * fd_ because closing it drops the lock.
 */
#include "save/UTSaveLock.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool UTSaveLock::acquire(const std::string& folder) {
    release();
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        pel::log("save: cannot open %s to claim it (%s); going on unclaimed", folder.c_str(), std::strerror(errno));
        return true;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    const int err = errno;
    // Only this error means another holder; after any other, fd_ stays open without a lock until
    // release().
    if (err == EWOULDBLOCK) {
        release();
        return false;
    }
    pel::log("save: cannot claim %s (%s); going on unclaimed", folder.c_str(), std::strerror(err));
    return true;
}

void UTSaveLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
