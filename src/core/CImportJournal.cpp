#include "core/CImportJournal.h"

#include "core/CFileOpener.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vantarrows {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "vantarrows import journal 1";
// One import at a time builds its files here (the writer's lock sees to
// that), so a folder left by a kill is known by its name alone.
constexpr std::string_view kStagingName = ".vantarrows-import.staging";
constexpr std::string_view kPrevious = "previous";
// The files an import replaces; a journal naming any other is not followed.
constexpr std::array<std::string_view, 4> kTableNames = {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"};

struct CJournal {
    std::string m_staging;                              // a name in the folder, empty when not written yet
    std::vector<std::pair<bool, std::string>> m_tables; // replaces an old file?, name
    bool m_ready = false;                               // written whole
    bool m_swap = false;                                // files may have moved
    bool m_commit = false;                              // every new file stands
};

bool Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A folder itself, not a link to one.
bool IsRealFolder(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const auto put = ::write(fd, text.data(), text.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(put));
    }
    return ::fsync(fd) == 0;
}

// Adds one line to the journal and commits it.
std::string AppendLine(const fs::path& folder, std::string_view line) {
    const auto path = folder / kImportJournalName;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return "the journal cannot be written (" + std::string(std::strerror(errno)) + ")";
    const bool done = WriteAll(fd, std::string(line) + "\n");
    const int error = errno;
    ::close(fd);
    return done ? std::string() : "the journal cannot be written (" + std::string(std::strerror(error)) + ")";
}

// The journal as far as it was written; none when it is not one of ours.
// A last line without its line end was cut short and does not count.
std::optional<CJournal> ReadJournal(const fs::path& folder, bool& present) {
    const auto path = folder / kImportJournalName;
    struct stat info {};
    present = ::lstat(path.c_str(), &info) == 0;
    if (!present)
        return CJournal{};
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text(4096, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const auto n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);

    CJournal journal;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (lines.empty()) // cut short in its first line: nothing was done yet
        return kHeader.substr(0, text.size()) == text ? std::optional<CJournal>(journal) : std::nullopt;
    if (lines[0] != kHeader)
        return std::nullopt;
    std::set<std::string> seen;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        if (i == 1) {
            if (word != "staging" || rest != kStagingName)
                return std::nullopt;
            journal.m_staging = rest;
        } else if (!journal.m_ready && (word == "replace" || word == "create")) {
            if (std::find(kTableNames.begin(), kTableNames.end(), rest) == kTableNames.end() ||
                !seen.insert(rest).second)
                return std::nullopt;
            journal.m_tables.emplace_back(word == "replace", rest);
        } else if (line == "ready" && !journal.m_ready) {
            journal.m_ready = true;
        } else if (line == "swap" && journal.m_ready && !journal.m_swap) {
            journal.m_swap = true;
        } else if (line == "commit" && journal.m_swap && !journal.m_commit) {
            journal.m_commit = true;
        } else {
            return std::nullopt;
        }
    }
    return journal;
}

std::string Describe(const fs::path& path, const std::string& why) {
    return path.string() + ": " + why;
}

} // namespace

EImportPhase ImportPhase(const fs::path& folder) {
    bool present = false;
    const auto journal = ReadJournal(folder, present);
    if (!present)
        return EImportPhase::None;
    if (!journal)
        return EImportPhase::Foreign;
    return journal->m_swap ? EImportPhase::Swapping : EImportPhase::Untouched;
}

std::string SettleImport(const fs::path& folder, CFileOpener& opener) {
    bool present = false;
    const auto journal = ReadJournal(folder, present);
    if (!present)
        return {};
    if (!journal)
        return Describe(folder / kImportJournalName, "not a journal this program wrote");
    const fs::path staging = folder / kStagingName;
    // Without its staging folder an import has nothing to put back: either
    // it had not begun, or undoing it had ended but for this journal.
    if (!journal->m_commit && IsRealFolder(staging) &&
        (!Exists(staging / kPrevious) || IsRealFolder(staging / kPrevious))) {
        // Undone last table first; each step looks at what is on disk, so
        // that settling again after an interruption carries on where it was.
        for (auto it = journal->m_tables.rbegin(); it != journal->m_tables.rend(); ++it) {
            const auto& [replaces, name] = *it;
            const fs::path target = folder / name;
            std::string why;
            if (replaces) {
                const fs::path old = staging / kPrevious / name;
                if (Exists(old) && !opener.Rename(old, target, why))
                    return Describe(target, "the old file cannot be put back (" + why + ")");
            } else if (!Exists(staging / name) && Exists(target)) {
                std::error_code error;
                if (!fs::remove(target, error) && error)
                    return Describe(target, "the new file cannot be removed (" + error.message() + ")");
            }
        }
        SyncFolder(folder);
    }
    // A link of that name goes, not what it leads to.
    std::error_code error;
    fs::remove_all(staging, error);
    if (error)
        return Describe(staging, "cannot be removed (" + error.message() + ")");
    if (!fs::remove(folder / kImportJournalName, error) && error)
        return Describe(folder / kImportJournalName, "cannot be removed (" + error.message() + ")");
    SyncFolder(folder);
    return {};
}

