/*
 * Drives the race editor's model the way a screen would and checks what lands in Misc.lst, in the
 * list rows and index, and among the prompter's messages. A test usually writes a table into its
 * own temporary folder, opens the model on it, changes the public fields and calls the On...
 * handlers. Disk, rows, index and messages are checked separately because a failed or refused step
 * must leave them agreeing. Questions take scripted answers in the order queued; with none queued
 * the answer counts as yes, so plain saves and deletes go through.
 */
#include "CFaultyFiles.h"
#include "CChildProcess.h"
#include "CTempDir.h"
#include "EditorTables.h"
#include "screens/CRaceModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantarrows::test {
namespace {

using Message = CScriptedPrompter::Message;
// A record is 81 bytes: 25 for the name, 4 for the position and 26 ages of 2 bytes each. Record k,
// counted from 0, starts at 2 + 81k, after the two option bytes.
constexpr std::size_t kRecord = CMisc::kRecordSize;

// Ages whose bracket n runs from 10n to 10n + 9.
std::array<std::int16_t, 26> Tens() {
    std::array<std::int16_t, 26> ages{};
    // Bracket n fills slots 2n - 2 and 2n - 1: n = 1 puts 10 and 19 in slots 0 and 1, n = 13 puts
    // 130 and 139 in slots 24 and 25.
    for (std::size_t n = 1; n <= 13; ++n) {
        ages[2 * n - 2] = static_cast<std::int16_t>(10 * n);
        ages[2 * n - 1] = static_cast<std::int16_t>(10 * n + 9);
    }
    return ages;
}

// The table must be written before Open() is called, since opening loads it. Without a written
// table, opening creates one.
class RaceModelTest : public ::testing::Test {
protected:
    CRaceModel& Open(CFileOpener& opener = CFileOpener::Disk()) {
        // The old model goes first because it was built on the context of the run replaced on the
        // next line.
        model.reset();
        run = std::make_unique<CEditorRun>(dir.Path(), opener);
        model = std::make_unique<CRaceModel>(run->context);
        model->OnOpen();
        return *model;
    }

    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        for (const auto& row : model->Rows().Rows())
            texts.push_back(row.text);
        return texts;
    }
    // Names in the order of the table's index, which is byte order, while the rows are sorted
    // without regard to case.
    std::vector<std::string> IndexNames() const {
        std::vector<std::string> names;
        for (const auto& e : run->races.m_index)
            names.push_back(e.m_name);
        return names;
    }
    std::string SelectedText() const {
        const int row = model->Selected();
        // A negative selection turns into a text no test uses as a race name, so a mismatch reads
        // clearly in the failure output.
        return row < 0 ? std::string("(none)") : model->Rows()[static_cast<std::size_t>(row)].text;
    }
    void Select(const std::string& name) {
        const int row = model->Rows().FindExact(name);
        // A failed ASSERT leaves only this helper, not the test that called it; it does keep a
        // negative row from being cast to a huge index.
        ASSERT_GE(row, 0) << name;
        model->OnSelect(static_cast<std::size_t>(row));
    }
    std::vector<std::uint8_t> File() const { return FileBytes(dir / "Misc.lst"); }

    CTempDir dir;
    // Members are destroyed in reverse order, so the model goes before the run it uses, and the
    // folder last.
    std::unique_ptr<CEditorRun> run;
    std::unique_ptr<CRaceModel> model;
};

TEST_F(RaceModelTest, ANewFileHoldsTheHeaderAndTheFirstRaceLandsAtOffsetTwo) {
    CRaceModel& m = Open();
    EXPECT_EQ(File(), (std::vector<std::uint8_t>{0, 0}));
    EXPECT_EQ(m.m_name, "");
    EXPECT_EQ(m.Selected(), -1);
    EXPECT_TRUE(m.TakeNameFocusRequest());
    for (std::size_t i = 0; i < CRaceModel::kAgeCount; ++i)
        EXPECT_EQ(m.m_ages[i], static_cast<int>(i + 1));

    m.m_name = "Human";
    m.OnSaveRace(); // the new brackets pass the checks as they stand
    // Just one message, the question itself: the ages 1 to 26 form the brackets 1-2, 3-4 and so
    // on, and raise no complaint.
    EXPECT_EQ(run->prompter.m_messages,
              (std::vector<Message>{{"Do you want to save this race", "Save", true}}));
    const auto file = File();
    // The 2 header bytes plus one record of 81.
    ASSERT_EQ(file.size(), 83u);
    EXPECT_EQ(TextAt(file, 2, 25), "Human");
    // The stored position is the record's own offset in the file, here 2, so the high half is 0.
    EXPECT_EQ(Int16At(file, 2 + 25), 2); // the position, low half
    EXPECT_EQ(Int16At(file, 2 + 27), 0);
    EXPECT_EQ(Int16At(file, 2 + 29), 1);
    // The last of the 26 ages sits at 2 + 29 + 50 = 81 and ends the file at 83.
    EXPECT_EQ(Int16At(file, 2 + 29 + 2 * 25), 26);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Human"}));
    EXPECT_EQ(SelectedText(), "Human");
}

