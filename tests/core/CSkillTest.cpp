/*
 * Checks the K/S table that CSkill keeps in skill.lst, a file of 755-byte records. Open reads the
 * file once into an index by name and a stack of blank slots. SelectByName or LoadCurrent then
 * copies a record into the fields, AllocatePosition picks a place for a new one, and Store writes
 * the fields at m_position. The index is changed by separate calls, AddEntry and RemoveEntry. Most
 * tests compare the bytes of the file with a hand-made image; others use damaged files, failing
 * file operations or tens of thousands of records.
 */
#include "CFaultyFiles.h"
#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CRawSkillFile.h"
#include "core/CSkill.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// A K/S area record image, offset by offset.
Bytes SkillImage(std::string_view name, std::int32_t position, char trait = 'M', std::int16_t spellList = 0,
                 std::vector<std::string> subAreas = {}) {
    // Sets only the fields that the tests need and leaves the rest zero. The sixteen sub-areas of
    // 40 bytes start at 75 and end at 715, where the cross-study name takes the last 40 bytes up
    // to 755. The position is stored as given, so a test can make a record that claims a wrong
    // place.
    CBytes b(755);
    b.Text(0, name).Byte(40, static_cast<std::uint8_t>(trait)).Text(41, "MMCap").Int16(55, spellList).Int32(71, position);
    for (std::size_t k = 0; k < subAreas.size(); ++k)
        b.Text(75 + 40 * k, subAreas[k]);
    return b;
}

// Lists the names in index order. Blank records do not appear, since they are kept as free slots.
std::vector<std::string> IndexNames(const CSkill& skills) {
    std::vector<std::string> names;
    for (const auto& entry : skills.m_index)
        names.push_back(entry.m_name);
    return names;
}

// The index as names with their positions, in its order.
std::vector<std::pair<std::string, std::int32_t>> IndexEntries(const CSkill& skills) {
    std::vector<std::pair<std::string, std::int32_t>> entries;
    for (const auto& entry : skills.m_index)
        entries.emplace_back(entry.m_name, entry.m_position);
    return entries;
}

class SkillTable : public ::testing::Test {
protected:
    // The fixture does not open a table: each test puts its file in place first, because Open
    // reads it only once.
    std::filesystem::path File() const { return m_dir / "skill.lst"; }
    CTempDir m_dir;
    CScriptedPrompter m_prompter;
};

} // namespace

