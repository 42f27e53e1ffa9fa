#include "NameList.h"

#include "Latin1Text.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace vantarrows::gen {

namespace {

std::string Trimmed(const std::string& line) {
    const char* blanks = " \t\r\n\f\v";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    const auto last = line.find_last_not_of(blanks);
    return line.substr(first, last - first + 1);
}

} // namespace

std::optional<CNameList> ReadNameList(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    CNameList list;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string text = Trimmed(line);
        // A byte order mark some editors put before the first line.
        if (number == 1 && text.rfind("\xEF\xBB\xBF", 0) == 0)
            text = Trimmed(text.substr(3));
        if (text.empty() || text[0] == '#')
            continue;
        auto latin1 = data::Latin1FromUtf8(text);
        if (!latin1) {
            list.warnings.push_back("line " + std::to_string(number) +
                                    " was left out: it is not UTF-8 text of Latin-1 characters");
            continue;
        }
        list.names.push_back(std::move(*latin1));
    }
    if (in.bad())
        return std::nullopt;
    return list;
}

std::vector<std::filesystem::path> NameListPlaces(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> places{dataDir / "names.txt"};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && program.has_parent_path())
        places.push_back(program.parent_path().parent_path() / VANTARROWS_GEN_INSTALLED_NAMES);
    places.emplace_back(VANTARROWS_GEN_BUILD_NAMES);
    return places;
}

} // namespace vantarrows::gen