TEST_F(RaceModelTest, OpensOnTheFirstRaceWithTheOptionsOfTheHeaderAndShowsTheRaceSelected) {
    ASSERT_TRUE(WriteRaces(dir.Path(),
                           {{"Human", SomeAges()}, {"Elf", Tens()}, {"dwarf", SomeAges()}}, 1, 0));
    CRaceModel& m = Open();
    EXPECT_EQ(RowTexts(),
              (std::vector<std::string>{"dwarf", "Elf", "Human"})); // as the list box sorts
    // In byte order capitals come before small letters, so Elf precedes Human and dwarf comes
    // last. The race opened on is therefore not the top row.
    EXPECT_EQ(m.m_name, "Elf");                                     // the first in byte order
    EXPECT_EQ(SelectedText(), "Elf");
    EXPECT_EQ(m.m_ages, Tens());
    EXPECT_TRUE(m.m_addedSteepOption);
    EXPECT_FALSE(m.m_subAreaSpecialization);

    Select("Human");
    EXPECT_EQ(m.m_name, "Human");
    EXPECT_EQ(m.m_ages, SomeAges());
    EXPECT_EQ(SelectedText(), "Human");
}

// One field changed in an otherwise good set of ages. Even indexes start a bracket and odd ones
// end it, so index 5 is the end of bracket 3. The message may concern a later field than the
// changed one, as the check runs on from it.
struct AgeCase {
    const char* what;
    std::size_t field;
    int value;
    std::string message;
};

class RaceAgesTest : public RaceModelTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(RaceAgesTest, TheBracketsMustRunOnWithoutGaps) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Elf", Tens()}}));
    CRaceModel& m = Open();
    m.m_ages = {};
    for (std::size_t i = 0; i < CRaceModel::kAgeCount; ++i)
        m.m_ages[i] = static_cast<std::int16_t>(i + 1); // 1-2, 3-4, ... 25-26
    const auto before = File();
    const AgeCase& c = GetParam();
    m.m_ages[c.field] = static_cast<std::int16_t>(c.value);
    m.OnSaveRace();
    // The complaint is the only message, so the ages are checked before the question whether to
    // save is asked.
    EXPECT_EQ(run->prompter.m_messages, (std::vector<Message>{{c.message, "", false}}));
    EXPECT_EQ(File(), before);
    // OK reads the same fields, so bad ages keep the screen open.
    m.OnOk();
    EXPECT_FALSE(m.Ended());
}

