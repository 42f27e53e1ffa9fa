/*
 * Tests the vocation editor against real files in a temporary folder. Opening reads voc.lst into
 * an index of entries sorted by name, and the model shows one record, which the test edits through
 * the model's public fields before calling the button handlers. A save checks the fields, asks,
 * writes one fixed-size record in place or into a free slot, and then brings the index into line.
 * Most checks therefore compare three things: the shown fields, the bytes on disk and the index in
 * memory. A question with no queued answer counts as yes, so a test queues only the refusals and
 * the answers that come before them.
 */
#include "CFaultyFiles.h"
#include "CTempDir.h"
#include "EditorTables.h"
#include "screens/CVocationModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace vantarrows::test {
namespace {

using Message = CScriptedPrompter::Message;
constexpr std::size_t kRecord = CVoc::kRecordSize;

// Writes the areas and races the editor chooses from, but no vocation file; a test that wants
// vocations writes them before Open, and the others start with the file missing. The model is
// declared after the run it works on, and the run after the folder, so they are destroyed in the
// reverse order.
class VocationModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteSkills(
            dir.Path(), {"Archery", "Boating", "Riding", "Swimming", "Tracking", "Zoology"}));
        ASSERT_TRUE(WriteRaces(
            dir.Path(), {{"Human", SomeAges()}, {"Elf", SomeAges()}, {"Dwarf", SomeAges()}}));
    }

    // Opens the editor on the files of the folder, as from the main menu.
    CVocationModel& Open() {
        run = std::make_unique<CEditorRun>(dir.Path());
        model = std::make_unique<CVocationModel>(run->context);
        model->OnOpen();
        return *model;
    }

    // Reads the index in memory, not the file. It is compared beside File to show that the two
    // agree after a save or a delete.
    std::vector<std::string> IndexNames() const {
        std::vector<std::string> names;
        for (const auto& e : run->vocations.m_index)
            names.push_back(e.m_name);
        return names;
    }

    // Areas are picked by their row in the list, which a test should not have to count out. A
    // missing name fails the test here, at its cause.
    std::size_t KSRow(const std::string& name) const {
        const int row = model->KSRows().FindExact(name);
        EXPECT_GE(row, 0) << name;
        return static_cast<std::size_t>(row);
    }
    // Gives -1 for a race that is not in the table, which is also what the model holds when no
    // race is selected.
    int RaceRow(const std::string& name) const { return model->RaceRows().FindExact(name); }

    std::vector<std::uint8_t> File() const { return FileBytes(dir / "voc.lst"); }

    CTempDir dir;
    std::unique_ptr<CEditorRun> run;
    std::unique_ptr<CVocationModel> model;
};

// The file keeps this order, so the records start at 0, 1753 and 3506. The index sorts by byte
// value, with capitals before small letters: Monk, Zealot, abbot.
const std::vector<VocationRecord> kThree = {
    {"Zealot", 'S', 2, 4, 3, "Elf", 1, {{"Riding", 12}, {"Archery", 7}}},
    {"abbot", 'P', 5, 9, 6, "Dwarf", 0, {}},
    {"Monk", 'M', 1, 3, 2, "Human", 0, {{"Tracking", 5}}},
};

