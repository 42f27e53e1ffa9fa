#pragma once
// The names headless generation gives its characters: a plain text file,
// one name a line, UTF-8. Blank lines and lines beginning with '#' are
// passed over; blanks around a name are dropped.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vantarrows::gen {

struct CNameList {
    // Latin-1, as the character keeps its texts.
    std::vector<std::string> names;
    // One line for each name that was left out, and why.
    std::vector<std::string> warnings;
};

// None when the file cannot be read.
std::optional<CNameList> ReadNameList(const std::filesystem::path& file);

// Where the name list is looked for when none is given, in this order: the
// data folder, the starter data installed beside the program, the starter
// data of the build.
std::vector<std::filesystem::path> NameListPlaces(const std::filesystem::path& dataDir);

} // namespace vantarrows::gen
