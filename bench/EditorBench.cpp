// The editors on a large table: opening the K/S editor, saving a record
// under a new name and deleting one, each through the dialog on the
// offscreen platform with the events it hands on processed. A save and a
// delete write one record and sync it; the sync alone is measured beside
// them, so that what the editor adds to it shows.

#include "BenchTables.h"
#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "editors/CKSAreaDlg.h"
#include "editors/CVocationDlg.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"
#include "screens/CScriptedPrompter.h"
#include "ui/ControlIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vantarrows;

namespace {

constexpr std::size_t kRecords = 100000;

const std::filesystem::path& Folder() {
    return bench::Folders().Skills(kRecords);
}

// The tables of one program over the folder, none loaded yet; every
// question is answered yes.
struct CRun {
    explicit CRun(const std::filesystem::path& folder)
        : skills(prompter, folder), vocations(prompter, folder), spells(prompter, folder),
          races(prompter, folder) {}

    CScriptedPrompter prompter;
    CGeneratorDice dice{1};
    CPerson person{dice};
    CSkill skills;
    CVoc vocations;
    CSpell spells;
    CMisc races;
    CGenerationContext context{person, skills, vocations, spells, races, prompter};
};

template <typename T>
T* Control(const QWidget* dialog, int id) {
    T* control = FindControlAs<T>(dialog, id);
    if (!control)
        std::abort();
    return control;
}

// The dialog made and shown, its first layout done, as the main menu opens it.
void BM_KSEditorOpen(benchmark::State& state) {
    const auto& folder = Folder();
    for (auto _ : state) {
        CRun run(folder);
        auto dialog = std::make_unique<CKSAreaDlg>(run.context);
        dialog->show();
        QApplication::processEvents();
        state.PauseTiming(); // closing is not part of opening
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KSEditorOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The vocation editor lists every K/S area for its slots.
void BM_VocationEditorOpen(benchmark::State& state) {
    const auto& folder = Folder();
    for (auto _ : state) {
        CRun run(folder);
        auto dialog = std::make_unique<CVocationDlg>(run.context);
        dialog->show();
        QApplication::processEvents();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VocationEditorOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each save gives the shown record a name of its own, so that its row moves
// in the cross-study list.
void BM_KSEditorSaveRenamed(benchmark::State& state) {
    CRun run(Folder());
    CKSAreaDlg dialog(run.context);
    dialog.show();
    QApplication::processEvents();
    auto* name = Control<QLineEdit>(&dialog, CKSAreaDlg::kNameEdit);
    auto* save = Control<QPushButton>(&dialog, CKSAreaDlg::kSave);
    const auto names = bench::Names(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        name->setText(QString::fromLatin1(names[i % names.size()] + std::to_string(i)));
        save->click();
        QApplication::processEvents();
        ++i;
    }
}
BENCHMARK(BM_KSEditorSaveRenamed)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each delete removes the shown record, and the editor shows the next one.
void BM_KSEditorDelete(benchmark::State& state) {
    CRun run(Folder());
    CKSAreaDlg dialog(run.context);
    dialog.show();
    QApplication::processEvents();
    auto* remove = Control<QPushButton>(&dialog, CKSAreaDlg::kDelete);
    for (auto _ : state) {
        remove->click();
        QApplication::processEvents();
    }
}
// Fewer deletes than records: each run of the benchmark empties no table.
BENCHMARK(BM_KSEditorDelete)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2000);

// The least a save can cost: one record written in place and synced.
void BM_WriteOneRecordAndSync(benchmark::State& state) {
    const auto path = Folder() / "sync.bin";
    const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0644);
    std::vector<char> record(CSkill::kRecordSize, 'x');
    std::size_t at = 0;
    for (auto _ : state) {
        if (::pwrite(fd, record.data(), record.size(), static_cast<off_t>(at * record.size())) < 0 || ::fsync(fd) != 0)
            state.SkipWithError("the write failed");
        at = (at + 1) % 1024;
    }
    ::close(fd);
}
BENCHMARK(BM_WriteOneRecordAndSync)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