TEST_F(VocationModelTest, OpensOnTheFirstVocationAndBrowsesInByteOrderStoppingAtBothEnds) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& m = Open();
    EXPECT_EQ(m.m_name, "Monk");
    EXPECT_EQ(m.m_trait, CVocationModel::kTraitM);
    EXPECT_EQ(m.m_raceRow, RaceRow("Human"));
    EXPECT_EQ(m.m_slots[0], "Tracking");
    EXPECT_EQ(m.m_steep[0], 5);

    m.OnNext();
    EXPECT_EQ(m.m_name, "Zealot");
    EXPECT_EQ(m.m_trait, CVocationModel::kTraitS);
    EXPECT_EQ(m.m_secMin, 2);
    EXPECT_EQ(m.m_secMax, 4);
    EXPECT_EQ(m.m_secStart, 3);
    EXPECT_EQ(m.m_raceRow, RaceRow("Elf"));
    EXPECT_TRUE(m.m_boating);
    EXPECT_EQ(m.m_slots[1], "Archery");
    EXPECT_EQ(m.m_steep[1], 7);

    // The slots of the vocation shown before never linger.
    m.OnNext();
    EXPECT_EQ(m.m_name, "abbot");
    EXPECT_EQ(m.m_trait, CVocationModel::kTraitP);
    EXPECT_FALSE(m.m_boating);
    EXPECT_TRUE(m.m_slots[0].empty());
    EXPECT_TRUE(m.m_slots[1].empty());
    EXPECT_EQ(m.m_steep[0], 0);

    // A Next on the last entry stays there. Of the three steps back, two lead by way of Zealot to
    // Monk, and the third finds nothing before it and stays.
    m.OnNext();
    EXPECT_EQ(m.m_name, "abbot");
    for (int i = 0; i < 3; ++i)
        m.OnPrev();
    EXPECT_EQ(m.m_name, "Monk");
    EXPECT_TRUE(run->prompter.m_messages.empty());
}

TEST_F(VocationModelTest, ReopeningInTheSameRunShowsTheVocationLeftCurrent) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& first = Open();
    first.OnNext();
    // The place in the list belongs to the run's vocation table and not to the model, so a second
    // model opened on the same context starts where the first one left off.
    CVocationModel second(run->context);
    second.OnOpen();
    EXPECT_EQ(second.m_name, "Zealot");
}

TEST_F(VocationModelTest, NewOnAMissingFileShowsTheDefaultsAndTheFirstSavesGoToZeroThen1753) {
    CVocationModel& m = Open();
    // Opening creates the missing file, still empty, and puts the screen in the state of a new
    // vocation with the focus on its name.
    EXPECT_TRUE(std::filesystem::exists(dir / "voc.lst"));
    EXPECT_TRUE(File().empty());
    EXPECT_EQ(m.m_name, "");
    EXPECT_EQ(m.m_secMin, 1);
    EXPECT_EQ(m.m_secMax, 9);
    EXPECT_EQ(m.m_secStart, 5);
    EXPECT_EQ(m.m_trait, CVocationModel::kTraitM);
    EXPECT_EQ(m.m_raceRow, RaceRow("Human"));
    EXPECT_FALSE(m.m_boating);
    EXPECT_EQ(m.TakeFocusRequest(), CVocationModel::EFocus::Name);

    m.m_name = "Monk";
    m.m_trait = CVocationModel::kTraitP;
    m.m_secMin = 2;
    m.m_secMax = 7;
    m.m_secStart = 4;
    m.m_raceRow = RaceRow("Elf");
    m.m_boating = true;
    // Areas fill the slots in the order they are added, not by name: Swimming takes slot 0 and
    // Archery slot 1.
    m.OnAddKSArea(KSRow("Swimming"));
    m.OnAddKSArea(KSRow("Archery"));
    m.m_steep[0] = 11;
    m.m_steep[1] = -3;
    m.OnSave();
    EXPECT_EQ(run->prompter.m_messages,
              (std::vector<Message>{{"Do you want to save this Vocation", "Save", true}}));

    const auto file = File();
    ASSERT_EQ(file.size(), kRecord);
    // The record holds the name in 40 bytes, the trait at 40, three 16-bit SEC values from 41, the
    // race in 20 bytes at 47, the boating flag at 67 and 40 slot names of 40 bytes from 69. These
    // end at 69 + 1600 = 1669, where 40 Steeps of 2 bytes begin. A 32-bit position follows at
    // 1749, which makes 1753 bytes in all.
    EXPECT_EQ(TextAt(file, 0, 40), "Monk");
    EXPECT_EQ(file[40], 'P');
    EXPECT_EQ(Int16At(file, 41), 2);
    EXPECT_EQ(Int16At(file, 43), 7);
    EXPECT_EQ(Int16At(file, 45), 4);
    EXPECT_EQ(TextAt(file, 47, 20), "Elf");
    EXPECT_EQ(Int16At(file, 67), 1);
    EXPECT_EQ(TextAt(file, 69, 40), "Swimming");
    EXPECT_EQ(TextAt(file, 109, 40), "Archery");
    EXPECT_EQ(TextAt(file, 149, 40), "");
    EXPECT_EQ(Int16At(file, 1669), 11);
    EXPECT_EQ(Int16At(file, 1671), -3);
    EXPECT_EQ(Int16At(file, 1673), 0);
    // The last field of a record is its own place in the file: 0 for the first, and 1753 for the
    // one saved next.
    EXPECT_EQ(Int32At(file, 1749), 0);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Monk"}));

    m.OnNew();
    m.m_name = "Abbot";
    m.OnSave();
    const auto two = File();
    ASSERT_EQ(two.size(), 2 * kRecord);
    EXPECT_EQ(TextAt(two, kRecord, 40), "Abbot");
    EXPECT_EQ(Int32At(two, kRecord + 1749), static_cast<int>(kRecord));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Abbot", "Monk"}));
}

