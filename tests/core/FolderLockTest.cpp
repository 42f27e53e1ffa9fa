#include "CChildProcess.h"
#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CMisc.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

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
