// How the tables scale. Loading skill.lst is set beside reading the same
// file from start to end, which is the least any load can cost; lookups
// must not walk the index; and an open table must hold only its index, so
// that the memory of an open Spell.lst grows with its names, not with its
// 8444-byte records.

#include "core/CSkill.h"
#include "core/CSpell.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vantarrows;

namespace {

class CSilentReporter final : public CReporter {
public:
    void Show(const std::string&, const std::string&) override {}
};

// Names of 8 to 30 letters, the same for every run.
std::vector<std::string> Names(std::size_t count) {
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

void PutText(std::vector<char>& record, std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
}

void PutInt32(std::vector<char>& record, std::size_t at, std::int32_t value) {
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

CFolders& Folders() {
    static CFolders folders;
    return folders;
}

// Bytes handed out by the heap and not yet given back.
std::size_t HeapBytesInUse() {
    return mallinfo2().uordblks;
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void BM_LoadSkillTable(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto& folder = Folders().Skills(count);
    CSilentReporter reporter;
    for (auto _ : state) {
        auto skills = std::make_unique<CSkill>(reporter, folder);
        skills->Open();
        state.PauseTiming(); // freeing the index is not part of the load
        if (skills->m_index.size() != count)
            state.SkipWithError("the table did not load every record");
        skills.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(count * CSkill::kRecordSize));
}
BENCHMARK(BM_LoadSkillTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Reading the same file from start to end in the chunks the loader uses.
void BM_ReadSkillFileSequentially(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto path = Folders().Skills(count) / "skill.lst";
    std::vector<char> chunk((256 * 1024 / CSkill::kRecordSize) * CSkill::kRecordSize);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        std::size_t total = 0;
        for (ssize_t got; (got = ::read(fd, chunk.data(), chunk.size())) > 0;)
            total += static_cast<std::size_t>(got);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(count * CSkill::kRecordSize));
}
BENCHMARK(BM_ReadSkillFileSequentially)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// SelectByName finds the entry and reads its record.
void BM_SelectByName(benchmark::State& state) {
    constexpr std::size_t count = 100000;
    const auto& folder = Folders().Skills(count);
    const auto names = Names(count);
    CSilentReporter reporter;
    CSkill skills(reporter, folder);
    skills.Open();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(skills.SelectByName(names[i]));
        i = (i + 7919) % count;
    }
}
BENCHMARK(BM_SelectByName);

// Only the lookup in the index.
void BM_FindEntry(benchmark::State& state) {
    constexpr std::size_t count = 100000;
    const auto& folder = Folders().Skills(count);
    const auto names = Names(count);
    CSilentReporter reporter;
    CSkill skills(reporter, folder);
    skills.Open();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(skills.FindEntry(names[i]));
        i = (i + 7919) % count;
    }
}
BENCHMARK(BM_FindEntry);

// The memory an open Spell.lst of 100,000 spell lists holds, in all and per
// index entry, beside the bytes of its file. Heap bytes in use are the
// measure; resident growth is shown too, though memory freed by an earlier
// benchmark can hide it (run --benchmark_filter=Memory alone for it).
void BM_SpellTableMemory(benchmark::State& state) {
    constexpr std::size_t count = 100000;
    const auto& folder = Folders().Spells(count);
    CSilentReporter reporter;
    std::size_t heap = 0, resident = 0, entries = 0;
    for (auto _ : state) {
        const auto heapBefore = HeapBytesInUse();
        const auto residentBefore = ResidentBytes();
        {
            CSpell spells(reporter, folder);
            spells.Open();
            entries = spells.m_index.size();
            heap = HeapBytesInUse() - heapBefore;
            resident = ResidentBytes() - residentBefore;
        }
    }
    if (entries != count)
        state.SkipWithError("the table did not index every spell list");
    state.counters["file_MB"] = static_cast<double>(count * CSpell::kRecordSize) / 1e6;
    state.counters["heap_MB"] = static_cast<double>(heap) / 1e6;
    state.counters["heap_bytes_per_entry"] = static_cast<double>(heap) / static_cast<double>(count);
    state.counters["resident_growth_MB"] = static_cast<double>(resident) / 1e6;
}
BENCHMARK(BM_SpellTableMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