TEST_F(VocationModelTest, SaveAnsweredNoWritesNothing) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& m = Open();
    const auto before = File();
    // The refusal comes before anything is written, so both the file and the index must be as they
    // were.
    run->prompter.AddAnswer(false);
    m.m_name = "Hermit";
    m.OnSave();
    EXPECT_EQ(File(), before);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Monk", "Zealot", "abbot"}));
    EXPECT_EQ(m.m_name, "Hermit"); // the screen keeps what was typed
}

TEST_F(VocationModelTest, AfterSavingANewVocationNextAndPrevContinueFromTheOneShownBefore) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree)); // Monk, Zealot, abbot
    CVocationModel& m = Open();
    m.OnNew();
    m.m_name = "Nun";
    m.OnSave();
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Monk", "Nun", "Zealot", "abbot"}));
    // New leaves the place in the list on Monk, and saving does not move it to the new entry. Next
    // therefore arrives at Nun, now the one right after Monk.
    m.OnNext();
    EXPECT_EQ(m.m_name, "Nun"); // the entry after Monk, which was shown before New
    m.OnPrev();
    EXPECT_EQ(m.m_name, "Monk");
}

TEST_F(VocationModelTest, RenameRewritesTheRecordInPlaceAndMovesItsEntryInNameOrder) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree)); // Zealot at 0, abbot at 1753, Monk at 3506
    CVocationModel& m = Open();
    const auto before = File();
    m.m_name = "Zither";
    m.OnSave();
    const auto after = File();
    ASSERT_EQ(after.size(), before.size());
    // Monk was the third record, so the new name appears at 2 * 1753 = 3506. Only the index entry
    // moves; the record stays where it is in the file.
    EXPECT_EQ(TextAt(after, 2 * kRecord, 40), "Zither");
    // The other records are untouched.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 2 * kRecord, after.begin()));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Zealot", "Zither", "abbot"}));
    m.OnNext();
    EXPECT_EQ(m.m_name, "abbot"); // Next goes on from the new place
    m.OnPrev();
    m.OnPrev();
    EXPECT_EQ(m.m_name, "Zealot");
}

TEST_F(VocationModelTest, SaveUnderTheSameNameRefreshesTheEntryTheAttributeScreenListsBy) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& m = Open(); // Monk, SEC 1 to 3, trait M
    // The entry carries a copy of the SEC range and the trait, so a save has to refresh them even
    // if the name is unchanged. With the old range of 1 to 3, Fits(2) would still hold and Fits(7)
    // would not.
    m.m_secMin = 6;
    m.m_secMax = 8;
    m.m_secStart = 7;
    m.m_trait = CVocationModel::kTraitS;
    m.OnSave();
    const auto monk = run->vocations.FindEntry("Monk");
    ASSERT_NE(monk, run->vocations.None());
    EXPECT_EQ(monk->m_secMin, 6);
    EXPECT_EQ(monk->m_secMax, 8);
    EXPECT_EQ(monk->m_trait, 'S');
    EXPECT_TRUE(monk->Fits(7));
    EXPECT_FALSE(monk->Fits(2));
    // The place in the list must still be on the refreshed entry, or the Next below would not lead
    // to Zealot.
    EXPECT_EQ(run->vocations.m_cursor, monk);
    m.OnNext();
    EXPECT_EQ(m.m_name, "Zealot");
}