TEST_F(SkillTable, StoreWritesEveryFieldAtItsOffset) {
    // An empty file that already exists keeps Open from importing skills.lst, so no message about
    // a missing raw file gets in the way.
    WriteFile(File(), {});
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    ASSERT_TRUE(skills.AllocatePosition());
    EXPECT_EQ(skills.m_position, 0);
    skills.m_name = "Dweomercraeft";
    skills.m_trait = 'S';
    skills.m_attribute1 = "SMCap";
    skills.m_attribute2 = "SPPow";
    skills.m_hekaGenerating = 1;
    skills.m_spellList = 1;
    // A value other than 0 and 1 shows that the number is stored as it is, with its sign.
    skills.m_crossStudies = -2;
    skills.m_hekaAttribute1 = "SM";
    skills.m_hekaAttribute2 = "SMSpd";
    for (std::size_t k = 0; k < 16; ++k)
        skills.m_subAreas[k] = "Sub" + std::to_string(k);
    // 39 characters and the zero byte fill the 40-byte field to its end, right before the
    // cross-study name.
    skills.m_subAreas[15] = std::string(39, 'z');
    skills.m_crossStudy = "Alchemy";
    ASSERT_TRUE(skills.Store());

    CBytes expected(755);
    // The two attribute fields start at 41 and 47 and are followed at 53, so each has six bytes:
    // five characters and a zero byte.
    expected.Text(0, "Dweomercraeft").Byte(40, 'S').Text(41, "SMCap").Text(47, "SPPow");
    expected.Int16(53, 1).Int16(55, 1).Int16(57, -2).Text(59, "SM").Text(65, "SMSpd").Int32(71, 0);
    for (std::size_t k = 0; k < 15; ++k)
        expected.Text(75 + 40 * k, "Sub" + std::to_string(k));
    expected.Text(75 + 40 * 15, std::string(39, 'z')).Text(715, "Alchemy");
    EXPECT_EQ(ReadFile(File()), expected.Get());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SkillTable, LoadCurrentReadsEveryFieldOfAHandMadeRecord) {
    // Bytes after a terminator carry no meaning; a field with no zero byte
    // at all gives up to its last byte.
    CBytes record(755, 0xEE);
    // The record starts out filled with 0xEE, so whatever is not set here keeps that value. The
    // spell list 0x0100 has a low byte of zero and would read as 0 if only one byte were used.
    record.Text(0, "Riding").Byte(40, 'P').Text(41, "PNCap").Text(47, "").Int16(53, 0).Int16(55, 0x0100);
    record.Int16(57, 1).Text(59, "P").Text(65, "PMPow").Int32(71, 755);
    record.Text(75, "Horse").Text(115, "Camel").Text(155, "");
    record.Text(715, "Boating");
    WriteFile(File(), Concat({SkillImage("First", 0), record}));

    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    ASSERT_TRUE(skills.SelectByName("Riding"));
    EXPECT_EQ(skills.m_name, "Riding");
    EXPECT_EQ(skills.m_trait, 'P');
    EXPECT_EQ(skills.m_attribute1, "PNCap");
    EXPECT_EQ(skills.m_attribute2, "");
    EXPECT_EQ(skills.m_hekaGenerating, 0);
    EXPECT_EQ(skills.m_spellList, 0x0100);
    EXPECT_EQ(skills.m_crossStudies, 1);
    EXPECT_EQ(skills.m_hekaAttribute1, "P");
    EXPECT_EQ(skills.m_hekaAttribute2, "PMPow");
    EXPECT_EQ(skills.m_position, 755);
    EXPECT_EQ(skills.m_subAreas[0], "Horse");
    EXPECT_EQ(skills.m_subAreas[1], "Camel");
    EXPECT_EQ(skills.m_subAreas[2], "");
    EXPECT_EQ(skills.m_subAreas[3], std::string(39, '\xEE')) << "a field with no zero byte";
    EXPECT_EQ(skills.m_crossStudy, "Boating");
    EXPECT_EQ(skills.m_cursor->m_spellList, 0x0100);
}

TEST_F(SkillTable, IndexIsInByteOrderWithEqualNamesInFileOrder) {
    WriteFile(File(), Concat({SkillImage("abacus", 0), SkillImage("Zither", 755), SkillImage("\xC9mile", 1510),
                              SkillImage("Zither", 2265), SkillImage("", 3020)}));
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    // Capitals come before small letters, and the byte 0xC9 comes last because bytes are compared
    // as unsigned. The blank fifth record is missing from the list.
    EXPECT_EQ(IndexNames(skills), (std::vector<std::string>{"Zither", "Zither", "abacus", "\xC9mile"}));
    EXPECT_EQ(skills.m_index.begin()->m_position, 755);
    EXPECT_EQ(std::next(skills.m_index.begin())->m_position, 2265);
    EXPECT_FALSE(skills.HasCurrent()) << "opening leaves the cursor at none";

    ASSERT_TRUE(skills.SelectByName("Zither"));
    EXPECT_EQ(skills.m_position, 755) << "the first of two equal names";

    // An entry added later goes after the ones already there.
    skills.m_name = "Zither";
    skills.m_position = 3020;
    // Takes the name and position from the fields and changes the index only. The new entry goes
    // behind the two Zithers from the file and before abacus.
    const auto added = skills.AddEntry();
    EXPECT_EQ(std::prev(added)->m_position, 2265);
    EXPECT_EQ(std::next(added)->m_name, "abacus");
}

