#pragma once
// The names headless generation gives its characters: a plain text file,
// one name a line, UTF-8. Blank lines and lines beginning with '#' are
// passed over; blanks around a name are dropped.
//
// The list may come with a data folder from anywhere, so what is read is
// bounded: a file larger than any name list needs is refused, and so is a
// line longer than a name, without reading it whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows::gen {

// The longest name taken, in characters; a sheet's name line and file name
// have room for it.
inline constexpr std::size_t kLongestName = 255;
// The largest name list read: tens of thousands of names.
inline constexpr std::size_t kLargestNameList = 4 * 1024 * 1024;

struct CNameList {
    // Latin-1, as the character keeps its texts.
    std::vector<std::string> names;
    // One line for each name that was left out, and why.
    std::vector<std::string> warnings;
};

// The names of the text of a name list.
CNameList ParseNameList(std::string_view text);

// None when the file cannot be read; why then says what is wrong ("it is
// larger than 4 MiB"), or is empty when the system gave no reason.
std::optional<CNameList> ReadNameList(const std::filesystem::path& file, std::string* why = nullptr);

// Where the name list is looked for when none is given, in this order: the
// data folder, the starter data installed beside the program, the starter
// data of the build.
std::vector<std::filesystem::path> NameListPlaces(const std::filesystem::path& dataDir);

} // namespace vantarrows::gen
