// How the tables scale. Loading skill.lst is set beside reading the same
// file from start to end, which is the least any load can cost; lookups
// must not walk the index; and an open table must hold only its index, so
// that the memory of an open Spell.lst grows with its names, not with its
// 8444-byte records.

#include "BenchGoals.h"
#include "BenchTables.h"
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
using namespace vantarrows::bench;

namespace {

// Bytes handed out by the heap and not yet given back.
std::size_t HeapBytesInUse() {
    const auto info = mallinfo2();
    // Large blocks are mapped apart from the heap proper.
    return info.uordblks + info.hblkhd;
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
BENCHMARK(BM_LoadSkillTable)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_ReadSkillFileSequentially)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Opening Spell.lst: its load and the reconciliation with skill.lst, which
// flags every spell list, so that all are kept.
void BM_OpenSpellTable(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto& folder = Folders().Spells(count);
    CSilentReporter reporter;
    for (auto _ : state) {
        auto spells = std::make_unique<CSpell>(reporter, folder);
        spells->Open();
        state.PauseTiming();
        if (spells->m_index.size() != count)
            state.SkipWithError("the table did not index every spell list");
        spells.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSpellTable)->Arg(100000)->Unit(benchmark::kMillisecond);

// What that open cannot do without: skill.lst from start to end, and the
// name and position at the head of every record of Spell.lst.
void BM_ReadWhatTheSpellIndexNeeds(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto& folder = Folders().Spells(count);
    std::vector<char> chunk((256 * 1024 / CSkill::kRecordSize) * CSkill::kRecordSize);
    std::vector<char> head(44);
    for (auto _ : state) {
        std::size_t total = 0;
        const int skills = ::open((folder / "skill.lst").c_str(), O_RDONLY);
        for (ssize_t got; (got = ::read(skills, chunk.data(), chunk.size())) > 0;)
            total += static_cast<std::size_t>(got);
        ::close(skills);
        const int spells = ::open((folder / "Spell.lst").c_str(), O_RDONLY);
        for (std::size_t i = 0; i < count; ++i)
            total += static_cast<std::size_t>(
                ::pread(spells, head.data(), head.size(), static_cast<off_t>(i * CSpell::kRecordSize)));
        ::close(spells);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadWhatTheSpellIndexNeeds)->Arg(100000)->Unit(benchmark::kMillisecond);

// Looks up the names of a table of 100,000 K/S areas, every 7919th in turn.
template <typename Lookup>
void LookUpNames(benchmark::State& state, Lookup lookup) {
    constexpr std::size_t count = 100000;
    const auto names = Names(count);
    CSilentReporter reporter;
    CSkill skills(reporter, Folders().Skills(count));
    skills.Open();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(skills, names[i]));
        i = (i + 7919) % count;
    }
}

// SelectByName finds the entry and reads its record.
void BM_SelectByName(benchmark::State& state) {
    LookUpNames(state, [](CSkill& skills, const std::string& name) { return skills.SelectByName(name); });
}
BENCHMARK(BM_SelectByName);

// Only the lookup in the index.
void BM_FindEntry(benchmark::State& state) {
    LookUpNames(state, [](CSkill& skills, const std::string& name) { return skills.FindEntry(name); });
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

int main(int argc, char** argv) {
    using vantarrows::bench::CGoal;
    return vantarrows::bench::RunWithGoals(
        argc, argv,
        {CGoal{"skill.lst of 100,000: load / sequential read", "BM_LoadSkillTable/100000",
               "BM_ReadSkillFileSequentially/100000", 1.5},
         CGoal{"skill.lst of 1,000,000: load / sequential read", "BM_LoadSkillTable/1000000",
               "BM_ReadSkillFileSequentially/1000000", 1.5},
         CGoal{"Spell.lst of 100,000: open / reading what its index needs", "BM_OpenSpellTable/100000",
               "BM_ReadWhatTheSpellIndexNeeds/100000", 1.5}});
}