TEST_F(SkillTable, FindingByNameIsExactAndMovesTheCursorOnlyWhenSelecting) {
    WriteFile(File(), Concat({SkillImage("Alchemy", 0), SkillImage("Riding", 755)}));
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    skills.m_cursor = skills.First();

    skills.m_name = "Riding";
    // Without an argument the name to find is taken from the m_name field.
    EXPECT_EQ(skills.FindEntry()->m_position, 755);
    EXPECT_EQ(skills.FindEntry("riding"), skills.None());
    EXPECT_EQ(skills.FindEntry("Ridin"), skills.None());
    EXPECT_EQ(skills.FindEntry(""), skills.None());
    EXPECT_EQ(skills.m_cursor, skills.First()) << "FindEntry leaves the cursor alone";

    skills.m_name = "unchanged";
    EXPECT_FALSE(skills.SelectByName(""));
    EXPECT_EQ(skills.m_cursor, skills.First()) << "an empty name changes nothing";
    // A name that is not found clears the cursor but leaves the fields alone. An empty name, as
    // above, does not even move the cursor.
    EXPECT_FALSE(skills.SelectByName("Rid"));
    EXPECT_FALSE(skills.HasCurrent());
    EXPECT_EQ(skills.m_name, "unchanged");
    EXPECT_FALSE(skills.LoadCurrent()) << "no current entry: nothing is read";
    EXPECT_EQ(skills.m_name, "unchanged");
}

TEST_F(SkillTable, BrowsingAndRemovingKeepTheCursorValid) {
    WriteFile(File(), Concat({SkillImage("A", 0), SkillImage("B", 755), SkillImage("C", 1510)}));
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    skills.m_cursor = skills.Last();
    EXPECT_EQ(skills.m_cursor->m_name, "C");
    // Stepping past either end gives None and does not wrap round.
    EXPECT_EQ(skills.Next(skills.m_cursor), skills.None());
    EXPECT_EQ(skills.Previous(skills.First()), skills.None());

    // The cursor is on C while A goes and AA comes. Changes to other entries must not disturb it.
    skills.RemoveEntry(skills.FindEntry("A"));
    skills.m_name = "AA";
    skills.m_position = 0;
    skills.AddEntry();
    EXPECT_EQ(skills.m_cursor->m_name, "C") << "others come and go, the cursor stays";
    EXPECT_EQ(skills.Previous(skills.m_cursor)->m_name, "B");

    // Gives back the entry after the removed one. C was the last, so that is None, and the cursor
    // is cleared with it.
    const auto after = skills.RemoveEntry(skills.m_cursor);
    EXPECT_EQ(after, skills.None());
    EXPECT_FALSE(skills.HasCurrent()) << "removing the current entry leaves none";
}

TEST_F(SkillTable, BlankSlotsAreReusedLastInFirstOut) {
    WriteFile(File(), Concat({SkillImage("A", 0), SkillImage("", 755), SkillImage("C", 1510), SkillImage("", 2265),
                              SkillImage("E", 3020)}));
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    // The offsets are pushed as the blank records are met and taken from the back, so 2265 is
    // handed out before 755.
    EXPECT_EQ(skills.m_freeSlots, (std::vector<std::int32_t>{755, 2265})) << "stacked in file order";
    ASSERT_TRUE(skills.AllocatePosition());
    EXPECT_EQ(skills.m_position, 2265) << "the last blank slot in the file comes first";
    ASSERT_TRUE(skills.AllocatePosition());
    EXPECT_EQ(skills.m_position, 755);
    ASSERT_TRUE(skills.AllocatePosition());
    // Both blank slots are used up, so the place is the end of the file: 5 * 755 = 3775.
    EXPECT_EQ(skills.m_position, 3775) << "then the end of the file";
    // The file grows only when the record is stored, so giving up after AllocatePosition leaves it
    // as it was.
    EXPECT_EQ(ReadFile(File()).size(), 3775u) << "allocating writes nothing";
}

