#pragma once
// How the tables find, open and create their files. The disk opener is the
// one the program uses; tests and fuzzers put files of their own in its place.
//
// Table files are found by their exact name first. Files copied from systems
// whose file names ignore letter case may carry any case (SKILL.LST), so when
// the exact name is missing, a case-insensitive match in the folder is taken;
// a new file always gets the exact name.
//
// A data folder comes from anywhere, so only a regular file is ever opened as
// a table: a symbolic link (which could send the writes to any file of the
// player's), a folder, a FIFO (whose reading would never end) or a device is
// refused, with why, so that the message can name the file and the reason.

#include "core/CFolderLock.h"
#include "core/CReporter.h"
#include "core/CTableFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vantarrows {

class CFileOpener {
public:
    virtual ~CFileOpener() = default;

    // The file of that name in folder: the exact name, else the first
    // case-insensitive match in name order; empty when there is none.
    virtual std::optional<std::filesystem::path> Locate(const std::filesystem::path& folder,
                                                         std::string_view name);
    // An existing regular file, never truncated; null when it cannot be
    // opened. When it is refused for being something else (a link, a folder,
    // a FIFO, a device), why gets the reason ("it is a symbolic link"), and
    // stays empty on other failures (errno tells those).
    virtual std::unique_ptr<CTableFile> OpenExisting(const std::filesystem::path& path, bool writable,
                                                     std::string* why = nullptr);
    // A new, empty file for reading and writing; null when it cannot be made
    // or the name is taken already (by anything, a link included), so an
    // existing file is never emptied.
    virtual std::unique_ptr<CTableFile> CreateNew(const std::filesystem::path& path);
    // Gives the file at from the name to, only while no file has that name,
    // and commits the change to the folder; on failure why gets the reason.
    virtual bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                                 std::string& why);
    // Removes the file at path (never a folder, and a link itself rather than
    // what it names); true when nothing of that name is left.
    virtual bool Remove(const std::filesystem::path& path);

    // The lock of this process on the data folder, taken for use; every table
    // takes it before it opens its file (see CFolderLock).
    virtual std::shared_ptr<CFolderLock> OpenFolder(const std::filesystem::path& folder, EFolderUse use,
                                                    CReporter& reporter);
    // Gives the file at from the name to, replacing what has that name; on
    // failure why gets the reason.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why);

    // The opener over the real file system.
    static CFileOpener& Disk();
};

// What a file that is not a regular one is, for a message ("it is a FIFO");
// empty for a regular file. Takes the mode bits of a stat.
std::string WhatIsNotRegular(unsigned mode);

// Compares two file names letter by letter without regard to ASCII case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace vantarrows
