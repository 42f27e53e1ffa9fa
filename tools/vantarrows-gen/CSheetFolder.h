#pragma once
// The folder the files of one run go into. The files of one character are
// new files that share its name, one per format: BASE.EXT, else BASE (2).EXT,
// BASE (3).EXT and so on, the first number free for every one of them. Each
// file's bytes go to a temporary file first, which then takes its name
// without replacing anything: no file is ever overwritten, and none is ever
// seen half written. The next number to try is remembered for each name, so
// a run of namesakes does not try the taken names again from the start.
//
// The files are made durable together by Finish, with one sync of the file
// system; with syncEach, each file is synced before it takes its name and
// the folder after. Without it, a thread of the folder has the files placed
// so far written out to the disk while later ones are made (a sync of the
// file system whenever enough have come since its last), so that little is
// left for Finish to wait for; a failure on the way is told by Finish.
//
// Where the file system can, each file is made with no name (O_TMPFILE) and
// linked under its name once written, which fails when the name is taken:
// nothing of it is in the folder before then, and a run that ends on the way
// leaves nothing. Elsewhere it is a named temporary file. Files with no name
// are made a few ahead by another thread of the folder, while the next
// character is made; one not used is gone, with nothing left, when closed.
//
// A temporary file is named .BASE.EXT.PID-N.tmp and stays locked (flock) by
// the run that made it until it has its name or is gone. The first write of
// a run removes the temporary files of runs that ended without finishing
// them (killed, or their machine stopped): those nobody holds locked, or,
// where the file system keeps no locks, those untouched for ten minutes.
// No other file is ever removed.

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

namespace vantarrows::gen {

class CSheetFolder {
public:
    // How a temporary file takes its name without replacing a file there.
    enum class EMove {
        // A file with no name, linked under the name, which fails when the
        // name is taken; the named ways below where the file system cannot.
        UnnamedLink,
        // One rename that fails when the name is taken.
        NoReplaceRename,
        // A second link that fails when the name is taken, then the
        // temporary name dropped: for file systems without the above.
        Link,
        // The name found free, then the temporary file renamed to it while
        // the folder is locked against other runs: for file systems without
        // either. Nothing is ever made under the name before the whole file
        // has it, so an interruption leaves no empty file there.
        CheckThenRename,
    };

    explicit CSheetFolder(std::filesystem::path folder, bool syncEach = false,
                          EMove move = EMove::UnnamedLink);
    ~CSheetFolder();
    CSheetFolder(const CSheetFolder&) = delete;
    CSheetFolder& operator=(const CSheetFolder&) = delete;

    struct CFile {
        // Without its dot.
        std::string extension;
        std::string bytes;
    };
    struct CWritten {
        // One for each file, in order: where it went, or on failure the name
        // it was meant for. Empty when no file could be made at all.
        std::vector<std::filesystem::path> paths;
        // Empty when every file was written; otherwise why none was.
        // Nothing of them is left in the folder then.
        std::string error;
    };
    // The temporary files of a write, with their bytes, locked while this
    // lives; they are removed when it is dropped without being placed.
    class CStaged {
    public:
        CStaged() = default;
        ~CStaged();
        CStaged(CStaged&& other) noexcept;
        CStaged& operator=(CStaged&&) = delete;
        CStaged(const CStaged&) = delete;

        // Why the temporary files could not be made or written; empty when they were.
        std::string error;

    private:
        friend class CSheetFolder;
        int m_folder = -1;
        // Not even one temporary file could be made.
        bool m_noFile = false;
        std::vector<std::string> m_names;
        // Kept open to hold each file's lock.
        std::vector<int> m_locks;
        // The files made with no name, in order, when they were made so.
        std::vector<int> m_unnamed;
    };

    // New files of these bytes under one name made from base.
    CWritten Write(const std::string& base, const std::vector<CFile>& files);
    // The two halves of Write: the bytes into temporary files, then the
    // temporary files given their names.
    CStaged Stage(const std::string& base, const std::vector<CFile>& files);
    CWritten Place(CStaged staged, const std::string& base, const std::vector<CFile>& files);

    // Makes every file written so far durable. Empty on success; otherwise why not.
    std::string Finish();

    const std::filesystem::path& Path() const { return m_folder; }

private:
    // The bytes into a file with no name; -1 with errno when the file system
    // cannot make one, and no other way is tried from then on.
    int StageUnnamed(const CFile& file, std::string& error);
    std::string Link(int file, const std::string& name);
    std::string Move(const std::string& temporary, const std::string& name);
    void RemoveAbandoned();
    // A file with no name, made ahead or else now; -1 with errno when none can be made.
    int UnnamedFile();
    void MakeAhead(std::stop_token stop);
    // Ends the making ahead and closes the files it made that were not used.
    void StopMakingAhead();
    // Tells the writing thread of files newly placed, starting it when it is first needed.
    void Placed(long files);
    void WriteBack(std::stop_token stop);
    // Ends the writing thread; why one of its syncs failed, or empty.
    std::string StopWriteBack();

    std::filesystem::path m_folder;
    bool m_syncEach;
    EMove m_move;
    // How a file with no name is given one: through its descriptor, else
    // through its /proc/self/fd entry.
    bool m_linkByPath = false;
    int m_fd = -1;
    int m_openError = 0;
    long m_written = 0;
    bool m_cleaned = false;
    // For each name and set of extensions, the next number to try (1: the bare name).
    std::map<std::string, int> m_next;

    // The writing thread and what it shares: the files placed since its last
    // sync began, and why a sync of it failed (the file system tells a
    // failure only once, so it is kept for Finish).
    std::mutex m_backLock;
    std::condition_variable_any m_backWake;
    long m_unsynced = 0;
    std::string m_backError;
    std::jthread m_back;

    // The thread making files with no name ahead, and the files it made.
    std::mutex m_aheadLock;
    std::condition_variable_any m_aheadWake;
    std::vector<int> m_ahead;
    std::jthread m_maker;
};

} // namespace vantarrows::gen