TEST_F(SkillTable, DeletedSlotsAreReusedAndAStoreChangesOnlyItsRecord) {
    WriteFile(File(), Concat({SkillImage("A", 0, 'M', 0, {"a1", "a2"}), SkillImage("B", 755), SkillImage("C", 1510)}));
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    const auto before = ReadFile(File());

    for (const char* name : {"A", "B"}) {
        ASSERT_TRUE(skills.SelectByName(name));
        // RemoveEntry takes the name out of the index and DeleteCurrent blanks the record in the
        // file. Neither does the work of the other. The delete finds its place through the
        // position that SelectByName loaded.
        skills.RemoveEntry(skills.m_cursor);
        ASSERT_TRUE(skills.DeleteCurrent());
        EXPECT_EQ(skills.m_name, "");
    }
    auto expected = before;
    // A record counts as blank when its name starts with a zero byte, so one byte for each deleted
    // record is all that changes.
    expected[0] = 0;
    expected[755] = 0;
    EXPECT_EQ(ReadFile(File()), expected) << "only the first byte of each name is cleared";
    EXPECT_EQ(skills.m_freeSlots, (std::vector<std::int32_t>{0, 755}));

    // The two new records fill B's slot first, then A's.
    for (const char* name : {"New1", "New2"}) {
        // The place is taken first and the fields are cleared after it, which keeps m_position.
        // Store writes only the file, so AddEntry has to follow before the record can be found by
        // name.
        ASSERT_TRUE(skills.AllocatePosition());
        skills.ClearFields();
        skills.m_name = name;
        ASSERT_TRUE(skills.Store());
        skills.AddEntry();
    }
    EXPECT_EQ(skills.FindEntry("New1")->m_position, 755);
    EXPECT_EQ(skills.FindEntry("New2")->m_position, 0);
    const auto after = ReadFile(File());
    ASSERT_EQ(after.size(), before.size()) << "reused slots do not grow the file";
    // Record C starts at 1510 and must be the same byte for byte.
    EXPECT_EQ(Bytes(after.begin() + 1510, after.end()), Bytes(before.begin() + 1510, before.end()));
    CSkill reread(m_prompter, m_dir.Path());
    reread.Open();
    EXPECT_EQ(IndexNames(reread), (std::vector<std::string>{"C", "New1", "New2"}));
}

TEST_F(SkillTable, MisplacedPositionsNeverLeadASaveOntoAnotherRecord) {
    // The second record claims to stand at offset 0, the third far outside the file.
    WriteFile(File(), Concat({SkillImage("A", 0), SkillImage("B", 0), SkillImage("C", 99999), SkillImage("", 0)}));
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    // The index counts the place from the order in the file, 1 * 755 here, and ignores the
    // position stored in the record.
    EXPECT_EQ(skills.FindEntry("B")->m_position, 755);
    EXPECT_EQ(skills.FindEntry("C")->m_position, 1510);
    EXPECT_EQ(skills.m_freeSlots, (std::vector<std::int32_t>{2265}));
    const auto before = ReadFile(File());

    ASSERT_TRUE(skills.SelectByName("B"));
    EXPECT_EQ(skills.m_position, 755) << "the place it was read from";
    skills.m_trait = 'S';
    ASSERT_TRUE(skills.Store());
    const auto after = ReadFile(File());
    // Compares everything except the saved record. The first 755 is where the record starts and
    // the second is its length.
    EXPECT_EQ(Outside(after, 755, 755), Outside(before, 755, 755));
    EXPECT_EQ(after[755 + 40], 'S');
    EXPECT_EQ(after[755 + 71], 0xF3) << "the position field is mended on save (755 = 0x2F3)";

    // A position that is not a record slot of the file is refused.
    skills.m_position = 100;
    // 100 is not a multiple of 755, so writing there would cover parts of two records. The 6795
    // tried next is a multiple but lies far beyond the end of the file at 3020.
    EXPECT_FALSE(skills.Store());
    skills.m_position = 755 * 9;
    EXPECT_FALSE(skills.Store());
    EXPECT_EQ(ReadFile(File()), after);
    ASSERT_EQ(m_prompter.m_messages.size(), 2u);
    EXPECT_EQ(m_prompter.m_messages[0].text,
              "Cannot write skill.lst (the record has no place of its own in the file). The record was not saved.");
}