// One bad set of fields and the message it must bring. The bounds in the message tell which field
// was stopped.
struct FieldCase {
    const char* what;
    std::string name;
    int secMin, secMax, secStart;
    std::string message;
};

class VocationFieldsTest : public VocationModelTest,
                           public ::testing::WithParamInterface<FieldCase> {};

TEST_P(VocationFieldsTest, StopsTheSaveAtTheFirstFailingFieldWithItsBounds) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& m = Open();
    const auto before = File();
    const FieldCase& c = GetParam();
    m.m_name = c.name;
    m.m_secMin = static_cast<std::int16_t>(c.secMin);
    m.m_secMax = static_cast<std::int16_t>(c.secMax);
    m.m_secStart = static_cast<std::int16_t>(c.secStart);
    m.OnSave();
    // There is exactly one message and it is not a question, so the fields are checked before the
    // player is asked to confirm. Leaving by the main menu makes the same check and keeps the
    // screen open.
    EXPECT_EQ(run->prompter.m_messages, (std::vector<Message>{{c.message, "", false}}));
    EXPECT_EQ(File(), before);
    m.OnMainMenu();
    EXPECT_FALSE(m.Ended());
}

// Each SEC field is bounded by the ones before it: the minimum by 1 and 9, the maximum by the
// minimum and 9, the start by the minimum and maximum. With 5 and 3 the maximum therefore fails
// with "between 5 and 9". A name is limited to 39 characters, as its 40-byte field keeps one for
// the terminator. The text in what becomes part of the test's name, so it has to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VocationFieldsTest,
    ::testing::Values(
        FieldCase{"minBelow", "Monk", 0, 9, 5, "Please enter an integer between 1 and 9."},
        FieldCase{"minAbove", "Monk", 10, 9, 5, "Please enter an integer between 1 and 9."},
        FieldCase{"maxBelowMin", "Monk", 5, 3, 5, "Please enter an integer between 5 and 9."},
        FieldCase{"startBelowMin", "Monk", 3, 7, 2, "Please enter an integer between 3 and 7."},
        FieldCase{"startAboveMax", "Monk", 3, 7, 8, "Please enter an integer between 3 and 7."},
        FieldCase{"nameTooLong", std::string(40, 'x'), 1, 9, 5,
                  "Please enter no more than 39 characters."}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(VocationModelTest, AddingAnAreaFillsTheFirstFreeSlotWithSteepZero) {
    CVocationModel& m = Open();
    for (const char* name : {"Archery", "Boating", "Riding", "Swimming", "Tracking"})
        m.OnAddKSArea(KSRow(name));
    m.m_steep[4] = 9;
    // Slot 5 is still empty here, so this Steep belongs to no area. Zoology must not take it over
    // when it moves in, while the 9 beside Tracking stays.
    m.m_steep[5] = 9;
    m.OnAddKSArea(KSRow("Zoology"));
    EXPECT_EQ(m.m_slots[5], "Zoology");
    EXPECT_EQ(m.m_steep[5], 0);
    EXPECT_EQ(m.m_steep[4], 9);

    // A gap is filled before the end.
    m.m_slots[2].clear();
    m.OnAddKSArea(KSRow("Riding"));
    EXPECT_EQ(m.m_slots[2], "Riding");

    // Fills all 40 slots directly. With no free slot left, adding an area must neither overwrite
    // one nor change anything else on the screen.
    for (std::size_t k = 0; k < CVocationModel::kSlotCount; ++k)
        m.m_slots[k] = "Archery";
    const auto shown = m.Shown();
    m.OnAddKSArea(KSRow("Zoology"));
    EXPECT_EQ(m.Shown(), shown); // nothing more happens with every slot taken
    EXPECT_EQ(m.m_slots[39], "Archery");
}

TEST_F(VocationModelTest, RemovingASlotPacksTheOthersUpWithTheirSteep) {
    CVocationModel& m = Open();
    const char* names[] = {"Archery", "Boating", "Riding", "Swimming", "Tracking"};
    for (std::size_t k = 0; k < 5; ++k) {
        m.OnAddKSArea(KSRow(names[k]));
        // Gives the Steeps 10 to 14, a different one for each area. After slot 1 is removed they
        // must read 10, 12, 13, 14, 0, which shows that each moved with its name and that the last
        // slot was cleared.
        m.m_steep[k] = static_cast<std::int16_t>(10 + k);
    }
    m.OnRemoveSlot(1);
    EXPECT_EQ(m.m_slots[0], "Archery");
    EXPECT_EQ(m.m_slots[1], "Riding");
    EXPECT_EQ(m.m_slots[2], "Swimming");
    EXPECT_EQ(m.m_slots[3], "Tracking");
    EXPECT_TRUE(m.m_slots[4].empty());
    EXPECT_EQ(
        (std::vector<int>{m.m_steep[0], m.m_steep[1], m.m_steep[2], m.m_steep[3], m.m_steep[4]}),
        (std::vector<int>{10, 12, 13, 14, 0}));

    // The Steep typed beside slot 3 follows its name up to slot 2.
    m.m_steep[3] = 77;
    m.OnRemoveSlot(0);
    EXPECT_EQ(m.m_slots[2], "Tracking");
    EXPECT_EQ(m.m_steep[2], 77);
    EXPECT_TRUE(m.m_slots[3].empty());
}

TEST_F(VocationModelTest, AnEmptySlotIsStoredWithAnEmptyNameAndSteepZero) {
    CVocationModel& m = Open();
    m.m_name = "Monk";
    m.OnAddKSArea(KSRow("Archery"));
    m.m_steep[0] = 4;
    // A number can be typed beside a slot without an area. The save writes 0 for it, so no Steep
    // is stored that belongs to nothing.
    m.m_steep[1] = 99; // beside an empty slot
    m.m_steep[39] = 5;
    m.OnSave();
    const auto file = File();
    ASSERT_EQ(file.size(), kRecord);
    EXPECT_EQ(Int16At(file, 1669), 4);
    EXPECT_EQ(Int16At(file, 1671), 0);
    // The last of the 40 Steeps lies at 1669 + 78 = 1747, just before the position field.
    EXPECT_EQ(Int16At(file, 1669 + 2 * 39), 0);
    EXPECT_EQ(TextAt(file, 69 + 40, 40), "");
}

TEST_F(VocationModelTest, ANewVocationSavedWithoutANameIsABlankRecordWhoseSlotIsReusedOnce) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& m = Open();
    m.OnNew();
    // A record without a name is written, as a fourth one, but its first byte is 0, and it gets no
    // entry in the index.
    m.OnSave();
    auto file = File();
    ASSERT_EQ(file.size(), 4 * kRecord);
    EXPECT_EQ(file[3 * kRecord], 0);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Monk", "Zealot", "abbot"}));

    // Named on the same screen, the record takes its slot for good: the next
    // new vocation goes to the end, not over it.
    m.m_name = "Hermit";
    // The screen still holds the record at 3 * 1753 = 5259, so this save names it in place. If its
    // slot stayed on offer as free, Friar would overwrite Hermit.
    m.OnSave();
    EXPECT_EQ(TextAt(File(), 3 * kRecord, 40), "Hermit");
    m.OnNew();
    m.m_name = "Friar";
    m.OnSave();
    file = File();
    ASSERT_EQ(file.size(), 5 * kRecord);
    EXPECT_EQ(TextAt(file, 3 * kRecord, 40), "Hermit");
    EXPECT_EQ(TextAt(file, 4 * kRecord, 40), "Friar");
}