// A start after the first must be the previous end plus one, which is why both limits are equal:
// an end of 8 allows only 9. An end may run from its own start to 1000. The lambda's text becomes
// part of the test name, so each must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceAgesTest,
    ::testing::Values(
        // to(3) changed from 6 to 8 without from(4): from(4) must be 9.
        AgeCase{"gapAfterBracket3", 5, 8, "Please enter an integer between 9 and 9."},
        AgeCase{"firstAgeTooOld", 0, 1001, "Please enter an integer between 0 and 1000."},
        AgeCase{"firstAgeNegative", 0, -1, "Please enter an integer between 0 and 1000."},
        // from(1) of 2 ends bracket 1 before it starts.
        AgeCase{"bracketEndsBeforeItStarts", 0, 3, "Please enter an integer between 3 and 1000."},
        AgeCase{"lastAgeTooOld", 25, 1001, "Please enter an integer between 25 and 1000."},
        AgeCase{"overlap", 2, 2, "Please enter an integer between 3 and 3."}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(RaceModelTest, ANameOfMoreThan24CharactersIsRefused) {
    CRaceModel& m = Open();
    m.m_name = std::string(25, 'r');
    m.OnSaveRace();
    EXPECT_EQ(run->prompter.m_messages,
              (std::vector<Message>{{"Please enter no more than 24 characters.", "", false}}));
    // The longest name allowed leaves one byte of the 25-byte field over.
    m.m_name = std::string(24, 'r');
    m.OnSaveRace();
    EXPECT_EQ(TextAt(File(), 2, 25), std::string(24, 'r'));
}

TEST_F(RaceModelTest, DeleteShowsTheRaceAfterItThenTheOneBeforeThenANewRace) {
    ASSERT_TRUE(
        WriteRaces(dir.Path(), {{"Dwarf", Tens()}, {"Elf", SomeAges()}, {"Gnome", Tens()}}));
    CRaceModel& m = Open();
    Select("Elf");
    const auto before = File();

    // The one queued answer is no, so the first delete changes nothing; the deletes after it find
    // no answer queued and go ahead.
    run->prompter.AddAnswer(false);
    m.OnDeleteRace();
    EXPECT_EQ(run->prompter.m_messages.back(),
              (Message{"Are you sure you want to delete this Race", "", true}));
    EXPECT_EQ(File(), before);

    m.OnDeleteRace();
    auto file = File();
    ASSERT_EQ(file.size(), before.size());
    // Deleting zeroes the first byte of the name, here at 2 + 81 = 83. The rest of the record
    // stays and the file keeps its length.
    EXPECT_EQ(file[2 + kRecord], 0);
    EXPECT_TRUE(std::equal(file.begin() + 3 + kRecord, file.end(), before.begin() + 3 + kRecord));
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Dwarf", "Gnome"}));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Dwarf", "Gnome"}));
    EXPECT_EQ(m.m_name, "Gnome");
    EXPECT_EQ(SelectedText(), "Gnome");

    m.OnDeleteRace(); // the last line: the one before it
    EXPECT_EQ(m.m_name, "Dwarf");
    EXPECT_EQ(SelectedText(), "Dwarf");

    m.OnDeleteRace(); // the only one: a new blank race
    EXPECT_TRUE(RowTexts().empty());
    EXPECT_EQ(m.m_name, "");
    EXPECT_EQ(m.m_ages[0], 1);
    EXPECT_EQ(m.Selected(), -1);

    // The new race takes a deleted race's offset; the file does not grow.
    m.m_name = "Orc";
    m.OnSaveRace();
    file = File();
    // Slots were freed in the order 83, 164, 2, and the last one freed is handed out first.
    EXPECT_EQ(file.size(), before.size());
    EXPECT_EQ(TextAt(file, 2, 25), "Orc"); // Dwarf's slot, the last freed
}

TEST_F(RaceModelTest, DeleteWithoutASelectedRaceDoesNothing) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Elf", Tens()}}));
    CRaceModel& m = Open();
    // A new race has no row selected, and that is what stops the delete. A confirmation would have
    // been answered yes, so the unchanged file shows that nothing was attempted.
    m.OnNewRace();
    const auto before = File();
    m.OnDeleteRace();
    EXPECT_EQ(File(), before);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Elf"}));
}

TEST_F(RaceModelTest, RenamingReplacesTheLineAndKeepsItSelected) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Dwarf", Tens()}, {"Elf", SomeAges()}}));
    CRaceModel& m = Open();
    m.m_name = "Troll";
    m.OnSaveRace();
    // The record is rewritten in place at offset 2, but its line moves from before Elf to after
    // it, and the selection has to follow.
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Elf", "Troll"}));
    EXPECT_EQ(SelectedText(), "Troll");
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Elf", "Troll"}));
    EXPECT_EQ(TextAt(File(), 2, 25), "Troll");
    // Changing the ages under the same name keeps the line as it is.
    const auto version = m.RowsVersion();
    m.m_ages = Tens();
    m.OnSaveRace();
    EXPECT_EQ(m.RowsVersion(), version);
    EXPECT_EQ(Int16At(File(), 2 + 29), 10);
}

TEST_F(RaceModelTest, ARaceSavedWithoutANameLeavesNoLineAndItsSlotIsReusedOnce) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Dwarf", Tens()}, {"Elf", SomeAges()}}));
    CRaceModel& m = Open(); // Dwarf
    m.m_name.clear();
    m.OnSaveRace();
    // An empty name puts a zero in the first byte, the same mark a deleted record carries, so the
    // slot becomes free.
    EXPECT_EQ(File()[2], 0);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Elf"}));
    EXPECT_EQ(m.Selected(), -1);
    m.m_name = "Orc";
    m.OnSaveRace();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Elf", "Orc"}));
    m.OnNewRace();
    m.m_name = "Troll";
    m.OnSaveRace();
    const auto file = File();
    // Orc takes the freed slot at 2 and Troll must be appended at 2 + 162 = 164. Were the slot
    // still listed as free after its first reuse, Troll would overwrite Orc.
    ASSERT_EQ(file.size(), 2 + 3 * kRecord);
    EXPECT_EQ(TextAt(file, 2, 25), "Orc");
    EXPECT_EQ(TextAt(file, 2 + 2 * kRecord, 25), "Troll");
}

