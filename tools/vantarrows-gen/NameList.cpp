/*
 * Turns a name list into Latin-1 names and tells where such a list may lie. ReadNameList reads the
 * file within a size limit, then hands the whole text to ParseNameList, which goes on past a bad
 * line and records a warning for it. A file that cannot be read gives no list at all, while a bad
 * line costs only that line. NameListPlaces only builds candidate paths and does not check that
 * they exist.
 */
#include "NameList.h"

#include "Latin1Text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vantarrows::gen {

namespace {

std::string_view Trimmed(std::string_view line) {
    const char* blanks = " \t\r\n\f\v";
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = line.find_last_not_of(blanks);
    // Both positions are inclusive, hence the + 1: for " Bo " first is 1 and last is 2, so two
    // characters are taken.
    return line.substr(first, last - first + 1);
}

// A UTF-8 character takes up to four bytes; blanks around a name are not counted.
constexpr std::size_t kLongestLine = 4 * kLongestName + 64;

} // namespace

CNameList ParseNameList(std::string_view text) {
    CNameList list;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // With no newline left, end is npos: the line is all the rest, and the emptied text ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const auto tooLong = [&] {
            list.warnings.push_back("line " + std::to_string(number) + " was left out: it is longer than " +
                                    std::to_string(kLongestName) + " characters");
        };
        // Counted in bytes and before trimming, 4 * 255 + 64 = 1084, so an overlong line is
        // dropped without being converted.
        if (line.size() > kLongestLine) {
            tooLong();
            continue;
        }
        std::string_view name = Trimmed(line);
        // A byte order mark some editors put before the first line.
        if (number == 1 && name.substr(0, 3) == "\xEF\xBB\xBF")
            name = Trimmed(name.substr(3));
        if (name.empty() || name[0] == '#')
            continue;
        auto latin1 = data::Latin1FromUtf8(std::string(name));
        if (!latin1) {
            list.warnings.push_back("line " + std::to_string(number) +
                                    " was left out: it is not UTF-8 text of Latin-1 characters");
            continue;
        }
        // Latin-1 has one byte a character, so this is the exact limit: 300 ASCII letters pass the
        // byte check above but stop here.
        if (latin1->size() > kLongestName) {
            tooLong();
            continue;
        }
        list.names.push_back(std::move(*latin1));
    }
    return list;
}

std::optional<CNameList> ReadNameList(const std::filesystem::path& file, std::string* why) {
    std::string reason;
    const auto fail = [&](std::string text) -> std::optional<CNameList> {
        if (why)
            *why = std::move(text);
        return std::nullopt;
    };
    // Opened without waiting, so that a FIFO never holds the program up, and
    // read only when it is a regular file: a device could give bytes forever.
    int fd = -1;
    do
        fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(std::strerror(errno));
    // Zeroed, so that when fstat fails the S_ISDIR test below still reads a defined mode and the
    // reason is "it is not a regular file".
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
    }
    const std::string tooLarge = "it is larger than " + std::to_string(kLargestNameList / (1024 * 1024)) +
                                 " MiB, more than any name list needs";
    if (static_cast<std::uint64_t>(info.st_size) > kLargestNameList) {
        ::close(fd);
        return fail(tooLarge);
    }
    // One byte more than allowed is asked for, so that a file that grew
    // since it was looked at is still refused.
    std::string text(kLargestNameList + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const auto n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Kept before close, which may change errno.
            const int error = errno;
            ::close(fd);
            return fail(std::strerror(error));
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kLargestNameList)
        return fail(tooLarge);
    text.resize(got);
    return ParseNameList(text);
}

std::vector<std::filesystem::path> NameListPlaces(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> places{dataDir / "names.txt"};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // For a program at /opt/x/bin/gen the two parent_path calls give /opt/x; when the link cannot
    // be read, this place is left out.
    if (!error && program.has_parent_path())
        places.push_back(program.parent_path().parent_path() / VANTARROWS_GEN_INSTALLED_NAMES);
    places.emplace_back(VANTARROWS_GEN_BUILD_NAMES);
    return places;
}

} // namespace vantarrows::gen
