/*
 * Checks the race table kept in Misc.lst by preparing files byte by byte, working on them through
 * CMisc and comparing the bytes left on disk. The layout is two header bytes, one for each option,
 * followed by 81-byte records from offset 2. The usual order is Open, then LoadCurrent or
 * AllocatePosition, then changes to the fields, then Store; WriteHeader saves the options on their
 * own. The fixture gives each test its own folder and a prompter that records messages, and a
 * faulty opener makes chosen file operations fail.
 */
#include "CFaultyFiles.h"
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

// Builds one 81-byte record: the name at 0, the position at 25 and 26 two-byte ages from 29, which
// end at 29 + 52 = 81. The ages rise by one from firstAge, so 15 gives 15 to 40 and a swapped slot
// shows. The position is written as given, even when it does not match the record's real place.
Bytes RaceImage(std::string_view name, std::int32_t position, std::int16_t firstAge = 0) {
    CBytes b(81);
    b.Text(0, name).Int32(25, position);
    for (std::size_t k = 0; k < 26; ++k)
        b.Int16(29 + 2 * k, static_cast<std::int16_t>(firstAge + static_cast<std::int16_t>(k)));
    return b;
}

class MiscTable : public ::testing::Test {
protected:
    std::filesystem::path File() const { return m_dir / "Misc.lst"; }
    CTempDir m_dir;
    CScriptedPrompter m_prompter;
};

} // namespace

