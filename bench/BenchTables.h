#pragma once
// Table folders for the benchmarks: made once per run with generated
// records, the same for every run, and removed at its end.

#include "core/CReporter.h"
#include "core/CSkill.h"
#include "core/CSpell.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace vantarrows::bench {

class CSilentReporter final : public CReporter {
public:
    void Show(const std::string&, const std::string&) override {}
};

// Names of 8 to 30 letters, the same for every run.
inline std::vector<std::string> Names(std::size_t count) {
    std::mt19937 engine(1234);
    std::uniform_int_distribution<int> length(8, 30), letter(0, 25);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name(static_cast<std::size_t>(length(engine)), 'a');
        for (auto& c : name)
            c = static_cast<char>('a' + letter(engine));
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        names.push_back(std::move(name));
    }
    return names;
}

inline void PutText(std::vector<char>& record, std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
}

inline void PutInt32(std::vector<char>& record, std::size_t at, std::int32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        record[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Table folders made once per run and removed at its end.
class CFolders {
public:
    ~CFolders() {
        std::error_code ignored;
        for (const auto& [key, folder] : m_folders)
            std::filesystem::remove_all(folder, ignored);
    }

    // A folder whose skill.lst holds count records.
    const std::filesystem::path& Skills(std::size_t count) {
        auto& folder = m_folders["skill" + std::to_string(count)];
        if (folder.empty()) {
            folder = MakeFolder();
            std::ofstream out(folder / "skill.lst", std::ios::binary);
            std::vector<char> record(CSkill::kRecordSize);
            const auto names = Names(count);
            for (std::size_t i = 0; i < count; ++i) {
                std::fill(record.begin(), record.end(), '\0');
                PutText(record, 0, names[i]);
                record[40] = 'M';
                PutText(record, 41, "MMCap");
                PutInt32(record, 71, static_cast<std::int32_t>(i * CSkill::kRecordSize));
                PutText(record, 75, "Sub-area one");
                out.write(record.data(), static_cast<std::streamsize>(record.size()));
            }
        }
        return folder;
    }

    // A folder whose Spell.lst holds count spell lists (and whose skill.lst
    // flags every one of them, so that reconciliation keeps them all). The
    // spell names are left as holes in the file.
    const std::filesystem::path& Spells(std::size_t count) {
        auto& folder = m_folders["spell" + std::to_string(count)];
        if (folder.empty()) {
            folder = MakeFolder();
            const auto names = Names(count);
            std::ofstream skills(folder / "skill.lst", std::ios::binary);
            const int fd = ::open((folder / "Spell.lst").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            std::vector<char> skill(CSkill::kRecordSize), head(44);
            for (std::size_t i = 0; i < count; ++i) {
                std::fill(skill.begin(), skill.end(), '\0');
                PutText(skill, 0, names[i]);
                skill[55] = 1;
                PutInt32(skill, 71, static_cast<std::int32_t>(i * CSkill::kRecordSize));
                skills.write(skill.data(), static_cast<std::streamsize>(skill.size()));
                std::fill(head.begin(), head.end(), '\0');
                PutText(head, 0, names[i]);
                const auto at = static_cast<std::int32_t>(i * CSpell::kRecordSize);
                PutInt32(head, 40, at);
                if (::pwrite(fd, head.data(), head.size(), at) != static_cast<ssize_t>(head.size()))
                    std::abort();
            }
            if (::ftruncate(fd, static_cast<off_t>(count * CSpell::kRecordSize)) != 0)
                std::abort();
            ::close(fd);
        }
        return folder;
    }

private:
    static std::filesystem::path MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantarrows-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }

    std::map<std::string, std::filesystem::path> m_folders;
};

inline CFolders& Folders() {
    static CFolders folders;
    return folders;
}

} // namespace vantarrows::bench
