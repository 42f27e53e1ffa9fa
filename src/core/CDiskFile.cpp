#include "core/CDiskFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantarrows {

namespace {

int OpenFd(const std::filesystem::path& path, int flags) {
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool IsRegularFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::unique_ptr<CDiskFile> CDiskFile::OpenExisting(const std::filesystem::path& path, bool writable) {
    const int fd = OpenFd(path, writable ? O_RDWR : O_RDONLY);
    if (fd < 0)
        return nullptr;
    if (!IsRegularFile(fd)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<CDiskFile>(new CDiskFile(fd));
}

std::unique_ptr<CDiskFile> CDiskFile::CreateNew(const std::filesystem::path& path) {
    const int fd = OpenFd(path, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<CDiskFile>(new CDiskFile(fd));
}

CDiskFile::~CDiskFile() {
    ::close(m_fd);
}

void CDiskFile::Fail(int error) {
    m_error = std::strerror(error);
}

std::optional<std::size_t> CDiskFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> into) {
    std::size_t done = 0;
    while (done < into.size()) {
        const auto got = ::pread(m_fd, into.data() + done, into.size() - done,
                                 static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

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

std::optional<std::int64_t> CDiskFile::Length() {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        Fail(errno);
        return std::nullopt;
    }
    return static_cast<std::int64_t>(info.st_size);
}

} // namespace vantarrows
