// The memory of the program with the spell list editor open on a Spell.lst
// of 100,000 spell lists (every one flagged in skill.lst, so that all are
// kept), beside a program that shows a bare dialog. Each runs as a process
// of its own on the offscreen platform, so that its peak resident size is
// its own; the peak of each is the least of a few runs.

#include "BenchTables.h"
#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "editors/CSpellListDlg.h"
#include "rules/CPerson.h"
#include "screens/CGenerationContext.h"
#include "screens/CScriptedPrompter.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace vantarrows;

namespace {

constexpr std::size_t kSpellLists = 100000;
constexpr double kMostMB = 48.0;
constexpr int kRuns = 3;

int ShowBareDialog(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.show();
    QApplication::processEvents();
    return 0;
}

int ShowSpellEditor(int argc, char** argv, const std::filesystem::path& folder) {
    QApplication app(argc, argv);
    CScriptedPrompter prompter;
    CGeneratorDice dice{1};
    CPerson person{dice};
    CSkill skills(prompter, folder);
    CVoc vocations(prompter, folder);
    CSpell spells(prompter, folder);
    CMisc races(prompter, folder);
    CGenerationContext context{person, skills, vocations, spells, races, prompter};
    CSpellListDlg dialog(context);
    dialog.show();
    QApplication::processEvents();
    return spells.Size() == kSpellLists ? 0 : 2;
}

// The peak resident size of the program run with the arguments, in bytes;
// a negative value when it failed.
double PeakResidentBytes(const char* self, const char* mode, const std::string& folder) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const char* args[] = {self, mode, folder.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self, nullptr, nullptr, const_cast<char**>(args), environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(usage.ru_maxrss) * 1024.0; // kibibytes
}

double LeastPeak(const char* self, const char* mode, const std::string& folder) {
    double least = -1;
    for (int run = 0; run < kRuns; ++run) {
        const double peak = PeakResidentBytes(self, mode, folder);
        if (peak < 0)
            return -1;
        least = least < 0 ? peak : std::min(least, peak);
    }
    return least;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare-dialog") == 0)
        return ShowBareDialog(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--spell-editor") == 0)
        return ShowSpellEditor(argc, argv, argv[2]);
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return 1;
    }
    const std::string folder = bench::Folders().Spells(kSpellLists).string();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const double bare = LeastPeak(self.c_str(), "--bare-dialog", folder);
    const double editor = LeastPeak(self.c_str(), "--spell-editor", folder);
    if (bare < 0 || editor < 0) {
        std::fprintf(stderr, "a measured program failed\n");
        return 1;
    }
    std::printf("%-58s %10s %10s %10s %6s\n", "goal (peak resident size)", "measured", "bare", "added", "most");
    std::printf("%-58s %7.1f MB %7.1f MB %7.1f MB %6.1f %s\n", "spell editor open on 100,000 spell lists",
                editor / 1e6, bare / 1e6, (editor - bare) / 1e6, kMostMB, editor / 1e6 <= kMostMB ? "met" : "NOT MET");
    std::fflush(stdout);
    return 0;
}
