#pragma once
// One program at a time writes a data folder; any number of programs read it.
// Two lock files in the folder say who, through advisory flock locks, which
// the kernel drops when the holding process ends, however it ends:
//   .vantarrows-write.lock  held exclusively by the one program that may
//                           change the tables;
//   .vantarrows-read.lock   held shared by every program with tables of the
//                           folder open, and exclusively by an import while
//                           it swaps the table files, so that nobody reads a
//                           folder half old and half new.
// A program that cannot have the writer's lock works read-only for its run:
// its index could not be trusted once the other program changed the files.
//
// flock locks of two descriptors exclude each other even within one process,
// so every table of one folder in a process shares one CFolderLock. Taking a
// folder also finishes or undoes an import that was interrupted there
// (CImportJournal), before any table file of the folder is read.

#include "core/CReporter.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vantarrows {

class CFileOpener;

enum class EFolderUse {
    Read, // the tables are only read
    Write // the tables may be changed: the writer's lock is wanted
};

class CFolderLock {
public:
    // The lock of the folder in this process, taken for use. The first use
    // that wants to write tries for the writer's lock once; when another
    // program has it, the folder stays read-only for as long as this process
    // holds the lock (WhyReadOnly says why).
    static std::shared_ptr<CFolderLock> Take(const std::filesystem::path& folder, EFolderUse use,
                                             CReporter& reporter, CFileOpener& opener);
    // A lock that allows everything and holds nothing, for files that are not
    // in a folder on disk (in-memory files of tests and fuzzers).
    static std::shared_ptr<CFolderLock> Unlocked();

    ~CFolderLock();
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

    // Empty while this process may write the folder's tables; otherwise why
    // not, for a message ("the data folder is in use by ...").
    const std::string& WhyReadOnly() const { return m_whyReadOnly; }

    // For an import: the writer's lock, waiting up to wait for a program that
    // has it. Gives the failure, naming that program; empty when taken.
    std::string TakeWriterWaiting(std::chrono::milliseconds wait);
    // For an import: the readers' lock exclusively (waiting up to wait for the
    // programs reading), then shared again.
    std::string ShutReadersOut(std::chrono::milliseconds wait);
    void LetReadersIn();

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    explicit CFolderLock(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    // Opens the two lock files (creating them when the folder allows).
    void OpenLockFiles();
    bool TryWriter();
    void TakeReaders(CReporter& reporter, CFileOpener& opener);
    // Finishes or undoes an interrupted import; false when that has to wait
    // for another program, which holds the writer's lock and settles it.
    bool SettleJournal(CReporter& reporter, CFileOpener& opener);

    std::filesystem::path m_folder;
    int m_readFd = -1;
    int m_writeFd = -1;
    bool m_real = false;      // a folder on disk, with lock files
    bool m_reading = false;   // the readers' lock is held
    bool m_writing = false;   // the writer's lock is held
    bool m_writeTried = false;
    std::string m_whyReadOnly;
    std::string m_writeLockProblem; // why the writer's lock file could not be opened
};

// True for the names of the two lock files, which any program using a
// folder may leave there (empty, and harmless to remove).
bool IsFolderLockName(std::string_view name);

// Names the program that holds a lock on the file open at fd, other than
// this one: "vantarrows (process 4711)", else "another program".
std::string LockHolder(int fd);

} // namespace vantarrows
