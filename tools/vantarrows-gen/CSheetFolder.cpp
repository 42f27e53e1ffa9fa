#include "CSheetFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace vantarrows::gen {

namespace {

constexpr int kMostNumbers = 100000;
constexpr int kMostTemporaries = 100;
constexpr const char* kTaken = "taken";
// A sheet's file is written in well under a second: a temporary file nobody
// has written to for this long was left by a run that ended.
constexpr long kAbandonedAfterSeconds = 10 * 60;
// How many files placed since the writing thread's last sync have it sync again.
constexpr long kSyncAfterFiles = 256;
// How many files with no name are made ahead: the thread is woken to make
// more only once half of them are taken.
constexpr std::size_t kMadeAhead = 16;

int MakeUnnamed(int folder) { return ::openat(folder, ".", O_WRONLY | O_TMPFILE | O_CLOEXEC, 0666); }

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

// A temporary file of this program: .NAME.EXT.PID-N.tmp, its NAME.EXT that
// of the file it becomes, cut to 64 characters.
bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= suffix.size() + 1 || name[0] != '.' || !name.ends_with(suffix))
        return false;
    name.remove_suffix(suffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == 0 || dot == std::string_view::npos)
        return false;
    const std::string_view numbers = name.substr(dot + 1);
    const std::size_t dash = numbers.find('-');
    const auto digits = [](std::string_view text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string_view::npos && digits(numbers.substr(0, dash)) && digits(numbers.substr(dash + 1));
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

} // namespace

CSheetFolder::CSheetFolder(std::filesystem::path folder, bool syncEach, EMove move)
    : m_folder(std::move(folder)), m_syncEach(syncEach), m_move(move),
      m_fd(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), m_openError(m_fd < 0 ? errno : 0) {}

CSheetFolder::~CSheetFolder() {
    StopMakingAhead();
    StopWriteBack();
    if (m_fd >= 0)
        ::close(m_fd);
}

CSheetFolder::CStaged::~CStaged() {
    for (const std::string& name : m_names)
        ::unlinkat(m_folder, name.c_str(), 0);
    for (const int lock : m_locks)
        ::close(lock);
    for (const int file : m_unnamed)
        ::close(file);
}

CSheetFolder::CStaged::CStaged(CStaged&& other) noexcept
    : error(std::move(other.error)), m_folder(other.m_folder), m_noFile(other.m_noFile),
      m_names(std::move(other.m_names)), m_locks(std::move(other.m_locks)), m_unnamed(std::move(other.m_unnamed)) {
    other.m_names.clear();
    other.m_locks.clear();
    other.m_unnamed.clear();
}