TEST_F(SkillTable, BadFilesLoadWithoutHarmToGoodRecords) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::size_t entries;
    };
    Bytes foreign(10000);
    // A simple generator with a fixed start gives the same bytes on every run. The top byte is
    // used because the low bits of such a generator repeat after a few steps.
    std::uint32_t state = 12345;
    for (auto& b : foreign) {
        state = state * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    Bytes noZeros(755 * 2, 'x');
    // The last value is the number of whole records, with any rest left out: 10000 bytes hold 13
    // records of 755, which end at 9815.
    const Case cases[] = {
        {"empty file", {}, 0},
        {"shorter than a record", Bytes(754, 'q'), 0},
        {"trailing partial record", Concat({SkillImage("A", 0), SkillImage("B", 755), Bytes(300, 'y')}), 2},
        {"no zero byte anywhere", noZeros, 2},
        {"foreign bytes", foreign, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTempDir dir;
        WriteFile(dir / "skill.lst", c.bytes);
        CScriptedPrompter prompter;
        CSkill skills(prompter, dir.Path());
        skills.Open();
        // A whole record goes either to the index or to the free slots, depending on its first
        // byte, so the two are counted together.
        EXPECT_EQ(skills.m_index.size() + skills.m_freeSlots.size(), c.entries);
        // Every record loads and saves back in its own place only.
        for (auto it = skills.First(); it != skills.None(); it = skills.Next(it)) {
            const auto before = ReadFile(dir / "skill.lst");
            skills.m_cursor = it;
            ASSERT_TRUE(skills.LoadCurrent());
            EXPECT_LE(skills.m_name.size(), 39u);
            ASSERT_TRUE(skills.Store());
            // Taken from the index entry, so the check also shows that Store wrote to the place
            // the record was read from.
            const auto at = static_cast<std::size_t>(it->m_position);
            EXPECT_EQ(Outside(ReadFile(dir / "skill.lst"), at, 755), Outside(before, at, 755));
        }
        // A new record goes after the last whole one, so it is found again at the next load.
        ASSERT_TRUE(skills.AllocatePosition());
        // The place after the last whole record, which may be over a trailing part of one. This
        // holds because none of the cases has a blank record; a free slot would be handed out
        // first.
        EXPECT_EQ(skills.m_position, static_cast<std::int32_t>(c.entries * 755));
        skills.ClearFields();
        skills.m_name = "Added";
        ASSERT_TRUE(skills.Store());
        // Reading the file afresh proves that the new record stands on a record border, not just
        // that the open table remembers it.
        CSkill reread(prompter, dir.Path());
        reread.Open();
        ASSERT_TRUE(reread.SelectByName("Added"));
        EXPECT_EQ(reread.m_position, static_cast<std::int32_t>(c.entries * 755));
        EXPECT_TRUE(prompter.m_messages.empty()) << prompter.m_messages.front().text;
    }
}

TEST_F(SkillTable, TextsThatDoNotFitAreRefused) {
    WriteFile(File(), {});
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    skills.AllocatePosition();
    skills.m_name = std::string(39, 'n');
    EXPECT_TRUE(skills.Store()) << "39 characters fit a 40-byte field";
    // One character too many, since the zero byte needs a place as well. The message counts
    // sub-areas from 1, so index 2 is reported as sub-area 3.
    skills.m_subAreas[2] = std::string(40, 's');
    EXPECT_FALSE(skills.Store());
    skills.m_subAreas[2] = "ok";
    // Six characters would fill the whole attribute field and leave no room for the zero byte.
    skills.m_attribute1 = "MMCapX";
    EXPECT_FALSE(skills.Store());
    // The length is given so that the zero byte and the C after it stay in the string. Stored like
    // this, the text would come back as MM.
    skills.m_attribute1 = std::string("MM\0C", 4);
    EXPECT_FALSE(skills.Store());
    ASSERT_EQ(m_prompter.m_messages.size(), 3u);
    EXPECT_EQ(m_prompter.m_messages[0].text,
              "Cannot write skill.lst (the sub-area 3 has more than 39 characters). The record was not saved.");
    EXPECT_EQ(m_prompter.m_messages[1].text,
              "Cannot write skill.lst (the first attribute has more than 5 characters). The record was not saved.");
    EXPECT_EQ(m_prompter.m_messages[2].text,
              "Cannot write skill.lst (the first attribute holds a zero byte). The record was not saved.");
    // The refused saves must not have written anything: the record still has the empty sub-area
    // from the first, accepted save.
    CSkill reread(m_prompter, m_dir.Path());
    reread.Open();
    ASSERT_TRUE(reread.SelectByName(std::string(39, 'n')));
    EXPECT_EQ(reread.m_subAreas[2], "");
}

TEST_F(SkillTable, FailedReadsAndWritesAreReportedAndChangeNothing) {
    WriteFile(File(), Concat({SkillImage("A", 0), SkillImage("B", 755)}));
    const auto before = ReadFile(File());
    CFaultyOpener opener;
    CSkill skills(m_prompter, m_dir.Path(), opener);
    skills.Open();
    ASSERT_TRUE(skills.SelectByName("B"));

    // The faults are switched on and off while the table stays open, so each step fails in just
    // the way it is meant to.
    opener.m_faults.m_failRead = true;
    // The cursor moves to A while the fields still hold B. The failed load must not mix the two.
    skills.m_cursor = skills.First();
    EXPECT_FALSE(skills.LoadCurrent());
    EXPECT_EQ(skills.m_name, "B") << "the fields keep what they held";
    opener.m_faults.m_failRead = false;

    skills.m_trait = 'S';
    opener.m_faults.m_failWrite = true;
    EXPECT_FALSE(skills.Store());
    opener.m_faults.m_failWrite = false;
    // Now the write works and only the commit fails. By then the new bytes are in the file, so the
    // table has to write the old ones back.
    opener.m_faults.m_failSync = true;
    EXPECT_FALSE(skills.Store()) << "a commit that fails is a failed save";
    EXPECT_EQ(ReadFile(File()), before) << "and the record is put back as it was";
    // Remembers the place of B, because the next AllocatePosition moves m_position to the end of
    // the file at 1510. It is put back below, so that the delete works on B.
    const auto shown = skills.m_position;
    ASSERT_TRUE(skills.AllocatePosition());
    EXPECT_FALSE(skills.Store());
    EXPECT_EQ(ReadFile(File()), before) << "a new record that failed is taken off the end";
    skills.m_position = shown;
    opener.m_faults.m_failSync = false;

    skills.RemoveEntry(skills.FindEntry("B"));
    opener.m_faults.m_failWrite = true;
    EXPECT_FALSE(skills.DeleteCurrent());
    EXPECT_EQ(skills.m_name, "B") << "the record is still live, under its name";
    // The slot may be offered again only after the delete has reached the file. Otherwise a new
    // record could be put over B, which is still there.
    EXPECT_TRUE(skills.m_freeSlots.empty());
    opener.m_faults.m_failWrite = false;

    // There are no free slots, so the place for a new record depends on the length of the file,
    // and without it nothing can be allocated.
    opener.m_faults.m_failLength = true;
    EXPECT_FALSE(skills.AllocatePosition());

    std::vector<std::string> texts;
    for (const auto& m : m_prompter.m_messages)
        texts.push_back(m.text);
    // One message for each failure, in order. The three about saving come from the failed write,
    // the failed commit and the failed new record.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Cannot read skill.lst (Input/output error). The record was not loaded.",
                         "Cannot write skill.lst (Input/output error). The record was not saved.",
                         "Cannot write skill.lst (Input/output error). The record was not saved.",
                         "Cannot write skill.lst (Input/output error). The record was not saved.",
                         "Cannot write skill.lst (Input/output error). The record was not deleted.",
                         "Cannot write skill.lst (Input/output error). The new record cannot be saved.",
                     }));
    EXPECT_EQ(ReadFile(File()), before);
}

