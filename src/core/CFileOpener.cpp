/*
 * Finds, opens, creates, renames and removes table files through direct system calls, with
 * CDiskFile doing the opening and CFolderLock the locking. Failures come back as empty results,
 * false or a reason text rather than as messages to the user. The class itself holds no state, so
 * one shared instance serves the whole process.
 */
#include "core/CFileOpener.h"

#include "core/CDiskFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <system_error>
#include <vector>

namespace vantarrows {

namespace {

// Works on ASCII only, so the locale cannot change which names match; bytes of UTF-8 letters pass
// through unchanged.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string WhatIsNotRegular(unsigned mode) {
    const auto kind = static_cast<mode_t>(mode);
    if (S_ISREG(kind))
        return {};
    // Can only be true for a mode from lstat or the like, since stat follows the link and reports
    // its target.
    if (S_ISLNK(kind))
        return "it is a symbolic link";
    if (S_ISDIR(kind))
        return "it is a folder";
    if (S_ISFIFO(kind))
        return "it is a FIFO";
    if (S_ISCHR(kind) || S_ISBLK(kind))
        return "it is a device";
    if (S_ISSOCK(kind))
        return "it is a socket";
    return "it is not a regular file";
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    // The size check must come first: std::equal gets no end for b and would read past a shorter
    // one.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::optional<std::filesystem::path> CFileOpener::Locate(const std::filesystem::path& folder,
                                                          std::string_view name) {
    std::error_code error;
    const auto exact = folder / std::string(name);
    // symlink_status does not follow links, so even a dangling link under the exact name counts as
    // present and is returned, instead of a file with other letter case.
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error)))
        return exact;
    std::vector<std::string> matches;
    // An unreadable or missing folder sets error and ends the loop, which then gives no match.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto candidate = it->path().filename().string();
        if (SameNameIgnoringCase(candidate, name))
            matches.push_back(candidate);
    }
    if (matches.empty())
        return std::nullopt;
    // Directory order is unspecified; sorting makes the choice repeatable. With SKILL.LST and
    // Skill.lst both there, SKILL.LST wins, as 'K' sorts before 'k'.
    std::sort(matches.begin(), matches.end());
    return folder / matches.front();
}

std::unique_ptr<CTableFile> CFileOpener::OpenExisting(const std::filesystem::path& path, bool writable,
                                                      std::string* why) {
    return CDiskFile::OpenExisting(path, writable, why);
}

std::unique_ptr<CTableFile> CFileOpener::CreateNew(const std::filesystem::path& path) {
    return CDiskFile::CreateNew(path);
}

bool CFileOpener::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                                  std::string& why) {
    int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // Other errors, such as EEXIST for a taken name, skip the fallback and are reported below.
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: a hard link is made
        // only where no name is, and then the old name is dropped.
        result = ::link(from.c_str(), to.c_str());
        if (result == 0)
            ::unlink(from.c_str());
    }
    if (result != 0) {
        why = std::strerror(errno);
        return false;
    }
    // A bare file name has no parent path, so the current folder is synced.
    const auto parent = to.has_parent_path() ? to.parent_path() : std::filesystem::path(".");
    const int folder = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool CFileOpener::Remove(const std::filesystem::path& path) {
    // A file already missing counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::shared_ptr<CFolderLock> CFileOpener::OpenFolder(const std::filesystem::path& folder, EFolderUse use,
                                                     CReporter& reporter) {
    // Passing *this lets an interrupted import be settled through this same opener, overrides
    // included.
    return CFolderLock::Take(folder, use, reporter, *this);
}

bool CFileOpener::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    why = std::strerror(errno);
    return false;
}

CFileOpener& CFileOpener::Disk() {
    static CFileOpener disk;
    return disk;
}

} // namespace vantarrows
