#include "core/CFolderLock.h"

#include "core/CFileOpener.h"
#include "core/CImportJournal.h"
#include "core/MessageText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace vantarrows {

namespace {

constexpr const char* kWriteLockName = ".vantarrows-write.lock";
constexpr const char* kReadLockName = ".vantarrows-read.lock";
// A reader waits this long for an import to finish its swap, which takes a
// few renames; only a stopped import could make it wait longer.
constexpr std::chrono::seconds kReaderWait{10};
constexpr std::chrono::milliseconds kPoll{20};

using Clock = std::chrono::steady_clock;

// The folders of this process with a lock taken, by device and inode, so
// that every name of a folder finds the same lock.
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<CFolderLock>>& Registry() {
    static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<CFolderLock>> registry;
    return registry;
}

// Opens a lock file without following a link and without blocking, for
// reading and writing when allowed, else for reading (enough for flock).
// problem stays empty when the file is missing from a folder where it cannot
// be made: nobody can write there, so there is nobody to keep out.
int OpenLockFile(const std::filesystem::path& path, std::string& problem) {
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        if (errno != ENOENT && errno != EACCES && errno != EROFS && errno != EPERM)
            problem = errno == ELOOP ? std::string("it is a symbolic link") : std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = "it is not a regular file";
        return -1;
    }
    return fd;
}

bool Flock(int fd, int operation) {
    int result = 0;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Tries for a lock until it is had or the time is up.
bool FlockWaiting(int fd, int operation, std::chrono::milliseconds wait) {
    const auto until = Clock::now() + wait;
    for (;;) {
        if (Flock(fd, operation | LOCK_NB))
            return true;
        if (errno != EWOULDBLOCK || Clock::now() >= until)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
}

std::string ProcessName(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

} // namespace

bool IsFolderLockName(std::string_view name) {
    return name == kWriteLockName || name == kReadLockName;
}

std::string LockHolder(int fd) {
    // The kernel lists every lock with its process and the file's device and
    // inode; waiters are the lines marked "->".
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0) {
        std::ifstream locks("/proc/locks");
        std::ostringstream want;
        want << std::hex;
        want.width(2);
        want.fill('0');
        want << major(info.st_dev) << ':';
        want.width(2);
        want << minor(info.st_dev) << ':' << std::dec << info.st_ino;
        const long self = ::getpid();
        for (std::string line; std::getline(locks, line);) {
            std::istringstream fields(line);
            std::string id, type, advisory, mode, where;
            long pid = 0;
            if (!(fields >> id >> type) || type == "->" || type != "FLOCK")
                continue;
            if (!(fields >> advisory >> mode >> pid >> where) || where != want.str() ||
                pid == self || pid <= 0)
                continue;
            const std::string name = ProcessName(pid);
            // Any program may give itself any name, control characters too.
            return (name.empty() ? std::string("a program") : EscapeControls(name)) + " (process " +
                   std::to_string(pid) + ")";
        }
    }
    return "another program";
}

std::shared_ptr<CFolderLock> CFolderLock::Unlocked() {
    return std::shared_ptr<CFolderLock>(new CFolderLock({}));
}

std::shared_ptr<CFolderLock> CFolderLock::Take(const std::filesystem::path& folder, EFolderUse use,
                                               CReporter& reporter, CFileOpener& opener) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Unlocked(); // no folder: the tables report what they cannot open
    auto& slot = Registry()[{info.st_dev, info.st_ino}];
    std::shared_ptr<CFolderLock> lock = slot.lock();
    // A folder removed while its lock lives can leave its number to a new one.
    struct stat held {};
    if (lock && (::stat(lock->m_folder.c_str(), &held) != 0 || held.st_dev != info.st_dev ||
                 held.st_ino != info.st_ino))
        lock.reset();
    if (!lock) {
        lock.reset(new CFolderLock(folder));
        lock->OpenLockFiles();
        slot = lock;
    }
    if (use == EFolderUse::Write && !lock->m_writeTried) {
        lock->m_writeTried = true;
        lock->TryWriter(); // when refused, the editors say so as they open
    }
    if (!lock->m_reading)
        lock->TakeReaders(reporter, opener);
    return lock;
}

CFolderLock::~CFolderLock() {
    // Closing the descriptors releases the locks.
    if (m_readFd >= 0)
        ::close(m_readFd);
    if (m_writeFd >= 0)
        ::close(m_writeFd);
}

void CFolderLock::OpenLockFiles() {
    m_real = true;
    std::string ignored;
    m_readFd = OpenLockFile(m_folder / kReadLockName, ignored);
    // A lock file that is a link or no regular file keeps this process from
    // writing: it could not tell whether another program writes.
    m_writeFd = OpenLockFile(m_folder / kWriteLockName, m_writeLockProblem);
}