TEST_F(VocationModelTest, ARaceTooLongForAVocationIsRefusedAtSave) {
    ASSERT_TRUE(
        WriteRaces(dir.Path(), {{"Human", SomeAges()}, {"Longnamedfolkofthehills", SomeAges()}}));
    // Opening an empty table asks for the focus on the name. That request is taken away first, so
    // that the one read after the save can only come from the save.
    CVocationModel& m = Open();
    (void)m.TakeFocusRequest();
    m.m_name = "Monk";
    m.m_raceRow = RaceRow("Longnamedfolkofthehills");
    m.OnSave();
    ASSERT_EQ(run->prompter.m_messages.size(), 1u);
    // The race is refused before the question about saving. Its name has 23 characters, and the
    // 20-byte field holds 19 and a terminator.
    EXPECT_FALSE(run->prompter.m_messages[0].question);
    EXPECT_EQ(run->prompter.m_messages[0].text, "The race \"Longnamedfolkofthehills\" has a name "
                                                "of more than 19 characters, which a vocation "
                                                "cannot store. Please choose another race.");
    EXPECT_EQ(m.TakeFocusRequest(), CVocationModel::EFocus::Race);
    EXPECT_TRUE(File().empty());
    EXPECT_TRUE(run->vocations.m_index.empty());
}