TEST_F(RaceModelTest, OfTwoRacesOfOneNameTheLineSelectedIsTheRaceShownAndDeleted) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Elf", Tens()}, {"Elf", SomeAges()}}));
    CRaceModel& m = Open();
    EXPECT_EQ(m.m_ages, Tens());
    // Selects by row, since a search by name could not tell the two apart. Their positions, 2 and
    // 83, do.
    m.OnSelect(1);
    EXPECT_EQ(m.m_ages, SomeAges());
    m.OnDeleteRace();
    const auto file = File();
    EXPECT_EQ(file[2], 'E');
    EXPECT_EQ(file[2 + kRecord], 0);
    ASSERT_EQ(run->races.m_index.size(), 1u);
    // The entry left is the first Elf, so the index lost the entry of the selected record and not
    // merely one of the same name.
    EXPECT_EQ(run->races.m_index.begin()->m_position, 2);
    EXPECT_EQ(m.m_ages, Tens());
}

TEST_F(RaceModelTest, TheOptionsAreWrittenAtOnceAndLeaveTheRacesAlone) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Elf", Tens()}}));
    CRaceModel& m = Open();
    const auto before = File();
    // The header's first byte holds the added steep option and the second the sub-area
    // specialization. Setting either writes without any save.
    m.OnOption(CRaceModel::EOption::SubAreaSpecialization, true);
    auto file = File();
    EXPECT_EQ(file[0], 0);
    EXPECT_EQ(file[1], 1);
    EXPECT_TRUE(std::equal(file.begin() + 2, file.end(), before.begin() + 2));
    m.OnOption(CRaceModel::EOption::SubAreaSpecialization, false);
    m.OnOption(CRaceModel::EOption::AddedSteep, true);
    file = File();
    EXPECT_EQ(file[0], 1);
    EXPECT_EQ(file[1], 0);
    EXPECT_EQ(run->races.m_addedSteepOption, 1);
    m.OnCancel();
    EXPECT_EQ(File()[0], 1); // leaving with Escape keeps it

    // An option is taken even when the ages fail to read.
    CRaceModel again(run->context);
    again.OnOpen();
    EXPECT_TRUE(again.m_addedSteepOption);
    again.OnOption(CRaceModel::EOption::AddedSteep, false, [] { return false; });
    EXPECT_EQ(File()[0], 0);
}

TEST_F(RaceModelTest, NewRaceLeavesTheOptionsAsTheyAre) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {}, 1, 1));
    CRaceModel& m = Open();
    // An empty table opens on a new race with the boxes unchecked, whatever the header holds.
    EXPECT_FALSE(m.m_addedSteepOption);
    EXPECT_FALSE(m.m_subAreaSpecialization);
    // The unchecked boxes are not written back, so opening does not alter the header.
    EXPECT_EQ(File(), (std::vector<std::uint8_t>{1, 1}));
}

TEST_F(RaceModelTest, FailedWritesLeaveTheScreenAsTheFileHasIt) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Dwarf", Tens()}, {"Elf", SomeAges()}}));
    CFaultyOpener opener;
    CRaceModel& m = Open(opener);
    const auto before = File();
    opener.m_faults.m_failWrite = true;

    m.OnOption(CRaceModel::EOption::AddedSteep, true);
    // The box returns to its old state, and so does the table's copy in memory, as the file still
    // holds 0.
    EXPECT_FALSE(m.m_addedSteepOption);
    EXPECT_EQ(run->races.m_addedSteepOption, 0);
    EXPECT_EQ(run->prompter.m_messages.back().text,
              "Cannot write Misc.lst (Input/output error). The options were not saved.");

    m.m_name = "Troll";
    m.OnSaveRace();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Dwarf", "Elf"}));
    EXPECT_EQ(SelectedText(), "Dwarf");
    // The table's current record goes back to the stored name, while the field on the screen keeps
    // what was typed so that the save can be tried again.
    EXPECT_EQ(run->races.m_name, "Dwarf");
    EXPECT_EQ(m.m_name, "Troll");

    m.OnDeleteRace();
    EXPECT_EQ(run->prompter.m_messages.back().text,
              "Cannot write Misc.lst (Input/output error). The record was not deleted.");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Dwarf", "Elf"}));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Dwarf", "Elf"}));
    EXPECT_EQ(SelectedText(), "Dwarf");
    // A slot listed as free after a failed delete would let the next new race overwrite Dwarf,
    // which is still in the file.
    EXPECT_TRUE(run->races.m_freeSlots.empty());
    EXPECT_EQ(File(), before);

    opener.m_faults.m_failWrite = false;
    // Dwarf is deleted though the name field says Troll: the delete goes by the selected row, not
    // by the typed text.
    m.OnDeleteRace();
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Elf"}));
}