TEST_F(SkillTable, AFileThatCanBeNeitherOpenedNorCreatedIsReportedOnce) {
    CSkill skills(m_prompter, m_dir / "no such folder");
    skills.Open();
    skills.Open();
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "Cannot open skill.lst");
    EXPECT_EQ(m_prompter.m_messages[0].caption, "");
    EXPECT_TRUE(skills.m_index.empty());
    // The table counts as loaded even after the failure, which is why the second Open does not try
    // or report again.
    EXPECT_EQ(skills.m_loaded, 1);

    skills.AllocatePosition();
    skills.m_name = "X";
    EXPECT_FALSE(skills.Store());
    // Only the last message is compared, so it does not matter here whether AllocatePosition has
    // reported something too.
    EXPECT_EQ(m_prompter.m_messages.back().text,
              "Cannot write skill.lst (the file is not open). The record was not saved.");
}

TEST_F(SkillTable, AnExistingFileThatCannotBeOpenedIsNeverEmptied) {
    WriteFile(File(), SkillImage("A", 0));
    CFaultyOpener opener;
    // The file is there but can't be opened. Treating that like a missing file and creating a new
    // one would lose its records.
    opener.m_faults.m_failOpen = true;
    CSkill skills(m_prompter, m_dir.Path(), opener);
    skills.Open();
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "Cannot open skill.lst");
    EXPECT_EQ(ReadFile(File()), SkillImage("A", 0));
}