TEST_F(MiscTable, ANewFileIsTwoZeroBytesAndTheFirstRaceGoesToOffsetTwo) {
    CMisc races(m_prompter, m_dir.Path());
    races.Open();
    EXPECT_EQ(ReadFile(File()), (Bytes{0, 0}));
    ASSERT_TRUE(races.AllocatePosition());
    EXPECT_EQ(races.m_position, 2);
    // The position field starts at byte 25 of the record, so 24 characters and a zero byte fill
    // the name field exactly.
    races.m_name = std::string(24, 'H');
    // Slots 0 to 24 get the ages 15 to 39 and the last one gets -1, which shows that a negative
    // age is kept.
    for (std::size_t k = 0; k < 26; ++k)
        races.m_ages[k] = static_cast<std::int16_t>(k == 25 ? -1 : 15 + static_cast<int>(k));
    ASSERT_TRUE(races.Store());

    // The file is the two header bytes and one record, 2 + 81 = 83. Every record offset moves up
    // by 2, so the position stands at 27 and the ages start at 31.
    CBytes expected(83);
    expected.Text(2, std::string(24, 'H')).Int32(27, 2);
    for (std::size_t k = 0; k < 26; ++k)
        expected.Int16(31 + 2 * k, static_cast<std::int16_t>(k == 25 ? -1 : 15 + static_cast<int>(k)));
    EXPECT_EQ(ReadFile(File()), expected.Get());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(MiscTable, LoadsTheHeaderOptionsAndEveryField) {
    WriteFile(File(), Concat({Bytes{1, 0}, RaceImage("Human", 2, 15), RaceImage("Elf", 83, 100)}));
    CMisc races(m_prompter, m_dir.Path());
    races.Open();
    EXPECT_EQ(races.m_addedSteepOption, 1);
    EXPECT_EQ(races.m_subAreaSpecialization, 0);
    // Opening puts the cursor on the first race by name, so it is on Elf although Human comes
    // first in the file.
    EXPECT_EQ(races.m_cursor->m_name, "Elf");
    ASSERT_TRUE(races.LoadCurrent());
    EXPECT_EQ(races.m_name, "Elf");
    EXPECT_EQ(races.m_position, 83);
    for (std::size_t k = 0; k < 26; ++k)
        EXPECT_EQ(races.m_ages[k], 100 + static_cast<int>(k));

    WriteFile(m_dir / "other", {});
    CTempDir high;
    // Read as signed bytes these two would come out as -1 and -128.
    WriteFile(high / "Misc.lst", Bytes{0xFF, 0x80});
    CMisc unsignedBytes(m_prompter, high.Path());
    unsignedBytes.Open();
    EXPECT_EQ(unsignedBytes.m_addedSteepOption, 255) << "read back as unsigned bytes";
    EXPECT_EQ(unsignedBytes.m_subAreaSpecialization, 128);
}

TEST_F(MiscTable, WriteHeaderRewritesOnlyTheTwoHeaderBytes) {
    const auto stored = Concat({Bytes{0, 0}, RaceImage("Human", 2), RaceImage("Dwarf", 83)});
    WriteFile(File(), stored);
    CMisc races(m_prompter, m_dir.Path());
    races.Open();
    races.m_subAreaSpecialization = 1;
    ASSERT_TRUE(races.WriteHeader());
    EXPECT_EQ(ReadFile(File())[1], 1);
    races.m_subAreaSpecialization = 0;
    races.m_addedSteepOption = 0x0101; // only the low byte is stored
    ASSERT_TRUE(races.WriteHeader());
    auto expected = stored;
    expected[0] = 1;
    EXPECT_EQ(ReadFile(File()), expected);
}

TEST_F(MiscTable, ASecondOpenGoesBackToTheFirstRaceWithoutReading) {
    WriteFile(File(), Concat({Bytes{0, 1}, RaceImage("A", 2), RaceImage("B", 83)}));
    CMisc races(m_prompter, m_dir.Path());
    races.Open();
    races.m_cursor = races.Last();
    // The file changes behind the open table. The second Open only moves the cursor back to the
    // first race, so the two entries and the old option value 0 remain.
    WriteFile(File(), Bytes{1, 1});
    races.Open();
    EXPECT_EQ(races.m_cursor->m_name, "A");
    EXPECT_EQ(races.m_index.size(), 2u);
    EXPECT_EQ(races.m_addedSteepOption, 0);
}

TEST_F(MiscTable, ADeletedRaceGivesItsOffsetToTheNextOne) {
    WriteFile(File(), Concat({Bytes{0, 0}, RaceImage("A", 2), RaceImage("B", 83), RaceImage("C", 164)}));
    CMisc races(m_prompter, m_dir.Path());
    races.Open();
    ASSERT_TRUE(races.LoadCurrent());
    races.m_cursor = races.FindEntry("B");
    ASSERT_TRUE(races.LoadCurrent());
    // The entry leaves the index first. DeleteCurrent then works from the position that
    // LoadCurrent put in the fields, so B has to be loaded before this step.
    races.RemoveEntry(races.m_cursor);
    ASSERT_TRUE(races.DeleteCurrent());
    // Offset 83 is the first byte of B's name. A zero there marks the slot as free.
    EXPECT_EQ(ReadFile(File())[83], 0);
    ASSERT_TRUE(races.AllocatePosition());
    EXPECT_EQ(races.m_position, 83);
    // Clearing the fields keeps m_position, so the slot just allocated is still the target of
    // Store.
    races.ClearFields();
    races.m_name = "D";
    ASSERT_TRUE(races.Store());
    // Three records as before, 245 bytes: D went into B's slot and the file did not grow.
    EXPECT_EQ(ReadFile(File()).size(), 2u + 3u * 81u);
}

TEST_F(MiscTable, AFileShorterThanItsHeaderIsAnEmptyTableWithBothOptionsOff) {
    // The one byte there is not taken as half a header: its value 1 does not switch the first
    // option on.
    WriteFile(File(), Bytes{1});
    CMisc races(m_prompter, m_dir.Path());
    races.Open();
    EXPECT_TRUE(races.m_index.empty());
    EXPECT_EQ(races.m_addedSteepOption, 0);
    EXPECT_EQ(races.m_subAreaSpecialization, 0);
    ASSERT_TRUE(races.AllocatePosition());
    EXPECT_EQ(races.m_position, 2) << "no record is ever put over the header";
    races.m_name = "Human";
    ASSERT_TRUE(races.Store());
    const auto file = ReadFile(File());
    ASSERT_EQ(file.size(), 83u);
    EXPECT_EQ(file[0], 0) << "the header is written to match the options in use";
    EXPECT_EQ(file[1], 0);
    CMisc reread(m_prompter, m_dir.Path());
    reread.Open();
    EXPECT_EQ(reread.m_addedSteepOption, 0);
    EXPECT_EQ(reread.m_cursor->m_name, "Human");
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(MiscTable, RecordsStartAfterTheHeaderWhateverFollows) {
    // Half a record after the header and a position that points elsewhere.
    WriteFile(File(), Concat({Bytes{0, 1}, RaceImage("A", 0), Bytes(40, 'x')}));
    CMisc races(m_prompter, m_dir.Path());
    races.Open();
    ASSERT_EQ(races.m_index.size(), 1u);
    // The record claims position 0, which would put it over the header. The index uses the place
    // where it was read instead.
    EXPECT_EQ(races.m_cursor->m_position, 2);
    ASSERT_TRUE(races.AllocatePosition());
    // The new record goes right after the last whole one, 2 + 81 = 83, and so over the 40 stray
    // bytes.
    EXPECT_EQ(races.m_position, 83);
    EXPECT_EQ(races.m_subAreaSpecialization, 1);
}

TEST_F(MiscTable, AFailedHeaderWriteIsReported) {
    WriteFile(File(), Bytes{0, 0});
    CFaultyOpener opener;
    CMisc races(m_prompter, m_dir.Path(), opener);
    races.Open();
    // Set after Open, so that only the commit of the header write fails.
    opener.m_faults.m_failSync = true;
    races.m_addedSteepOption = 1;
    EXPECT_FALSE(races.WriteHeader());
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "Cannot write Misc.lst (Input/output error). The options were not saved.");
}

// A record saved into a file too short for its header writes the header
// first; when that fails, it is the record that was not saved.
TEST_F(MiscTable, AFailedHeaderWriteBeforeARecordSaysTheRecordWasNotSaved) {
    WriteFile(File(), Bytes{});
    CFaultyOpener opener;
    CMisc races(m_prompter, m_dir.Path(), opener);
    races.Open();
    // Allocating comes before the fault is switched on, so the only message is the one from Store.
    ASSERT_TRUE(races.AllocatePosition());
    opener.m_faults.m_failSync = true;
    races.m_name = "Troll";
    EXPECT_FALSE(races.Store());
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "Cannot write Misc.lst (Input/output error). The record was not saved.");
}

TEST_F(MiscTable, AFileThatCanBeNeitherOpenedNorCreatedIsReported) {
    // The folder itself is missing, so the file can't be created either. The second Open must not
    // report the same failure again.
    CMisc races(m_prompter, m_dir / "missing");
    races.Open();
    races.Open();
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "Cannot open Misc.lst");
    EXPECT_EQ(races.m_addedSteepOption, 0);
    EXPECT_FALSE(races.HasCurrent());
}
