#include "screens/SheetFile.h"

#include "core/CSkill.h"
#include "rules/CPerson.h"
#include "sheet/WriteSheet.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <sstream>
#include <system_error>

namespace vantarrows {

namespace {

namespace fs = std::filesystem;

// A sheet's temporary file is named after it, so that one left by a crash is
// recognised; long names are cut so that the extra characters still fit.
fs::path TemporaryName(const fs::path& target, int attempt) {
    std::string name = target.filename().string().substr(0, 64);
    return target.parent_path() / ("." + name + "." + std::to_string(attempt) + ".tmp");
}

// A temporary file of a sheet that nobody has written to for ten minutes was
// left by a program that ended while writing it (a sheet is written in well
// under a second); it is removed, and its name used again.
bool RemovedAsAbandoned(const fs::path& temporary) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(temporary, error)))
        return false;
    const auto written = fs::last_write_time(temporary, error);
    if (error || fs::file_time_type::clock::now() - written < std::chrono::minutes(10))
        return false;
    return fs::remove(temporary, error);
}

std::string ReasonOf(int error, const char* otherwise) {
    return error != 0 ? std::string(std::strerror(error)) : std::string(otherwise);
}

// Follows a symbolic link, so that the link stays and the file it names is
// replaced. A link that names no file, or leads round in a loop, has no
// file to replace, and the link itself is not replaced either: empty, with why.
fs::path ResolvedTarget(const fs::path& target, std::string& why) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error)))
        return target;
    const fs::path resolved = fs::canonical(target, error);
    if (!error)
        return resolved;
    why = error == std::errc::too_many_symbolic_link_levels ? "it is a symbolic link that leads round in a loop"
          : error == std::errc::no_such_file_or_directory   ? "it is a symbolic link to a file that is not there"
                                                             : error.message();
    return {};
}

} // namespace

std::string WriteFileSafely(const fs::path& chosen, std::string_view bytes, CFileOpener& opener) {
    if (chosen.empty() || !chosen.has_filename())
        return "no file name was given";
    std::string unresolved;
    const fs::path target = ResolvedTarget(chosen, unresolved);
    if (target.empty())
        return unresolved;
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    if (fs::is_directory(existing))
        return "a folder of that name is there";

    fs::path temporary;
    std::unique_ptr<CTableFile> file;
    for (int attempt = 1; attempt <= 100 && !file; ++attempt) {
        temporary = TemporaryName(target, attempt);
        if (fs::exists(fs::symlink_status(temporary, error)) && !RemovedAsAbandoned(temporary))
            continue;
        errno = 0;
        file = opener.CreateNew(temporary);
        if (!file && errno != EEXIST)
            return ReasonOf(errno, "the file cannot be created");
    }
    if (!file)
        return "no temporary file could be made beside it";

    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::string failure;
    if (!file->WriteAt(0, data) || !file->Sync())
        failure = file->ErrorText().empty() ? std::string("the file could not be written") : file->ErrorText();
    file.reset();
    if (failure.empty()) {
        // A sheet that replaces another keeps the access rights the player gave the old one.
        if (fs::is_regular_file(existing))
            fs::permissions(temporary, existing.permissions(), fs::perm_options::replace, error);
        fs::rename(temporary, target, error);
        if (error)
            failure = error.message();
    }
    if (!failure.empty())
        fs::remove(temporary, error);
    return failure;
}

std::string WriteSheetFile(CPerson& person, CSkill& skills, CReporter& reporter, const fs::path& target,
                           CFileOpener& opener) {
    std::ostringstream sheet;
    WriteSheet(person, skills, reporter, sheet);
    if (!sheet)
        return "the sheet could not be composed";
    return WriteFileSafely(target, sheet.view(), opener);
}

std::string CPlainSheetWriter::Bytes(CWriteJob& job, std::string& bytes) const {
    const std::optional<std::string>& sheet = job.Sheet();
    if (!sheet)
        return "the sheet could not be composed";
    bytes = *sheet;
    return {};
}

const CWriterList& PlainSheetOnly() {
    static const CWriterList writers = [] {
        CWriterList list;
        list.Add(std::make_unique<CPlainSheetWriter>());
        return list;
    }();
    return writers;
}

std::string PathForMessage(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    std::string text;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The length of the UTF-8 sequence that begins here and the bits of its first byte.
        std::size_t length = 1;
        unsigned code = lead;
        if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0x80) {
            code = '?';
        }
        bool whole = i + length <= utf8.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = (next & 0xC0u) == 0x80u;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!whole) {
            length = 1;
            code = '?';
        }
        text += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return text;
}

} // namespace vantarrows