TEST_F(VocationModelTest, ARaceMissingFromTheRaceTableShowsNoSelectionAndASaveKeepsIt) {
    ASSERT_TRUE(WriteVocations(dir.Path(),
                               {{"Archer", 'P', 1, 9, 5, "Elf"}, {"Bard", 'M', 1, 9, 5, "Gnome"}}));
    CVocationModel& m = Open();
    EXPECT_EQ(m.m_raceRow, RaceRow("Elf"));
    m.OnNext();
    EXPECT_EQ(m.m_name, "Bard");
    // A race that cannot be found must clear the selection. If the row of Elf stayed, the next
    // save would write Elf over the vocation's own race.
    EXPECT_EQ(m.m_raceRow, -1); // not the Elf of the vocation shown before
    m.m_secStart = 4;
    m.OnSave();
    // With no race selected, the save leaves the stored name alone, at offset 47 of the second
    // record.
    EXPECT_EQ(TextAt(File(), kRecord + 47, 20), "Gnome");
}

TEST_F(VocationModelTest, DeleteBlanksTheRecordFreesItsSlotAndShowsTheNextVocation) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree)); // Zealot 0, abbot 1753, Monk 3506
    CVocationModel& m = Open();
    m.OnNext(); // Zealot
    const auto before = File();

    // The first delete is refused and must leave the file as it was. The second has no queued
    // answer and so goes through.
    run->prompter.AddAnswer(false);
    m.OnDelete();
    EXPECT_EQ(File(), before);
    EXPECT_EQ(run->prompter.m_messages.back(),
              (Message{"Are you sure you want to delete this Vocation", "", true}));

    m.OnDelete();
    auto file = File();
    ASSERT_EQ(file.size(), before.size());
    EXPECT_EQ(file[0], 0);
    // Only the first byte of the name changes.
    EXPECT_TRUE(std::equal(file.begin() + 1, file.end(), before.begin() + 1));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Monk", "abbot"}));
    // The screen moves on to the entry that followed the deleted one.
    EXPECT_EQ(m.m_name, "abbot");

    // The deleted record's slot is where the next new vocation goes.
    m.OnNew();
    m.m_name = "Nun";
    m.OnSave();
    file = File();
    // The size is unchanged because the new record went into the freed slot at 0 and was not added
    // at the end.
    EXPECT_EQ(file.size(), before.size());
    EXPECT_EQ(TextAt(file, 0, 40), "Nun");
}

TEST_F(VocationModelTest, DeletingTheLastShowsTheNewLastAndDeletingTheOnlyOneStartsANewVocation) {
    ASSERT_TRUE(WriteVocations(dir.Path(), {{"Archer"}, {"Bard"}}));
    CVocationModel& m = Open();
    m.OnNext();
    // Bard is the last entry, so there is no next one to show and the screen falls back to Archer.
    // Once that is deleted too, the defaults of a new vocation appear.
    m.OnDelete();
    EXPECT_EQ(m.m_name, "Archer");
    m.OnDelete();
    EXPECT_TRUE(run->vocations.m_index.empty());
    EXPECT_EQ(m.m_name, "");
    EXPECT_EQ(m.m_secStart, 5);
    const auto file = File();
    EXPECT_EQ(file[0], 0);
    EXPECT_EQ(file[kRecord], 0);
    // The new vocation of the empty table takes a freed slot.
    m.m_name = "Cleric";
    m.OnSave();
    // Two slots are free at this point. The test does not fix which one is taken, only that the
    // file does not grow.
    EXPECT_EQ(File().size(), 2 * kRecord);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Cleric"}));
}