void CSheetFolder::RemoveAbandoned() {
    const int listFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    DIR* const list = listFd < 0 ? nullptr : ::fdopendir(listFd);
    if (list == nullptr) {
        if (listFd >= 0)
            ::close(listFd);
        return;
    }
    ::rewinddir(list);
    const auto now = std::time(nullptr);
    while (const dirent* entry = ::readdir(list)) {
        const char* name = entry->d_name;
        struct stat named {};
        if (!IsTemporaryName(name) || ::fstatat(m_fd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode))
            continue;
        const int fd = ::openat(m_fd, name, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        bool abandoned = false;
        if (::fstat(fd, &opened) == 0 && SameFile(named, opened)) {
            // The run writing a temporary file holds it locked until it is
            // placed; a lock that cannot be had at all means the file system
            // keeps none, and only the file's age tells.
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                abandoned = true;
            else if (errno != EWOULDBLOCK)
                abandoned = now - opened.st_mtime >= kAbandonedAfterSeconds;
        }
        // Removed by name only while the name is still this file's.
        struct stat still {};
        if (abandoned && ::fstatat(m_fd, name, &still, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(still, opened))
            ::unlinkat(m_fd, name, 0);
        ::close(fd);
    }
    ::closedir(list);
}

CSheetFolder::CWritten CSheetFolder::Write(const std::string& base, const std::vector<CFile>& files) {
    return Place(Stage(base, files), base, files);
}

CSheetFolder::CStaged CSheetFolder::Stage(const std::string& base, const std::vector<CFile>& files) {
    CStaged staged;
    staged.m_folder = m_fd;
    if (m_fd < 0) {
        staged.m_noFile = true;
        staged.error = Reason(m_openError);
        return staged;
    }
    if (!m_cleaned) {
        m_cleaned = true;
        RemoveAbandoned();
    }
    if (m_move == EMove::UnnamedLink) {
        for (const CFile& file : files) {
            std::string error;
            const int fd = StageUnnamed(file, error);
            if (fd >= 0) {
                staged.m_unnamed.push_back(fd);
                continue;
            }
            if (!error.empty()) {
                staged.error = error;
                return staged;
            }
            break;
        }
        if (staged.m_unnamed.size() == files.size())
            return staged;
        // The folder cannot hold files with no name: named temporary files from here on.
        for (const int fd : staged.m_unnamed)
            ::close(fd);
        staged.m_unnamed.clear();
        m_move = EMove::NoReplaceRename;
    }
    const std::string process = std::to_string(::getpid());
    for (const CFile& file : files) {
        // Named after the file it becomes, so that one left by a crash is recognised.
        const std::string stem = "." + Numbered(base, 1, file.extension).substr(0, 64) + "." + process + "-";
        std::string temporary;
        int fd = -1;
        for (int attempt = 1; attempt <= kMostTemporaries && fd < 0; ++attempt) {
            temporary = stem + std::to_string(attempt) + ".tmp";
            errno = 0;
            fd = ::openat(m_fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST) {
                staged.m_noFile = true;
                staged.error = Reason(errno);
                return staged;
            }
            if (fd < 0)
                continue;
            // Locked before anything is written; another run that removed
            // it as abandoned between its making and the lock has left the
            // name to another file, or to none, and the next name is tried.
            struct stat opened {};
            struct stat named {};
            const bool lockRefused = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (lockRefused || ::fstat(fd, &opened) != 0 ||
                ::fstatat(m_fd, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(opened, named)) {
                ::close(fd);
                fd = -1;
            }
        }
        if (fd < 0) {
            staged.m_noFile = true;
            staged.error = "no temporary file could be made for it";
            return staged;
        }
        staged.m_names.push_back(temporary);
        // A second descriptor holds the lock, so that the first can be closed
        // (and its errors seen) before the file takes its name.
        const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        std::string error;
        if (lock < 0)
            error = Reason(errno);
        else
            staged.m_locks.push_back(lock);
        if (error.empty() && (!WriteAll(fd, file.bytes) || (m_syncEach && ::fsync(fd) != 0)))
            error = Reason(errno);
        if (::close(fd) != 0 && error.empty())
            error = Reason(errno);
        if (!error.empty()) {
            staged.error = error;
            return staged;
        }
    }
    return staged;
}

int CSheetFolder::UnnamedFile() {
    int fd = -1;
    bool wake = false;
    {
        const std::lock_guard<std::mutex> hold(m_aheadLock);
        if (!m_ahead.empty()) {
            fd = m_ahead.back();
            m_ahead.pop_back();
        }
        wake = m_ahead.size() <= kMadeAhead / 2;
    }
    if (!m_maker.joinable())
        m_maker = std::jthread([this](std::stop_token stop) { MakeAhead(stop); });
    else if (wake)
        m_aheadWake.notify_one();
    // None ready (or the thread could make none): made here, as the
    // thread would, so that a failure is this file's own.
    return fd >= 0 ? fd : MakeUnnamed(m_fd);
}

void CSheetFolder::MakeAhead(std::stop_token stop) {
    std::unique_lock<std::mutex> hold(m_aheadLock);
    while (m_aheadWake.wait(hold, stop, [this] { return m_ahead.size() < kMadeAhead; })) {
        hold.unlock();
        const int fd = MakeUnnamed(m_fd);
        hold.lock();
        if (fd < 0)
            return;
        m_ahead.push_back(fd);
    }
}

void CSheetFolder::StopMakingAhead() {
    if (m_maker.joinable()) {
        m_maker.request_stop();
        m_maker.join();
    }
    for (const int fd : m_ahead)
        ::close(fd);
    m_ahead.clear();
}

int CSheetFolder::StageUnnamed(const CFile& file, std::string& error) {
    const int fd = UnnamedFile();
    if (fd < 0)
        return -1;
    if (!WriteAll(fd, file.bytes) || (m_syncEach && ::fsync(fd) != 0)) {
        error = Reason(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

CSheetFolder::CWritten CSheetFolder::Place(CStaged staged, const std::string& base,
                                           const std::vector<CFile>& files) {
    CWritten written;
    if (staged.m_noFile) {
        written.error = staged.error;
        return written;
    }
    for (const CFile& file : files)
        written.paths.push_back(m_folder / Numbered(base, 1, file.extension));
    if (!staged.error.empty()) {
        written.error = staged.error;
        return written;
    }
    const std::vector<std::string>& temporaries = staged.m_names;

    std::string key = base;
    for (const CFile& file : files)
        key += "/" + file.extension;
    int& next = m_next[key];
    next = std::max(next, 1);
    for (; next <= kMostNumbers; ++next) {
        std::size_t placed = 0;
        std::string why;
        for (; placed < files.size(); ++placed) {
            const std::string name = Numbered(base, next, files[placed].extension);
            why = staged.m_unnamed.empty() ? Move(temporaries[placed], name) : Link(staged.m_unnamed[placed], name);
            if (!why.empty())
                break;
        }
        if (placed == files.size()) {
            staged.m_names.clear();
            for (std::size_t i = 0; i < files.size(); ++i)
                written.paths[i] = m_folder / Numbered(base, next, files[i].extension);
            ++next;
            m_written += static_cast<long>(files.size());
            if (!m_syncEach)
                Placed(static_cast<long>(files.size()));

            if (m_syncEach && ::fsync(m_fd) != 0) {
                written.error = Reason(errno);
                for (const auto& path : written.paths)
                    ::unlinkat(m_fd, path.filename().c_str(), 0);
            }
            return written;
        }
        // The files placed under this number go back to their temporary
        // names; one with no name keeps its descriptor.
        for (std::size_t i = 0; i < placed; ++i) {
            const std::string name = Numbered(base, next, files[i].extension);
            if (staged.m_unnamed.empty())
                ::renameat(m_fd, name.c_str(), m_fd, temporaries[i].c_str());
            else
                ::unlinkat(m_fd, name.c_str(), 0);
        }
        if (why != kTaken && !staged.m_unnamed.empty()) {
            // A file system that makes files with no name but cannot link
            // them: the named way, which says why when it fails too.
            m_move = EMove::NoReplaceRename;
            return Write(base, files);
        }
        if (why != kTaken) {
            written.error = why;
            return written;
        }
    }
    written.error = "every name for it is taken";
    return written;
}

// Gives the file with no name the name; kTaken when a file has it already.
std::string CSheetFolder::Link(int file, const std::string& name) {
    if (!m_linkByPath) {
        if (::linkat(file, "", m_fd, name.c_str(), AT_EMPTY_PATH) == 0)
            return {};
        if (errno == EEXIST)
            return kTaken;
        // Linking a descriptor needs a privilege older systems ask for.
        if (errno != ENOENT && errno != EPERM)
            return Reason(errno);
        m_linkByPath = true;
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file);
    if (::linkat(AT_FDCWD, path.c_str(), m_fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return {};
    return errno == EEXIST ? kTaken : Reason(errno);
}

// Gives the temporary file the name; kTaken when a file has it already.
std::string CSheetFolder::Move(const std::string& temporary, const std::string& name) {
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
        // Interrupted between the two, the file has both names; the
        // temporary one is removed as abandoned by the next run.
        if (::linkat(m_fd, temporary.c_str(), m_fd, name.c_str(), 0) == 0) {
            ::unlinkat(m_fd, temporary.c_str(), 0);
            return {};
        }
        if (errno == EEXIST)
            return kTaken;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK)
            return Reason(errno);
        m_move = EMove::CheckThenRename;
    }
    // Other runs of this program wait for the folder meanwhile; the file
    // system offers nothing that keeps out another program.
    const bool locked = ::flock(m_fd, LOCK_EX) == 0;
    struct stat there {};
    std::string why;
    if (::fstatat(m_fd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0)
        why = kTaken;
    else if (errno != ENOENT)
        why = Reason(errno);
    else if (::renameat(m_fd, temporary.c_str(), m_fd, name.c_str()) != 0)
        why = Reason(errno);
    if (locked)
        ::flock(m_fd, LOCK_UN);
    return why;
}

void CSheetFolder::Placed(long files) {
    {
        const std::lock_guard<std::mutex> hold(m_backLock);
        m_unsynced += files;
        if (m_unsynced < kSyncAfterFiles)
            return;
    }
    if (!m_back.joinable())
        m_back = std::jthread([this](std::stop_token stop) { WriteBack(stop); });
    m_backWake.notify_one();
}

void CSheetFolder::WriteBack(std::stop_token stop) {
    std::unique_lock<std::mutex> hold(m_backLock);
    while (m_backWake.wait(hold, stop, [this] { return m_unsynced >= kSyncAfterFiles; })) {
        m_unsynced = 0;
        hold.unlock();
        const int failed = ::syncfs(m_fd) != 0 ? errno : 0;
        hold.lock();
        if (failed != 0 && m_backError.empty())
            m_backError = Reason(failed);
    }
}

std::string CSheetFolder::StopWriteBack() {
    if (m_back.joinable()) {
        m_back.request_stop();
        m_back.join();
    }
    const std::lock_guard<std::mutex> hold(m_backLock);
    return m_backError;
}

std::string CSheetFolder::Finish() {
    StopMakingAhead();
    const std::string failed = StopWriteBack();
    if (m_fd < 0 || m_written == 0 || m_syncEach)
        return {};
    // One sync of the file system holding the folder: the files' data, their
    // names and the folder itself. What the writing thread synced is on the
    // disk already, so this waits only for the rest.
    if (::syncfs(m_fd) != 0)
        return Reason(errno);
    return failed;
}

} // namespace vantarrows::gen