TEST_F(SkillTable, ASecondOpenDoesNotReadTheFileAgain) {
    WriteFile(File(), SkillImage("A", 0));
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    // The file now holds two records, but the table keeps the index from its first reading.
    WriteFile(File(), Concat({SkillImage("A", 0), SkillImage("B", 755)}));
    skills.Open();
    EXPECT_EQ(IndexNames(skills), (std::vector<std::string>{"A"}));
}

TEST_F(SkillTable, FilesAreFoundWhateverTheirLetterCase) {
    WriteFile(m_dir / "SKILL.LST", SkillImage("Upper", 0));
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    EXPECT_EQ(IndexNames(skills), (std::vector<std::string>{"Upper"}));
    // The table goes on under the name found on disk, and no second file in lower case is made
    // beside it.
    EXPECT_EQ(skills.FileName(), "SKILL.LST");
    EXPECT_FALSE(std::filesystem::exists(File()));

    // The exact name wins over another case.
    CTempDir both;
    // Two files whose names differ only in letter case, in a folder of their own. On a system that
    // ignores case they would be one file.
    WriteFile(both / "Skill.Lst", SkillImage("Other", 0));
    WriteFile(both / "skill.lst", SkillImage("Exact", 0));
    CSkill exact(m_prompter, both.Path());
    exact.Open();
    EXPECT_EQ(IndexNames(exact), (std::vector<std::string>{"Exact"}));
}