std::unique_ptr<CImportTransaction> CImportTransaction::Begin(const fs::path& folder,
                                                              const std::vector<std::string>& names,
                                                              CFileOpener& opener, CReporter& reporter,
                                                              std::chrono::milliseconds wait, std::string& error) {
    auto lock = opener.OpenFolder(folder, EFolderUse::Read, reporter);
    if (error = lock->TakeWriterWaiting(wait); !error.empty()) {
        error = folder.string() + ": " + error;
        return nullptr;
    }
    switch (ImportPhase(folder)) {
    case EImportPhase::None:
        break;
    case EImportPhase::Foreign:
        error = Describe(folder / kImportJournalName, "not a journal this program wrote; remove it to import");
        return nullptr;
    default:
        // An import left behind is settled first, with the folder to itself.
        if (error = lock->ShutReadersOut(wait); error.empty()) {
            error = SettleImport(folder, opener);
            lock->LetReadersIn();
        } else {
            error = folder.string() + ": " + error;
        }
        if (!error.empty())
            return nullptr;
    }

    // Every target is checked before anything is moved.
    std::string journal = std::string(kHeader) + "\n";
    std::string tables;
    for (const auto& name : names) {
        if (std::find(kTableNames.begin(), kTableNames.end(), name) == kTableNames.end()) {
            error = name + ": not a table file";
            return nullptr;
        }
        struct stat info {};
        const bool replaces = ::lstat((folder / name).c_str(), &info) == 0;
        if (replaces && S_ISDIR(info.st_mode)) {
            error = Describe(folder / name, "cannot be replaced (it is a folder)");
            return nullptr;
        }
        tables += (replaces ? "replace " : "create ") + name + "\n";
    }

    std::unique_ptr<CImportTransaction> transaction(new CImportTransaction(lock, opener, wait));
    transaction->m_folder = folder;
    transaction->m_staging = folder / kStagingName;
    // A staging folder without a journal was left by a kill before the
    // journal was written: nothing of it was used.
    std::error_code stale;
    fs::remove_all(transaction->m_staging, stale);
    if (::mkdir(transaction->m_staging.c_str(), 0700) != 0) {
        error = folder.string() + ": cannot write here (" + std::strerror(errno) + ")";
        transaction->m_settled = true;
        return nullptr;
    }
    journal += "staging " + std::string(kStagingName) + "\n" + tables + "ready\n";

    std::error_code ignored;
    const auto path = folder / kImportJournalName;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::mkdir((transaction->m_staging / kPrevious).c_str(), 0755) == 0 &&
                         WriteAll(fd, journal);
    const int why = errno;
    if (fd >= 0)
        ::close(fd);
    if (!written) {
        error = Describe(path, std::string("cannot be written (") + std::strerror(why) + ")");
        if (fd < 0) {
            // The journal is someone else's file: only the staging folder is ours.
            fs::remove_all(transaction->m_staging, ignored);
            transaction->m_settled = true;
        }
        return nullptr;
    }
    SyncFolder(transaction->m_staging);
    SyncFolder(folder);
    return transaction;
}

CImportTransaction::~CImportTransaction() {
    if (!m_settled)
        Abandon();
}

std::string CImportTransaction::Abandon() {
    m_settled = true;
    return SettleImport(m_folder, m_opener);
}

std::string CImportTransaction::Commit() {
    bool present = false;
    const auto journal = ReadJournal(m_folder, present);
    if (!journal || !journal->m_ready) {
        Abandon();
        return Describe(m_folder / kImportJournalName, "was changed by another program");
    }
    SyncFolder(m_staging);
    if (auto failure = m_lock->ShutReadersOut(m_wait); !failure.empty()) {
        Abandon();
        return m_folder.string() + ": " + failure;
    }
    std::string failure = AppendLine(m_folder, "swap");
    for (auto it = journal->m_tables.begin(); failure.empty() && it != journal->m_tables.end(); ++it) {
        const auto& [replaces, name] = *it;
        std::string why;
        if (replaces && !m_opener.Rename(m_folder / name, m_staging / kPrevious / name, why))
            failure = Describe(m_folder / name, "cannot be replaced (" + why + ")");
        else if (!m_opener.Rename(m_staging / name, m_folder / name, why))
            failure = Describe(m_folder / name, "cannot be replaced (" + why + ")");
    }
    if (failure.empty()) {
        SyncFolder(m_folder);
        failure = AppendLine(m_folder, "commit");
    }
    // Committed, this finishes the import; otherwise it puts the old files back.
    const std::string settled = Abandon();
    m_lock->LetReadersIn();
    // A committed import whose staging folder could not be removed is done;
    // the next opening of the folder removes what is left.
    if (!failure.empty() && !settled.empty())
        failure += "; the old files could not all be put back (" + settled +
                   "), which is done the next time the folder is opened";
    return failure;
}

} // namespace vantarrows
