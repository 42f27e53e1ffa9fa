#pragma once
// How the tables find, open and create their files. The disk opener is the
// one the program uses; tests and fuzzers put files of their own in its place.
//
// Table files are found by their exact name first. Files copied from systems
// whose file names ignore letter case may carry any case (SKILL.LST), so when
// the exact name is missing, a case-insensitive match in the folder is taken;
// a new file always gets the exact name.

#include "core/CTableFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace vantarrows {

class CFileOpener {
public:
    virtual ~CFileOpener() = default;

    // The file of that name in folder: the exact name, else the first
    // case-insensitive match in name order; empty when there is none.
    virtual std::optional<std::filesystem::path> Locate(const std::filesystem::path& folder,
                                                         std::string_view name);
    // An existing file, never truncated; null when it cannot be opened.
    virtual std::unique_ptr<CTableFile> OpenExisting(const std::filesystem::path& path, bool writable);
    // A new, empty file for reading and writing; null when it cannot be made
    // or the name is taken already, so an existing file is never emptied.
    virtual std::unique_ptr<CTableFile> CreateNew(const std::filesystem::path& path);

    // The opener over the real file system.
    static CFileOpener& Disk();
};

// Compares two file names letter by letter without regard to ASCII case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace vantarrows
