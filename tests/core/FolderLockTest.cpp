#include "CChildProcess.h"
#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CMisc.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

Bytes Race(std::string_view name, std::int32_t position) {
    return CBytes(CMisc::kRecordSize).Text(0, name).Int32(25, position);
}

// Two programs on one folder: this test and a child process it forks.
class FolderLock : public ::testing::Test {
protected:
    void SetUp() override {
        // A live race and a blank slot that the next race added takes.
        WriteFile(m_dir / "Misc.lst", Concat({Bytes{0, 0}, Race("Dwarf", 2), Race("", 83)}));
    }
    std::vector<std::string> Names() const {
        CScriptedPrompter prompter;
        CMisc races(prompter, m_dir.Path());
        races.OpenAs(ETableOpen::ReadOnly);
        std::vector<std::string> names;
        for (const auto& entry : races.m_index)
            names.push_back(entry.m_name + "@" + std::to_string(entry.m_position));
        return names;
    }

    CTempDir m_dir;
};

} // namespace

// The second program that would write gets none of the writes, each refused
// with the holder named; the first program's save stands, in the slot that
// both would have taken.
TEST_F(FolderLock, TwoEditorsCannotBothWriteAndNoAcknowledgedSaveIsLost) {
    CScriptedPrompter childPrompter;
    CMisc childRaces(childPrompter, m_dir.Path());
    CChildProcess child([&] { childRaces.Open(); },
                        [&] {
                            childRaces.m_name = "Gnome";
                            return childRaces.AllocatePosition() && childRaces.Store();
                        });

    CScriptedPrompter prompter;
    CMisc races(prompter, m_dir.Path());
    races.Open();
    const std::string holder = "(process " + std::to_string(child.Pid()) + ")";
    EXPECT_NE(races.WhyFolderReadOnly().find("the data folder is in use by "), std::string::npos);
    EXPECT_NE(races.WhyFolderReadOnly().find(holder), std::string::npos) << races.WhyFolderReadOnly();
    EXPECT_TRUE(prompter.m_messages.empty()) << "the editors tell of it as they open";
    const auto before = ReadFile(m_dir / "Misc.lst");

    const std::string refused = "Cannot write Misc.lst (" + races.WhyFolderReadOnly() + "). ";
    races.m_name = "Elf";
    EXPECT_FALSE(races.AllocatePosition());
    ASSERT_TRUE(races.SelectByName("Dwarf"));
    races.m_name = "Dwarf King";
    EXPECT_FALSE(races.Store());
    races.m_name = "Dwarf";
    EXPECT_FALSE(races.DeleteCurrent());
    EXPECT_FALSE(races.WriteHeader());
    std::vector<std::string> texts;
    for (const auto& message : prompter.m_messages)
        texts.push_back(message.text);
    EXPECT_EQ(texts, (std::vector<std::string>{refused + "The new record cannot be saved.",
                                               refused + "The record was not saved.",
                                               refused + "The record was not deleted.",
                                               refused + "The options were not saved."}));
    EXPECT_EQ(ReadFile(m_dir / "Misc.lst"), before);

    EXPECT_TRUE(child.RunLast()) << "the program that has the folder writes";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Dwarf@2", "Gnome@83"}));
}

// Readers take no part in who writes: a reader opens beside an editor with
// no message, and an editor opens beside a reader with every write allowed.
// A program that was killed leaves no lock behind.
TEST_F(FolderLock, ReadersNeitherWaitNorHinderAndAKilledWriterLeavesNoLock) {
    {
        CChildProcess editor([&] {
            static CScriptedPrompter prompter;
            static CMisc races(prompter, m_dir.Path()); // kept open until the child ends
            races.Open();
        });
        EXPECT_EQ(Names(), (std::vector<std::string>{"Dwarf@2"}));
        editor.Kill();
    }
    CChildProcess reader([&] {
        static CScriptedPrompter prompter;
        static CMisc races(prompter, m_dir.Path());
        races.OpenAs(ETableOpen::ReadOnly);
    });
    CScriptedPrompter prompter;
    CMisc races(prompter, m_dir.Path());
    races.Open();
    EXPECT_EQ(races.WhyFolderReadOnly(), "");
    races.m_name = "Elf";
    EXPECT_TRUE(races.AllocatePosition() && races.Store());
    EXPECT_TRUE(prompter.m_messages.empty());
}

