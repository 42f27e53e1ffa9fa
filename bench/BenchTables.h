/*
 * Benchmarks ask one shared cache for a table folder by kind and record count; the first request
 * writes the files into a new temporary directory, and later ones get the same path back. Names
 * come from seeded generators, so two tables written from the same count and seed agree on them:
 * that is how spell lists match their skill.lst records and vocations name areas that exist. Skill
 * records and spell heads are laid out by byte offset, while races and vocations encode
 * themselves. The cache takes no lock.
 */
#pragma once
// Table folders for the benchmarks: made once per run with generated
// records, the same for every run, and removed at its end.

#include "core/CMisc.h"
#include "core/CRecordWriter.h"
#include "core/CReporter.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"

#include <algorithm>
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

// Drops both texts, so that a table's messages do not mix with the benchmark's figures.
class CSilentReporter final : public CReporter {
public:
    void Show(const std::string&, const std::string&) override {}
};

// Names of 8 to 30 letters, the same for every run of one seed.
inline std::vector<std::string> Names(std::size_t count, std::uint32_t seed = 1234) {
    // The draws run in one sequence, so a shorter list is the beginning of a longer one of the
    // same seed. Nothing checks for duplicates.
    std::mt19937 engine(seed);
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

// Writes no terminator and checks no bounds: the caller clears the record first and sees that the
// text fits before the next field.
inline void PutText(std::vector<char>& record, std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
}

// Least significant byte first, whatever the machine: 8444 (0x20FC) becomes FC 20 00 00.
inline void PutInt32(std::vector<char>& record, std::size_t at, std::int32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        record[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// Table folders made once per run and removed at its end.
class CFolders {
public:
    ~CFolders() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor, which would end the program.
        std::error_code ignored;
        for (const auto& [key, folder] : m_folders)
            std::filesystem::remove_all(folder, ignored);
    }

    // A folder whose skill.lst holds count records.
    const std::filesystem::path& Skills(std::size_t count) {
        // The map makes an empty path for a new key, which marks the folder as not yet made.
        // References into a std::map outlast later insertions, so callers may keep the one
        // returned.
        auto& folder = m_folders["skill" + std::to_string(count)];
        if (folder.empty()) {
            folder = MakeFolder();
            std::ofstream out(folder / "skill.lst", std::ios::binary);
            std::vector<char> record(CSkill::kRecordSize);
            const auto names = Names(count);
            for (std::size_t i = 0; i < count; ++i) {
                // The buffer is reused; without this a short name would keep the tail of a longer
                // one before it.
                std::fill(record.begin(), record.end(), '\0');
                PutText(record, 0, names[i]);
                record[40] = 'M';
                PutText(record, 41, "MMCap");
                // Each record stores its own byte offset in the file, which has to fit 32 signed
                // bits.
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
            WriteSpellTables(folder, count);
        }
        return folder;
    }

    // A folder whose four tables hold count records each: skill.lst and
    // Spell.lst as Spells(count) makes them, voc.lst with vocations of every
    // trait and SEC range, each of a race of Misc.lst and with a few of the
    // K/S areas, and Misc.lst with its races.
    const std::filesystem::path& AllTables(std::size_t count) {
        auto& folder = m_folders["all" + std::to_string(count)];
        if (folder.empty()) {
            folder = MakeFolder();
            WriteSpellTables(folder, count);
            // The same count and seed as in WriteSpellTables, so these are the names in skill.lst.
            const auto areas = Names(count);
            // Shortened before either file is written, so that a vocation's race is spelled
            // exactly as in Misc.lst.
            auto races = Names(count, 77);
            for (auto& race : races)
                race.resize(std::min(race.size(), CRaceRecord::kNameSize - 1));
            WriteRaces(folder, races);
            WriteVocations(folder, Names(count, 55), areas, races);
        }
        return folder;
    }

private:
    static void WriteSpellTables(const std::filesystem::path& folder, std::size_t count) {
        const auto names = Names(count);
        std::ofstream skills(folder / "skill.lst", std::ios::binary);
        // A failed open is caught below, since pwrite and ftruncate both fail on a descriptor of
        // -1.
        const int fd = ::open((folder / "Spell.lst").c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        // The head is the 40 bytes of the name field and the 4 of the position.
        std::vector<char> skill(CSkill::kRecordSize), head(44);
        for (std::size_t i = 0; i < count; ++i) {
            std::fill(skill.begin(), skill.end(), '\0');
            PutText(skill, 0, names[i]);
            // Left zero in Skills; here it flags the area as having a spell list.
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
        // The last write ends 44 bytes into its record; this extends the file to a whole number of
        // records.
        if (::ftruncate(fd, static_cast<off_t>(count * CSpell::kRecordSize)) != 0)
            std::abort();
        ::close(fd);
    }

    // Races whose thirteen age brackets run ten years each from age 0.
    static void WriteRaces(const std::filesystem::path& folder, const std::vector<std::string>& names) {
        std::ofstream out(folder / "Misc.lst", std::ios::binary);
        // The literal holds three zero bytes with its terminator, the most that kHeaderSize may
        // ask for.
        out.write("\0\0", CMisc::kHeaderSize);
        std::vector<std::uint8_t> bytes(CRaceRecord::kRecordSize);
        CRaceRecord race;
        // Even entries start a bracket and odd ones end it: 0, 9, 10, 19, 20, 29 and so on.
        for (std::size_t k = 0; k < CRaceRecord::kAgeCount; ++k)
            race.m_ages[k] = static_cast<std::int16_t>(10 * (k / 2) + 9 * (k % 2));
        for (std::size_t i = 0; i < names.size(); ++i) {
            race.m_name = names[i];
            // Offsets here count the header, so the first race does not stand at 0.
            race.m_position = static_cast<std::int32_t>(CMisc::kHeaderSize + i * CRaceRecord::kRecordSize);
            CRecordWriter writer(bytes);
            race.EncodeRecord(writer);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }

    static void WriteVocations(const std::filesystem::path& folder, const std::vector<std::string>& names,
                               const std::vector<std::string>& areas, const std::vector<std::string>& races) {
        std::ofstream out(folder / "voc.lst", std::ios::binary);
        std::vector<std::uint8_t> bytes(CVocRecord::kRecordSize);
        for (std::size_t i = 0; i < names.size(); ++i) {
            CVocRecord voc;
            voc.m_name = names[i];
            voc.m_trait = "MPS"[i % 3];
            // The minimum cycles through 1 to 9, and the maximum runs from it up to 9. For i = 20
            // the minimum is 3 and the maximum 3 + 2 % 7 = 5; at a minimum of 9 the divisor is 1,
            // never zero.
            const std::size_t secMin = 1 + i % 9;
            voc.m_secMin = static_cast<std::int16_t>(secMin);
            voc.m_secMax = static_cast<std::int16_t>(secMin + (i / 9) % (10 - secMin));
            voc.m_secStart = voc.m_secMin;
            voc.m_race = races[i % races.size()];
            for (std::size_t k = 0; k < 4; ++k) {
                // Four areas in a row, wrapping at the end of the list: vocation 2 takes areas 14
                // to 17 when there are that many.
                voc.m_ksNames[k] = areas[(7 * i + k) % areas.size()];
                voc.m_ksSteep[k] = 5;
            }
            voc.m_position = static_cast<std::int32_t>(i * CVocRecord::kRecordSize);
            CRecordWriter writer(bytes);
            voc.EncodeRecord(writer);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
    }

    static std::filesystem::path MakeFolder() {
        // mkdtemp writes the name it chose over the X's, so it needs a string it can change, and
        // that string is then the folder's path.
        std::string pattern = (std::filesystem::temp_directory_path() / "vantarrows-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }

    // Keyed by kind and count, such as "spell100000".
    std::map<std::string, std::filesystem::path> m_folders;
};

// Made at the first call and destroyed at normal exit, which removes the folders; std::abort skips
// that and leaves them behind.
inline CFolders& Folders() {
    static CFolders folders;
    return folders;
}

} // namespace vantarrows::bench
