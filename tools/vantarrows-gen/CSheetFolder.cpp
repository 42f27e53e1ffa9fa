#include "CSheetFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace vantarrows::gen {

namespace {

constexpr int kMostNumbers = 100000;
constexpr int kMostTemporaries = 100;
constexpr const char* kTaken = "taken";

std::string Reason(int error) {
    return error != 0 ? std::string(std::strerror(error)) : std::string("the file cannot be made");
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

std::string Numbered(const std::string& base, int number, const std::string& extension) {
    return (number == 1 ? base : base + " (" + std::to_string(number) + ")") + "." + extension;
}

} // namespace

CSheetFolder::CSheetFolder(std::filesystem::path folder, bool syncEach, EMove move)
    : m_folder(std::move(folder)), m_syncEach(syncEach), m_move(move),
      m_fd(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), m_openError(m_fd < 0 ? errno : 0) {}

CSheetFolder::~CSheetFolder() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void CSheetFolder::RemoveTemporaries(const std::vector<std::string>& temporaries) const {
    for (const std::string& temporary : temporaries)
        ::unlinkat(m_fd, temporary.c_str(), 0);
}

CSheetFolder::CWritten CSheetFolder::Write(const std::string& base, const std::vector<CFile>& files) {
    if (m_fd < 0)
        return {{}, Reason(m_openError)};
    CWritten written;
    for (const CFile& file : files)
        written.paths.push_back(m_folder / Numbered(base, 1, file.extension));

    // Each named after the file it becomes, so that one left by a crash is recognised.
    std::vector<std::string> temporaries;
    for (const CFile& file : files) {
        const std::string bare = Numbered(base, 1, file.extension);
        std::string temporary;
        int fd = -1;
        for (int attempt = 1; attempt <= kMostTemporaries && fd < 0; ++attempt) {
            temporary = "." + bare.substr(0, 64) + "." + std::to_string(attempt) + ".tmp";
            errno = 0;
            fd = ::openat(m_fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) {
                RemoveTemporaries(temporaries);
                return {{}, Reason(errno)};
            }
        }
        if (fd < 0) {
            RemoveTemporaries(temporaries);
            return {{}, "no temporary file could be made for it"};
        }
        temporaries.push_back(temporary);
        std::string error;
        if (!WriteAll(fd, file.bytes) || (m_syncEach && ::fsync(fd) != 0))
            error = Reason(errno);
        if (::close(fd) != 0 && error.empty())
            error = Reason(errno);
        if (!error.empty()) {
            RemoveTemporaries(temporaries);
            written.error = error;
            return written;
        }
    }

    std::string key = base;
    for (const CFile& file : files)
        key += "/" + file.extension;
    int& next = m_next[key];
    next = std::max(next, 1);
    for (; next <= kMostNumbers; ++next) {
        std::size_t placed = 0;
        std::string why;
        for (; placed < files.size(); ++placed) {
            why = Place(temporaries[placed], Numbered(base, next, files[placed].extension));
            if (!why.empty())
                break;
        }
        if (placed == files.size()) {
            for (std::size_t i = 0; i < files.size(); ++i)
                written.paths[i] = m_folder / Numbered(base, next, files[i].extension);
            ++next;
            m_written += static_cast<long>(files.size());

            if (m_syncEach && ::fsync(m_fd) != 0) {
                written.error = Reason(errno);
                for (const auto& path : written.paths)
                    ::unlinkat(m_fd, path.filename().c_str(), 0);
            }
            return written;
        }
        // The files placed under this number go back to their temporary names.
        for (std::size_t i = 0; i < placed; ++i)
            ::renameat(m_fd, Numbered(base, next, files[i].extension).c_str(), m_fd, temporaries[i].c_str());
        if (why != kTaken) {
            RemoveTemporaries(temporaries);
            written.error = why;
            return written;
        }
    }
    RemoveTemporaries(temporaries);
    written.error = "every name for it is taken";
    return written;
}

// Gives the temporary file the name; kTaken when a file has it already.
std::string CSheetFolder::Place(const std::string& temporary, const std::string& name) {
    if (m_move == EMove::NoReplaceRename) {
        if (::renameat2(m_fd, temporary.c_str(), m_fd, name.c_str(), RENAME_NOREPLACE) == 0)
            return {};
        if (errno == EEXIST)
            return kTaken;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return Reason(errno);
        m_move = EMove::Link;
    }
    if (m_move == EMove::Link) {
        if (::linkat(m_fd, temporary.c_str(), m_fd, name.c_str(), 0) == 0) {
            ::unlinkat(m_fd, temporary.c_str(), 0);
            return {};
        }
        if (errno == EEXIST)
            return kTaken;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
            return Reason(errno);
        m_move = EMove::Placeholder;
    }
    // The name is ours once created exclusively; the rename then replaces
    // only the empty file made for it.
    const int fd = ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? kTaken : Reason(errno);
    ::close(fd);
    if (::renameat(m_fd, temporary.c_str(), m_fd, name.c_str()) != 0) {
        const int error = errno;
        ::unlinkat(m_fd, name.c_str(), 0);
        return Reason(error);
    }
    return {};
}

std::string CSheetFolder::Finish() {
    if (m_fd < 0 || m_written == 0 || m_syncEach)
        return {};
    // One sync of the file system holding the folder: the files' data, their
    // names and the folder itself.
    if (::syncfs(m_fd) != 0)
        return Reason(errno);
    return {};
}

} // namespace vantarrows::gen
