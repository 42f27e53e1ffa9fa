/*
 * Opens regular files without following a link in the last part of the path, and reads, writes,
 * syncs and resizes them through one descriptor, which the object owns from construction until its
 * destructor closes it. The two factories report failure by a null pointer with the reason in
 * errno, while later calls turn the error number into text kept in m_error. Transfers carry their
 * own offset, so no file position is shared between calls, and calls broken off by a signal are
 * repeated.
 */
#include "core/CDiskFile.h"

#include "core/CFileOpener.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantarrows {

namespace {

// The mode 0666 counts only when flags hold O_CREAT, and the process's umask still takes bits from
// it.
int OpenFd(const std::filesystem::path& path, int flags) {
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// errno is set last, since the string assignment may allocate and change it.
void Refuse(std::string* why, const std::string& what, int error) {
    if (why)
        *why = what;
    errno = error;
}

} // namespace

// On failure, why gets a text only when the kind of file is the reason; for other errors it stays
// empty and errno alone tells, such as ENOENT for a missing file.
std::unique_ptr<CDiskFile> CDiskFile::OpenExisting(const std::filesystem::path& path, bool writable,
                                                   std::string* why) {
    if (why)
        why->clear();
    // Looked at before the open, so that a device is never opened at all
    // (opening some has effects of its own).
    struct stat info {};
    // A failed lstat is not reported here: the open below meets the path itself and sets errno.
    if (::lstat(path.c_str(), &info) == 0) {
        if (const auto what = WhatIsNotRegular(info.st_mode); !what.empty()) {
            Refuse(why, what, S_ISDIR(info.st_mode) ? EISDIR : S_ISLNK(info.st_mode) ? ELOOP : ENXIO);
            return nullptr;
        }
    }
    // No link is followed and a FIFO put in place meanwhile cannot make the
    // open wait; the type is checked again on what was opened.
    const int fd = OpenFd(path, (writable ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // A link put there after the lstat ends up here, because O_NOFOLLOW makes the open fail
        // with ELOOP.
        if (error == ELOOP)
            Refuse(why, WhatIsNotRegular(S_IFLNK), error);
        errno = error;
        return nullptr;
    }
    const bool known = ::fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        // Taken before the close, which may overwrite errno.
        const int error = known ? ENXIO : errno;
        ::close(fd);
        if (known)
            Refuse(why, WhatIsNotRegular(info.st_mode), error);
        errno = error;
        return nullptr;
    }
    // Reads and writes of a regular file wait as they always do.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::unique_ptr<CDiskFile>(new CDiskFile(fd));
}

std::unique_ptr<CDiskFile> CDiskFile::CreateNew(const std::filesystem::path& path) {
    // O_EXCL fails on any name taken, a dangling link included, so nothing
    // that stands there is ever followed or emptied.
    const int fd = OpenFd(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<CDiskFile>(new CDiskFile(fd));
}

CDiskFile::~CDiskFile() {
    ::close(m_fd);
}

// The text stays until the next failure; a later success does not clear it.
void CDiskFile::Fail(int error) {
    m_error = std::strerror(error);
}

std::size_t CDiskFile::Read(std::int64_t offset, std::span<std::uint8_t> into, int& error) const {
    error = 0;
    std::size_t done = 0;
    // pread may give less than was asked, so the rest is asked for again: if 60 of 100 bytes at
    // offset 4096 arrive, the next call wants 40 at 4156. Without an error, a count below
    // into.size() therefore means the end of the file.
    while (done < into.size()) {
        const auto got = ::pread(m_fd, into.data() + done, into.size() - done,
                                 static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return done;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::optional<std::size_t> CDiskFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> into) {
    int error = 0;
    const std::size_t done = Read(offset, into, error);
    if (error) {
        Fail(error);
        return std::nullopt;
    }
    return done;
}

// Leaves m_error alone, unlike ReadAt, so that simultaneous calls share no changing member; the
// cause of a failure is not kept.
std::optional<std::size_t> CDiskFile::ReadConcurrently(std::int64_t offset, std::span<std::uint8_t> into) const {
    int error = 0;
    const std::size_t done = Read(offset, into, error);
    if (error)
        return std::nullopt;
    return done;
}

// After a failure, the bytes put by earlier rounds of the loop remain in the file.
bool CDiskFile::WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto put = ::pwrite(m_fd, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

bool CDiskFile::Sync() {
    int result = 0;
    do
        result = ::fsync(m_fd);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

// A length beyond the present end extends the file, and the added part reads as zeros.
bool CDiskFile::Truncate(std::int64_t length) {
    int result = 0;
    do
        result = ::ftruncate(m_fd, static_cast<off_t>(length));
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

std::optional<std::int64_t> CDiskFile::Length() {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        Fail(errno);
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info.st_size);
}

} // namespace vantarrows