bool CFolderLock::TryWriter() {
    if (m_writing)
        return true;
    if (m_writeFd < 0) {
        if (m_writeLockProblem.empty())
            return true;
        m_whyReadOnly = "the lock file " + std::string(kWriteLockName) +
                        " cannot be used: " + m_writeLockProblem;
        return false;
    }
    if (Flock(m_writeFd, LOCK_EX | LOCK_NB) || errno != EWOULDBLOCK) {
        // A file system without flock cannot tell of other programs either:
        // this one writes as it would without lock files.
        m_writing = true;
        m_whyReadOnly.clear();
        return true;
    }
    m_whyReadOnly = "the data folder is in use by " + LockHolder(m_writeFd);
    return false;
}

std::string CFolderLock::TakeWriterWaiting(std::chrono::milliseconds wait) {
    if (!m_real || m_writing)
        return {};
    if (m_writeFd < 0)
        return m_writeLockProblem.empty() ? std::string()
                                          : "the lock file " + std::string(kWriteLockName) +
                                                " cannot be used: " + m_writeLockProblem;
    if (!FlockWaiting(m_writeFd, LOCK_EX, wait) && errno == EWOULDBLOCK)
        return "the data folder is in use by " + LockHolder(m_writeFd);
    m_writing = true;
    m_writeTried = true;
    m_whyReadOnly.clear();
    return {};
}

std::string CFolderLock::ShutReadersOut(std::chrono::milliseconds wait) {
    if (!m_real || m_readFd < 0)
        return {};
    // Converting the shared lock gives it up first, so two programs that
    // both convert cannot hold each other up.
    if (FlockWaiting(m_readFd, LOCK_EX, wait) || errno != EWOULDBLOCK)
        return {};
    const std::string holder = LockHolder(m_readFd);
    LetReadersIn();
    return "the data folder is being read by " + holder;
}

void CFolderLock::LetReadersIn() {
    if (m_real && m_readFd >= 0 && !FlockWaiting(m_readFd, LOCK_SH, kReaderWait))
        m_reading = false;
}

void CFolderLock::TakeReaders(CReporter& reporter, CFileOpener& opener) {
    m_reading = true;
    if (m_readFd < 0) {
        // Without a readers' lock nothing keeps an import out, but an
        // interrupted one is still settled when this program may write.
        if (ImportPhase(m_folder) != EImportPhase::None && m_writing)
            if (const auto failure = SettleImport(m_folder, opener); !failure.empty())
                reporter.Show("The data folder " + EscapeControls(m_folder.string()) +
                              " holds an interrupted import: " + failure);
        return;
    }
    const auto until = Clock::now() + kReaderWait;
    for (;;) {
        if (!FlockWaiting(m_readFd, LOCK_SH, kReaderWait)) {
            if (errno != EWOULDBLOCK) { // a file system without flock
                SettleJournal(reporter, opener);
                return;
            }
            reporter.Show("The data folder " + EscapeControls(m_folder.string()) +
                          " is being changed by " + LockHolder(m_readFd) +
                          "; its tables may be read while they change.");
            return;
        }
        if (SettleJournal(reporter, opener) || Clock::now() >= until)
            return;
        // Another program is settling the folder: let it have it, then look again.
        Flock(m_readFd, LOCK_UN);
        std::this_thread::sleep_for(kPoll);
    }
}

bool CFolderLock::SettleJournal(CReporter& reporter, CFileOpener& opener) {
    const EImportPhase phase = ImportPhase(m_folder);
    if (phase == EImportPhase::None)
        return true;
    if (phase == EImportPhase::Foreign) {
        reporter.Show("The data folder " + EscapeControls(m_folder.string()) + " holds a file " +
                      std::string(kImportJournalName) +
                      " that this program did not write; it was left alone.");
        return true;
    }
    const bool hadWriter = m_writing;
    if (!hadWriter && (m_writeFd < 0 || !Flock(m_writeFd, LOCK_EX | LOCK_NB))) {
        // A program holds the writer's lock: an import still building leaves
        // the tables as they were; a swap left behind is being settled by it.
        return phase == EImportPhase::Untouched;
    }
    std::string failure;
    if (!Flock(m_readFd, LOCK_EX | LOCK_NB)) {
        // Others are reading; they see the journal too and make way.
        failure = ShutReadersOut(kReaderWait);
    }
    if (failure.empty())
        failure = vantarrows::SettleImport(m_folder, opener);
    Flock(m_readFd, LOCK_SH);
    if (!hadWriter)
        Flock(m_writeFd, LOCK_UN);
    if (!failure.empty())
        reporter.Show("The data folder " + EscapeControls(m_folder.string()) +
                      " holds an interrupted import that could not be settled (" + failure +
                      "); its tables may be half old and half new.");
    return true;
}

} // namespace vantarrows