TEST_F(SkillTable, ALargeFileLoadsInNameOrderWithEqualNamesInFileOrder) {
    // Many records with few names: the loaded index must be what inserting
    // them one by one in file order gives, whether the file is in no order,
    // already in name order or in reverse order, and for names that agree
    // in their first two bytes or in their first ten (the parts the load
    // sorts by before it compares whole names); a few hundred records and
    // enough for long runs of one name.
    const std::string ten = "Abcdefghij";
    // Compared as unsigned bytes these run Abc, B, a, a\x01, ab, abc, b and last the one starting
    // with 0xE9. A name that is the start of another comes before it, also when the next byte is
    // as low as 1.
    const std::vector<std::string> shortNames = {"b", "a", "ab", "B", "\xE9t\xE9", "abc", "a\x01", "Abc"};
    const std::vector<std::string> longNames = {ten, ten + "a", ten + "\xFF", ten + "A", "Abcdefghi", "Abcdefghik",
                                                "Ab", "Ab\x80", "Abc", ten + "aa"};
    // And many names of any bytes, most of them apart in their first bytes.
    const auto manyNames = AnyByteNames(600, 12, 7);
    enum class EShape { Random, Sorted, Reversed };
    // And with a file whose length cannot be asked, so that the load
    // expects no number of records and makes room for their keys as they come.
    CFaultyOpener unmeasured;
    unmeasured.m_faults.m_failLength = true;
    // Every mix of opener, record count, name list and order is loaded in turn. The trace text
    // names the mix in which a check failed.
    for (CFileOpener* opener : {&CFileOpener::Disk(), static_cast<CFileOpener*>(&unmeasured)})
    for (const std::int32_t count : {400, 3000})
    for (const auto& names : {shortNames, longNames, manyNames})
        for (const auto shape : {EShape::Random, EShape::Sorted, EShape::Reversed}) {
            SCOPED_TRACE(names.front() + ", shape " + std::to_string(static_cast<int>(shape)) + ", " +
                         std::to_string(count) + " records");
            // The fixed seed gives the same records on every run, so a failure can be repeated.
            std::mt19937 engine(99);
            std::vector<std::string> picked;
            // About one record in ten is blank, so free slots are mixed in among the names.
            for (std::int32_t i = 0; i < count; ++i)
                picked.push_back(engine() % 10 == 0 ? "" : names[engine() % names.size()]);
            // Sorting puts the blank records at the front, and the reversal below moves them to
            // the end.
            if (shape != EShape::Random)
                std::stable_sort(picked.begin(), picked.end());
            if (shape == EShape::Reversed)
                std::reverse(picked.begin(), picked.end());
            std::vector<std::pair<std::string, std::int32_t>> expected;
            Bytes file;
            for (std::int32_t i = 0; i < count; ++i) {
                // Every record claims position 0 while the expected offset is i * 755, so the test
                // also shows that the place in the file is what counts.
                const auto image = SkillImage(picked[static_cast<std::size_t>(i)], 0);
                file.insert(file.end(), image.begin(), image.end());
                if (!picked[static_cast<std::size_t>(i)].empty())
                    expected.emplace_back(picked[static_cast<std::size_t>(i)], i * 755);
            }
            // A stable sort by name alone keeps equal names in file order, which is the rule the
            // loaded index has to follow.
            std::stable_sort(expected.begin(), expected.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            WriteFile(File(), file);
            CSkill skills(m_prompter, m_dir.Path(), *opener);
            skills.Open();
            EXPECT_EQ(IndexEntries(skills), expected);
            // No record may be lost or counted twice: each one is either in the index or among the
            // free slots.
            EXPECT_EQ(skills.m_index.size() + skills.m_freeSlots.size(), static_cast<std::size_t>(count));
            EXPECT_TRUE(std::is_sorted(skills.m_freeSlots.begin(), skills.m_freeSlots.end()))
                << "blank slots in file order";
        }
}

TEST_F(SkillTable, AFileOfTensOfThousandsOfRecordsLoadsInNameOrderWithEqualNamesInFileOrder) {
    // Enough records that the load first spreads them by their first two
    // bytes and sorts each run by the bytes after those: runs of one name,
    // names that agree in two, five or seven bytes, names shorter than the
    // bytes sorted by, blank records, and names of any bytes.
    std::vector<std::string> names = AnyByteNames(3000, 20, 5);
    // Each stem gets 40 names that differ in the very next byte. 37 and 255 have no common factor,
    // so the 40 bytes are all different, and adding 1 keeps them from being zero. For i = 7, 259 %
    // 255 is 4, so the byte is 5 and two letters z follow.
    for (const std::string stem : {"Ab", "Abcde", "Abcdefg", "\xFF\xFF"})
        for (int i = 0; i < 40; ++i)
            names.push_back(stem + std::string(1, static_cast<char>(1 + (i * 37) % 255)) +
                            (i % 3 == 0 ? "" : std::string(static_cast<std::size_t>(i % 5), 'z')));
    // A chain in which each name is the start of the next, from one byte to eight, so names end
    // before, at and after the bytes the load sorts by.
    names.insert(names.end(), {"A", "Ab", "Abc", "Abcd", "Abcde", "Abcdef", "Abcdefg", "Abcdefgh"});
    // The file comes to 70000 * 755 = 52850000 bytes, so every offset still fits the 32-bit
    // position.
    constexpr std::int32_t count = 70000;
    std::mt19937 engine(3);
    Bytes file;
    file.reserve(static_cast<std::size_t>(count) * 755);
    std::vector<std::pair<std::string, std::int32_t>> expected;
    for (std::int32_t i = 0; i < count; ++i) {
        // About one record in fifty is blank. The names are drawn from a few thousand, so most of
        // them come up many times and form runs of equal names.
        const std::string name = engine() % 50 == 0 ? "" : names[engine() % names.size()];
        const auto image = SkillImage(name, 0);
        file.insert(file.end(), image.begin(), image.end());
        if (!name.empty())
            expected.emplace_back(name, i * 755);
    }
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    WriteFile(File(), file);
    CSkill skills(m_prompter, m_dir.Path());
    skills.Open();
    // Compares names together with positions. Names alone would not show whether equal ones had
    // changed places.
    EXPECT_EQ(IndexEntries(skills), expected);
    EXPECT_EQ(skills.m_index.size() + skills.m_freeSlots.size(), static_cast<std::size_t>(count));
}