TEST_F(VocationModelTest, DeletingAnUnsavedNewVocationChangesNothing) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& m = Open();
    m.OnNew();
    const auto before = File();
    // A new vocation has no entry to delete until it is saved. The last message says so, and the
    // three stored ones stay.
    m.OnDelete();
    EXPECT_EQ(run->prompter.m_messages.back(), (Message{"Cant find Vocation in List", "", false}));
    EXPECT_EQ(File(), before);
    EXPECT_EQ(IndexNames().size(), 3u);
}

TEST_F(VocationModelTest, AfterSavingTheShownVocationWithoutANameNextAndPrevGoOnFromItsPlace) {
    ASSERT_TRUE(WriteVocations(dir.Path(), {{"Archer"}, {"Bard"}, {"Cleric"}}));
    CVocationModel& m = Open();
    m.OnNext(); // Bard
    // Saving a shown vocation without its name works like a delete: the first byte of the record
    // becomes 0 and the entry goes. The place in the list is kept between its neighbours, so Next
    // leads to Cleric and Prev from there to Archer.
    m.m_name.clear();
    m.OnSave();
    EXPECT_EQ(File()[kRecord], 0);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Archer", "Cleric"}));
    m.OnNext();
    EXPECT_EQ(m.m_name, "Cleric");

    m.OnPrev();
    m.m_name.clear(); // Archer, the first, loses its name
    m.OnSave();
    m.OnPrev();
    EXPECT_EQ(m.m_name, "Cleric"); // nothing before it: the first entry
}

TEST_F(VocationModelTest, AFailedWriteLeavesTheIndexAsTheFileHasItAndASecondTryWorks) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CFaultyOpener opener;
    // The run is built by hand because the opener with the fault switch has to be passed to it.
    // Opening still reads normally, as only writes are made to fail.
    run = std::make_unique<CEditorRun>(dir.Path(), opener);
    model = std::make_unique<CVocationModel>(run->context);
    CVocationModel& m = *model;
    m.OnOpen(); // Monk
    const auto before = File();
    opener.m_faults.m_failWrite = true;
    m.m_name = "Hermit";
    m.OnSave();
    // The first message is the usual question, and the second reports the failure.
    ASSERT_EQ(run->prompter.m_messages.size(), 2u);
    EXPECT_EQ(run->prompter.m_messages[1].text,
              "Cannot write voc.lst (Input/output error). The record was not saved.");
    EXPECT_EQ(File(), before);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Monk", "Zealot", "abbot"}));
    // The table's own record is put back to Monk, in step with the file, while the screen keeps
    // the new text. The second save can therefore still find the old entry and rename it.
    EXPECT_EQ(run->vocations.m_name, "Monk");
    EXPECT_EQ(m.m_name, "Hermit"); // what was typed is not lost

    opener.m_faults.m_failWrite = false;
    m.OnSave();
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Hermit", "Zealot", "abbot"}));
    EXPECT_EQ(TextAt(File(), 2 * kRecord, 40), "Hermit");
}

TEST_F(VocationModelTest, OfTwoVocationsOfOneNameASaveTakesTheEntryOfTheOneShown) {
    ASSERT_TRUE(WriteVocations(dir.Path(), {{"Monk", 'M', 1, 3, 2}, {"Monk", 'S', 4, 6, 5}}));
    CVocationModel& m = Open();
    m.OnNext();
    EXPECT_EQ(m.m_secMin, 4);
    // The second Monk is shown, at position 1753. A search by name alone would find the first one
    // and leave the index pointing at the wrong record, so the positions are checked along with
    // the names.
    m.m_name = "Abbot";
    m.OnSave();
    const auto& index = run->vocations.m_index;
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index.begin()->m_name, "Abbot");
    EXPECT_EQ(index.begin()->m_position, static_cast<int>(kRecord));
    EXPECT_EQ(std::next(index.begin())->m_name, "Monk");
    EXPECT_EQ(std::next(index.begin())->m_position, 0);
}

