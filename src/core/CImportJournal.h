#pragma once
// Replacing the table files of a folder all together or not at all.
//
// The new files are built in a staging folder inside the data folder
// (.vantarrows-import.staging). A journal beside the tables
// (.vantarrows-import.journal) records the staging folder and, for each
// table, whether an old file is being replaced. The swap then moves each old
// file into the staging folder and the new one into its place, and marks the journal committed once every new file stands.
// Anything that stops it (a failed rename, a crash, a kill) leaves the journal,
// and whoever takes the folder next settles it: a committed import is
// finished (its staging folder removed), any other is undone (the old files
// put back, the files it added removed). The folder is thus either wholly old
// or wholly new once it is opened again.
//
// The journal is read from a folder that may come from anywhere: it is
// followed only when it names the staging folder and the four table names,
// and files are moved back only out of a real staging folder (not a link), so
// it can neither reach outside the folder nor touch other files.

#include "core/CFolderLock.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CFileOpener;

inline constexpr std::string_view kImportJournalName = ".vantarrows-import.journal";

enum class EImportPhase {
    None,      // no journal
    Untouched, // the tables are as they were (written in part, or not swapping yet)
    Swapping,  // files may have been moved: the folder must be settled before it is read
    Foreign    // a journal this program cannot follow; it is left alone
};

EImportPhase ImportPhase(const std::filesystem::path& folder);

// Finishes or undoes the import recorded in the folder's journal and removes
// the journal and the staging folder. Runs only while this process holds the
// folder alone (the writer's lock and the readers' lock exclusively). Gives
// the failure; empty when the folder is settled.
std::string SettleImport(const std::filesystem::path& folder, CFileOpener& opener);

class CImportTransaction {
public:
    // Takes the folder for the import (waiting up to wait for another program
    // that has it), checks that every target can be replaced, makes the
    // staging folder and records the transaction. On failure gives null and
    // the reason in error; nothing in the folder has changed then.
    static std::unique_ptr<CImportTransaction> Begin(const std::filesystem::path& folder,
                                                     const std::vector<std::string>& names, CFileOpener& opener,
                                                     CReporter& reporter, std::chrono::milliseconds wait,
                                                     std::string& error);
    // Undoes what is not committed and removes the staging folder.
    ~CImportTransaction();
    CImportTransaction(const CImportTransaction&) = delete;
    CImportTransaction& operator=(const CImportTransaction&) = delete;

    // Where the new files are built, each under its table name.
    const std::filesystem::path& Staging() const { return m_staging; }
    // Puts every new file in its place, or, on any failure, none of them.
    // Gives the failure; empty when done.
    std::string Commit();

private:
    CImportTransaction(std::shared_ptr<CFolderLock> lock, CFileOpener& opener, std::chrono::milliseconds wait)
        : m_lock(std::move(lock)), m_opener(opener), m_wait(wait) {}
    // Undoes the transaction; gives the failure.
    std::string Abandon();

    std::shared_ptr<CFolderLock> m_lock;
    CFileOpener& m_opener;
    std::chrono::milliseconds m_wait;
    std::filesystem::path m_folder;
    std::filesystem::path m_staging;
    bool m_settled = false;
};

} // namespace vantarrows
