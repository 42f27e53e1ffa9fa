#include "core/CFileOpener.h"

#include "core/CDiskFile.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace vantarrows {

namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::optional<std::filesystem::path> CFileOpener::Locate(const std::filesystem::path& folder,
                                                          std::string_view name) {
    std::error_code error;
    const auto exact = folder / std::string(name);
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error)))
        return exact;
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto candidate = it->path().filename().string();
        if (SameNameIgnoringCase(candidate, name))
            matches.push_back(candidate);
    }
    if (matches.empty())
        return std::nullopt;
    std::sort(matches.begin(), matches.end());
    return folder / matches.front();
}

std::unique_ptr<CTableFile> CFileOpener::OpenExisting(const std::filesystem::path& path, bool writable) {
    return CDiskFile::OpenExisting(path, writable);
}

std::unique_ptr<CTableFile> CFileOpener::CreateNew(const std::filesystem::path& path) {
    return CDiskFile::CreateNew(path);
}

CFileOpener& CFileOpener::Disk() {
    static CFileOpener disk;
    return disk;
}

} // namespace vantarrows