TEST_F(VocationModelTest, ARenamedVocationWithoutAnEntryIsReportedAndSavedAllTheSame) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& m = Open(); // Monk
    // Removes the entry behind the editor's back. The save cannot find the one to replace, so it
    // reports that, but it still writes the record and adds an entry under the new name.
    run->vocations.RemoveEntry(run->vocations.FindEntry("Monk"));
    m.m_name = "Hermit";
    m.OnSave();
    EXPECT_EQ(run->prompter.m_messages.back(), (Message{"New Vocation not acceptable", "", false}));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Hermit", "Zealot", "abbot"}));
    EXPECT_EQ(TextAt(File(), 2 * kRecord, 40), "Hermit");
}

TEST_F(VocationModelTest, MainMenuEndsOkOnlyWhenTheFieldsReadAndCancelEndsAtOnce) {
    CVocationModel& m = Open();
    bool readOk = false;
    // The callback stands for reading the window's fields. While it returns false, the screen must
    // not end, or an unreadable entry would be lost without notice. Cancel reads nothing and ends
    // at once.
    m.OnMainMenu([&] { return readOk; });
    EXPECT_FALSE(m.Ended());
    readOk = true;
    m.OnMainMenu([&] { return readOk; });
    EXPECT_TRUE(m.EndedOk());
    EXPECT_TRUE(File().empty()); // nothing is written on leaving

    CVocationModel other(run->context);
    other.OnOpen();
    other.OnCancel();
    EXPECT_EQ(other.End(), CScreenModel::EEnd::Cancel);
}

TEST_F(VocationModelTest, AddingAndRemovingGoOnAfterAFailedReadButSaveStops) {
    CVocationModel& m = Open();
    int reads = 0;
    // Counts its calls as well as failing. The total of 3 shows that each action reads the fields
    // exactly once, although only the save gives up when that fails.
    const FieldReader failing = [&] {
        ++reads;
        return false;
    };
    m.OnAddKSArea(KSRow("Archery"), failing);
    EXPECT_EQ(m.m_slots[0], "Archery");
    m.OnRemoveSlot(0, failing);
    EXPECT_TRUE(m.m_slots[0].empty());
    m.m_name = "Monk";
    m.OnSave(failing);
    EXPECT_EQ(reads, 3);
    EXPECT_TRUE(run->prompter.m_messages.empty()); // not even the question
    EXPECT_TRUE(File().empty());
}

TEST_F(VocationModelTest, SavingUnderANameAnotherVocationHasAsksFirst) {
    ASSERT_TRUE(WriteVocations(dir.Path(), kThree));
    CVocationModel& m = Open();
    ASSERT_EQ(m.m_name, "Monk");
    const auto before = File();
    const Message question{"Another vocation is already called Zealot. Only the first of them is used. Save anyway?",
                           "", true};
    // The yes answers the usual question about saving, and the no answers the second one, about
    // the name. Both must be agreed to before anything is written.
    run->prompter.AddAnswer(true);
    run->prompter.AddAnswer(false);
    m.m_name = "Zealot";
    m.OnSave();
    ASSERT_EQ(run->prompter.m_messages.size(), 2u);
    EXPECT_EQ(run->prompter.m_messages[1], question);
    EXPECT_EQ(File(), before);
    EXPECT_EQ(m.m_name, "Zealot");

    run->prompter.m_messages.clear();
    // The screen still shows Zealot and no answers are queued, so both questions count as yes. The
    // index then holds two entries of that name, and the old Monk record at 3506 carries it.
    m.OnSave();
    ASSERT_EQ(run->prompter.m_messages.size(), 2u);
    EXPECT_EQ(run->prompter.m_messages[1], question);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Zealot", "Zealot", "abbot"}));
    EXPECT_EQ(TextAt(File(), 2 * kRecord, 40), "Zealot");

    // Saved again under its own name, it still shares it with the first
    // Zealot; under a name of its own, only the usual question comes.
    run->prompter.m_messages.clear();
    m.OnSave();
    EXPECT_EQ(run->prompter.m_messages.size(), 2u);
    run->prompter.m_messages.clear();
    m.m_name = "Hermit";
    m.OnSave();
    EXPECT_EQ(run->prompter.m_messages.size(), 1u);
}

} // namespace
} // namespace vantarrows::test
