// Whole characters per second: the generation chain played by the automatic
// chooser over the starter data, each character's sheet text written to
// memory, as vantarrows-gen makes them but for the file.

#include "BenchGoals.h"
#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CAttributesModel.h"
#include "screens/CAutoChooser.h"
#include "screens/CSummaryModel.h"
#include "sheet/WriteSheet.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace {

using namespace vantarrows;

// The starter tables opened read-only, as vantarrows-gen opens them, with a
// person, a chooser and a generation context over them.
struct CGeneration {
    CGeneratorDice dice{7};
    CAutoChooser chooser{dice};
    CSkill skills{chooser.Prompter(), VANTARROWS_STARTER_TABLES};
    CVoc vocations{chooser.Prompter(), VANTARROWS_STARTER_TABLES};
    CSpell spells{chooser.Prompter(), VANTARROWS_STARTER_TABLES};
    CMisc races{chooser.Prompter(), VANTARROWS_STARTER_TABLES};
    CPerson person{dice};
    CGenerationContext context{person, skills, vocations, spells, races, chooser.Prompter()};

    // False, with the benchmark skipped, when the tables are not there.
    bool Open(benchmark::State& state) {
        skills.OpenAs(ETableOpen::ReadOnly);
        vocations.OpenAs(ETableOpen::ReadOnly);
        spells.OpenAs(ETableOpen::ReadOnly);
        races.OpenAs(ETableOpen::ReadOnly);
        if (vocations.m_index.empty()) {
            state.SkipWithError("the starter data tables were not found");
            return false;
        }
        chooser.SetNames({"Aldric Venmoor", "Isolde Harrowgate", "Bram Tolliver"});
        return true;
    }
    // One whole character; what is given its summary writes the sheet.
    void Generate(const std::function<void(CSummaryModel&)>& writeSheet) {
        chooser.SetSheetWriter(writeSheet);
        CAttributesModel attributes(context, chooser);
        benchmark::DoNotOptimize(chooser.Run(attributes));
    }
};

void BM_GenerateCharacter(benchmark::State& state) {
    CGeneration g;
    if (!g.Open(state))
        return;
    std::int64_t sheets = 0;
    std::int64_t bytes = 0;
    const auto writeSheet = [&](CSummaryModel& summary) {
        // Write File with the dialog cancelled stores the summary's texts
        // into the character and writes nothing; the sheet goes to memory.
        summary.OnWriteFile({});
        std::string sheet;
        WriteSheet(g.person, g.skills, g.chooser.Prompter(), sheet);
        bytes += static_cast<std::int64_t>(sheet.size());
        ++sheets;
    };
    for (auto _ : state)
        g.Generate(writeSheet);
    if (sheets != static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("a character ended without its sheet");
    state.SetItemsProcessed(sheets);
    state.SetBytesProcessed(bytes);
    state.counters["characters/s"] =
        benchmark::Counter(static_cast<double>(sheets), benchmark::Counter::kIsRate);
}

// The sheet alone, of one character made once; the share of a character's
// time that the sheet takes.
void BM_WriteSheet(benchmark::State& state) {
    CGeneration g;
    if (!g.Open(state))
        return;
    // Run within the summary, while the character is whole: the chain
    // clears its lists once it has ended.
    bool made = false;
    std::int64_t bytes = 0;
    g.Generate([&](CSummaryModel& summary) {
        summary.OnWriteFile({});
        made = true;
        for (auto _ : state) {
            std::string sheet;
            WriteSheet(g.person, g.skills, g.chooser.Prompter(), sheet);
            bytes += static_cast<std::int64_t>(sheet.size());
            benchmark::DoNotOptimize(sheet.data());
        }
    });
    if (!made)
        state.SkipWithError("the character ended without its sheet");
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_GenerateCharacter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteSheet)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    using vantarrows::bench::CGoal;
    return vantarrows::bench::RunWithGoals(
        argc, argv, {CGoal{"a character with its sheet / 50 us (20,000 a second)", "BM_GenerateCharacter", "", 1.0, 50e-6}});
}