TEST_F(RaceModelTest, OkEndsOnlyWhenTheFieldsRead) {
    CRaceModel& m = Open();
    // Index 3 ends bracket 2, which starts at 3, so 0 is too small and the value 4 makes it good
    // again.
    m.m_ages[3] = 0;
    m.OnOk();
    EXPECT_FALSE(m.Ended());
    m.m_ages[3] = 4;
    m.OnOk();
    EXPECT_TRUE(m.EndedOk());
    // Still only the header: OK does not save the race on the screen.
    EXPECT_EQ(File().size(), 2u);
}

TEST_F(RaceModelTest, SavingUnderANameAnotherRaceHasAsksFirst) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Dwarf", Tens()}, {"Elf", SomeAges()}}));
    CRaceModel& m = Open();
    const auto before = File();
    const Message question{"Another race is already called Elf. Only the first of them is used. Save anyway?", "",
                           true};
    // Yes to saving, then no to the duplicate name. The second round queues nothing, so both
    // questions are answered yes.
    run->prompter.AddAnswer(true);
    run->prompter.AddAnswer(false);
    m.m_name = "Elf";
    m.OnSaveRace();
    ASSERT_EQ(run->prompter.m_messages.size(), 2u);
    EXPECT_EQ(run->prompter.m_messages[1], question);
    EXPECT_EQ(File(), before);

    run->prompter.m_messages.clear();
    m.OnSaveRace();
    ASSERT_EQ(run->prompter.m_messages.size(), 2u);
    EXPECT_EQ(run->prompter.m_messages[1], question);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"Elf", "Elf"}));
    // Dwarf's own record at offset 2 took the new name; the other Elf stays where it was.
    EXPECT_EQ(TextAt(File(), 2, 25), "Elf");
}

// With the folder open in another program that writes it, the editor says
// so once as it opens and then refuses each change, leaving the file alone.
TEST_F(RaceModelTest, AFolderAnotherProgramWritesOpensReadOnlyAndRefusesEveryChange) {
    ASSERT_TRUE(WriteRaces(dir.Path(), {{"Dwarf", Tens()}, {"Elf", SomeAges()}}));
    // The child has to open the folder before the editor does. Its objects are static so that they
    // outlive the lambda and the table stays open in that process.
    CChildProcess other([&] {
        static CScriptedPrompter prompter;
        static CMisc races(prompter, dir.Path());
        races.Open();
    });
    CRaceModel& m = Open();
    const std::string why = run->races.WhyFolderReadOnly();
    // The reason names the process holding the folder, so the user can tell which program to
    // close.
    EXPECT_NE(why.find("(process " + std::to_string(other.Pid()) + ")"), std::string::npos) << why;
    ASSERT_EQ(run->prompter.m_messages.size(), 1u);
    EXPECT_EQ(run->prompter.m_messages[0].text,
              "The tables are open for reading only (" + why +
                  "): records cannot be saved, added or deleted until this program is started again.");
    const auto before = File();
    const std::string refused = "Cannot write Misc.lst (" + why + "). ";

    m.m_name = "Troll";
    m.OnSaveRace();
    EXPECT_EQ(run->prompter.m_messages.back().text, refused + "The record was not saved.");
    m.OnDeleteRace();
    EXPECT_EQ(run->prompter.m_messages.back().text, refused + "The record was not deleted.");
    // A new race is refused as soon as it is begun, before anything is typed that could not be
    // saved.
    m.OnNewRace();
    EXPECT_EQ(run->prompter.m_messages.back().text, refused + "The new record cannot be saved.");
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Dwarf", "Elf"}));
    EXPECT_EQ(File(), before);

    // Opened again, the editor says it again.
    const auto count = run->prompter.m_messages.size();
    model->OnOpen();
    EXPECT_EQ(run->prompter.m_messages.size(), count + 1);
}

} // namespace
} // namespace vantarrows::test