namespace {

// A folder as an interrupted import leaves it, or as a hostile sender makes it.
struct CLeftImport {
    const char* label;
    const char* journal;
    std::vector<std::pair<std::string, Bytes>> files; // relative name, bytes
    bool stagingIsLink;
    Bytes expected;      // Misc.lst after the next opening; empty: no file
    bool journalStays;   // a journal this program cannot follow is left alone
};

const Bytes kOld = Concat({Bytes{0, 0}, Race("Dwarf", 2)});
const Bytes kNew = Concat({Bytes{1, 0}, Race("Elf", 2)});
constexpr const char* kStaging = ".vantarrows-import.staging";

const CLeftImport kLeftImports[] = {
    {"committed: finished",
     "vantarrows import journal 1\nstaging .vantarrows-import.staging\nreplace Misc.lst\nready\nswap\ncommit\n",
     {{"Misc.lst", kNew}, {".vantarrows-import.staging/previous/Misc.lst", kOld}}, false, kNew, false},
    {"swapped, not committed: undone",
     "vantarrows import journal 1\nstaging .vantarrows-import.staging\nreplace Misc.lst\nready\nswap\n",
     {{"Misc.lst", kNew}, {".vantarrows-import.staging/previous/Misc.lst", kOld}}, false, kOld, false},
    {"old file moved aside only: put back",
     "vantarrows import journal 1\nstaging .vantarrows-import.staging\nreplace Misc.lst\nready\nswap\n",
     {{".vantarrows-import.staging/Misc.lst", kNew}, {".vantarrows-import.staging/previous/Misc.lst", kOld}},
     false, kOld, false},
    {"a file the import added: removed",
     "vantarrows import journal 1\nstaging .vantarrows-import.staging\ncreate Misc.lst\nready\nswap\n",
     {{"Misc.lst", kNew}, {".vantarrows-import.staging/previous/x", {}}}, false, {}, false},
    {"journal cut short before ready: nothing moved",
     "vantarrows import journal 1\nstaging .vantarrows-import.staging\nreplace Misc.lst\nrea",
     {{"Misc.lst", kOld}, {".vantarrows-import.staging/Misc.lst", kNew}}, false, kOld, false},
    {"staging folder a link out of the folder: nothing taken from it",
     "vantarrows import journal 1\nstaging .vantarrows-import.staging\nreplace Misc.lst\nready\nswap\n",
     {{"Misc.lst", kNew}}, true, kNew, false},
    {"journal naming a place outside: left alone",
     "vantarrows import journal 1\nstaging ../outside\nreplace Misc.lst\nready\nswap\n",
     {{"Misc.lst", kNew}}, false, kNew, true},
    {"journal naming another file: left alone",
     "vantarrows import journal 1\nstaging .vantarrows-import.staging\nreplace names.txt\nready\nswap\n",
     {{"Misc.lst", kNew}, {".vantarrows-import.staging/previous/names.txt", kOld}}, false, kNew, true},
};

class LeftImport : public ::testing::TestWithParam<CLeftImport> {};

} // namespace

// The first program to open a folder after an import stopped there, even one
// that only reads, leaves it wholly old or wholly new; a journal it cannot
// follow moves nothing, least of all from outside the folder.
TEST_P(LeftImport, TheNextOpeningSettlesTheFolder) {
    const CLeftImport& left = GetParam();
    CTempDir root;
    const auto dir = root / "data";
    const auto outside = root / "outside";
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(outside / "previous");
    WriteFile(outside / "previous" / "Misc.lst", kOld);
    if (left.stagingIsLink)
        std::filesystem::create_directory_symlink(outside, dir / kStaging);
    for (const auto& [name, bytes] : left.files) {
        std::filesystem::create_directories((dir / name).parent_path());
        WriteFile(dir / name, bytes);
    }
    std::ofstream(dir / ".vantarrows-import.journal", std::ios::binary) << left.journal;

    CScriptedPrompter prompter;
    CMisc races(prompter, dir);
    races.OpenAs(ETableOpen::ReadOnly);

    if (left.expected.empty()) {
        EXPECT_FALSE(std::filesystem::exists(dir / "Misc.lst"));
    } else {
        EXPECT_EQ(ReadFile(dir / "Misc.lst"), left.expected);
    }
    EXPECT_EQ(races.m_addedSteepOption, left.expected == kNew ? 1 : 0) << "the table reads the settled file";
    EXPECT_EQ(std::filesystem::exists(dir / ".vantarrows-import.journal"), left.journalStays);
    EXPECT_EQ(prompter.m_messages.size(), left.journalStays ? 1u : 0u);
    if (!left.journalStays) {
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir / kStaging)));
    }
    EXPECT_EQ(ReadFile(outside / "previous" / "Misc.lst"), kOld) << "nothing outside the folder is touched";
}

INSTANTIATE_TEST_SUITE_P(Journals, LeftImport, ::testing::ValuesIn(kLeftImports), [](const auto& row) {
    std::string name;
    for (const char* c = row.param.label; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});
