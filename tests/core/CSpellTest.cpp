/*
 * Checks the spell list file byte by byte against record images built by hand, so a change to the
 * stored layout shows up even if reading and writing change together. The file-based tests put
 * skill.lst, and often Spell.lst, into a temporary directory and then open a CSpell on it. Opening
 * matches the flagged areas with the stored lists, and the tests look at the index, the loaded
 * fields, the file bytes and the messages the scripted prompter collected. The tests at the end
 * need no files and cover name storage, the sort order and the check for texts that cannot be
 * stored.
 */
#include "CFaultyFiles.h"
#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CDictionaryOrder.h"
#include "core/CSpell.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// Builds one 755-byte area record. The 16-bit value at 55 decides whether the area gets a spell
// list, and the 32-bit value at 71 is the record's own offset in skill.lst.
Bytes SkillImage(std::string_view name, std::int32_t position, std::int16_t spellList) {
    return CBytes(755).Text(0, name).Byte(40, 'S').Int16(55, spellList).Int32(71, position);
}

// A list record is 8444 bytes: 44 for the name and its own file offset, then 10 levels of 21 slots
// with 40 bytes each, so a level takes 840. Level 9, slot 20 starts at 44 + 7560 + 800 = 8404 and
// ends exactly at the record's end.
Bytes SpellImage(std::string_view name, std::int32_t position,
                 std::vector<std::tuple<std::size_t, std::size_t, std::string>> spells = {}) {
    CBytes b(8444);
    b.Text(0, name).Int32(40, position);
    for (const auto& [level, slot, spell] : spells)
        b.Text(44 + 840 * level + 40 * slot, spell);
    return b;
}

std::vector<std::string> IndexNames(const CSpell& spells) {
    std::vector<std::string> names;
    for (const auto& entry : spells.m_index)
        names.push_back(entry.m_name);
    return names;
}

class SpellTable : public ::testing::Test {
protected:
    // Lays the areas end to end in the order given, each carrying its own offset: three areas get
    // 0, 755 and 1510. The order is not sorted here, so tests can tell file order from index
    // order.
    void Skills(std::initializer_list<std::pair<std::string, std::int16_t>> areas) {
        Bytes all;
        std::int32_t at = 0;
        for (const auto& [name, flag] : areas) {
            const auto image = SkillImage(name, at, flag);
            all.insert(all.end(), image.begin(), image.end());
            at += 755;
        }
        WriteFile(m_dir / "skill.lst", all);
    }
    std::filesystem::path File() const { return m_dir / "Spell.lst"; }

    CTempDir m_dir;
    CScriptedPrompter m_prompter;
};

} // namespace

TEST_F(SpellTable, StoreWritesEveryNameAtItsOffset) {
    Skills({{"Dweomercraeft", 1}});
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    ASSERT_TRUE(spells.HasCurrent());
    // Open already made the empty list for the one flagged area; loading it gives the fields the
    // name and position that Store then writes back.
    ASSERT_TRUE(spells.LoadCurrent());
    for (std::size_t level = 0; level < 10; ++level)
        for (std::size_t slot = 0; slot < 21; ++slot)
            spells.m_spells[level][slot] = "L" + std::to_string(level) + "S" + std::to_string(slot);
    // 39 characters is the longest text a 40-byte slot takes, because one byte stays zero.
    spells.m_spells[9][20] = std::string(39, 'x');
    ASSERT_TRUE(spells.Store());

    CBytes expected(8444);
    expected.Text(0, "Dweomercraeft").Int32(40, 0);
    for (std::size_t level = 0; level < 10; ++level)
        for (std::size_t slot = 0; slot < 21; ++slot)
            expected.Text(44 + 840 * level + 40 * slot, "L" + std::to_string(level) + "S" + std::to_string(slot));
    // This is level 9, slot 20, where the longer text covers the "L9S20" the loop has just put
    // there.
    expected.Text(8404, std::string(39, 'x'));
    EXPECT_EQ(ReadFile(File()), expected.Get());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SpellTable, LoadCurrentReadsEveryName) {
    Skills({{"Alchemy", 1}});
    // The empty slot 1 between two filled ones shows that a gap does not shift later names. The
    // last slots of levels 8 and 9 check the step from one level to the next and the end of the
    // record.
    WriteFile(File(), SpellImage("Alchemy", 0, {{0, 0, "Spark"}, {0, 2, "Gap before"}, {8, 20, "Nine"}, {9, 20, "Last"}}));
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    ASSERT_TRUE(spells.SelectByName("Alchemy"));
    EXPECT_EQ(spells.m_position, 0);
    EXPECT_EQ(spells.m_spells[0][0], "Spark");
    EXPECT_EQ(spells.m_spells[0][1], "");
    EXPECT_EQ(spells.m_spells[0][2], "Gap before");
    EXPECT_EQ(spells.m_spells[8][20], "Nine");
    EXPECT_EQ(spells.m_spells[9][20], "Last");
    EXPECT_EQ(ReadFile(File()).size(), 8444u) << "nothing was missing";
}

TEST_F(SpellTable, ANewFileGetsOneEmptyListPerFlaggedAreaInIndexOrder) {
    Skills({{"Wizardry", 1}, {"Riding", 0}, {"Alchemy", 1}, {"Runes", 1}});
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    const auto file = ReadFile(File());
    // Three flagged areas give 3 * 8444 bytes; Riding has flag 0 and gets no list.
    ASSERT_EQ(file.size(), 25332u);
    EXPECT_EQ(file, Concat({SpellImage("Alchemy", 0), SpellImage("Runes", 8444), SpellImage("Wizardry", 16888)}));
    EXPECT_EQ(IndexNames(spells), (std::vector<std::string>{"Alchemy", "Runes", "Wizardry"}));
    // After Open the cursor and the fields can belong to different lists, so a caller has to load
    // or select a list before relying on the fields.
    EXPECT_EQ(spells.m_cursor, spells.First());
    EXPECT_EQ(spells.m_name, "Wizardry") << "the fields hold the last list made";
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SpellTable, ListsOfUnflaggedAreasAndSecondListsLeaveTheIndexButNotTheFile) {
    Skills({{"Alchemy", 1}, {"Runes", 0}, {"Wizardry", 1}});
    const auto stored = Concat({SpellImage("Runes", 0, {{0, 0, "Glyph"}}), SpellImage("Alchemy", 8444, {{0, 0, "First"}}),
                                SpellImage("Alchemy", 16888, {{0, 0, "Second"}})});
    WriteFile(File(), stored);
    {
        // The inner scope ends this object before skill.lst is rewritten and a new one opens the
        // same files.
        CSpell spells(m_prompter, m_dir.Path());
        spells.Open();
        EXPECT_EQ(IndexNames(spells), (std::vector<std::string>{"Alchemy", "Wizardry"}));
        ASSERT_TRUE(spells.SelectByName("Alchemy"));
        EXPECT_EQ(spells.m_spells[0][0], "First") << "the one stored first is kept";
        EXPECT_FALSE(spells.SelectByName("Runes"));
        const auto file = ReadFile(File());
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 25332), stored) << "the old records stay untouched";
        EXPECT_EQ(file.size(), 25332u + 8444u) << "Wizardry was appended";
    }
    // The flag set again: the old list comes back at the next start.
    Skills({{"Alchemy", 1}, {"Runes", 1}, {"Wizardry", 1}});
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    ASSERT_TRUE(spells.SelectByName("Runes"));
    EXPECT_EQ(spells.m_spells[0][0], "Glyph");
    // Three stored records plus the appended Wizardry. The Runes list was found again, so the
    // second start added nothing.
    EXPECT_EQ(ReadFile(File()).size(), 4u * 8444u);
}

TEST_F(SpellTable, AnAreaNamedTwiceGetsOneListAndListsNeedNotFollowTheAreas) {
    Skills({{"Runes", 1}, {"Alchemy", 1}, {"Runes", 1}, {"Zen", 1}, {"Bards", 1}, {"Zen", 1}});
    WriteFile(File(), Concat({SpellImage("Alchemy", 0, {{0, 0, "First"}}), SpellImage("Runes", 8444),
                              SpellImage("Alchemy", 16888, {{0, 0, "Second"}})}));
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    EXPECT_EQ(IndexNames(spells), (std::vector<std::string>{"Alchemy", "Bards", "Runes", "Zen"}));
    ASSERT_TRUE(spells.SelectByName("Alchemy"));
    EXPECT_EQ(spells.m_spells[0][0], "First");
    const auto file = ReadFile(File());
    ASSERT_EQ(file.size(), 5u * 8444u) << "one list each for Bards and Zen";
    // The new lists are appended in name order, Bards before Zen, although skill.lst has Zen
    // first. They start at 3 * 8444 = 25332 and 4 * 8444 = 33776.
    EXPECT_EQ(Bytes(file.begin() + 3 * 8444, file.end()), Concat({SpellImage("Bards", 25332), SpellImage("Zen", 33776)}));
}

TEST_F(SpellTable, ASecondOpenCreatesNothingAndGoesBackToTheFirstList) {
    Skills({{"Alchemy", 1}, {"Runes", 1}});
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    spells.m_cursor = spells.Last();
    // Zen is added only after the first Open, so a second matching of areas and lists would show
    // as a third record.
    Skills({{"Alchemy", 1}, {"Runes", 1}, {"Zen", 1}});
    spells.Open();
    EXPECT_EQ(spells.m_cursor->m_name, "Alchemy");
    EXPECT_EQ(ReadFile(File()).size(), 2u * 8444u);
}

TEST_F(SpellTable, NamesAreInDictionaryOrder) {
    Skills({{"apple", 1}, {"Zither", 1}, {"Apple", 1}, {"\xC4pfel", 1}, {"abacus", 1}});
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    // The byte C4 is an A with umlaut and sorts as a plain a, so "pf" puts it before "pp". Where
    // only case differs, the small letter comes first.
    EXPECT_EQ(IndexNames(spells), (std::vector<std::string>{"abacus", "\xC4pfel", "apple", "Apple", "Zither"}));
    for (const char* name : {"abacus", "\xC4pfel", "apple", "Apple", "Zither"}) {
        ASSERT_TRUE(spells.SelectByName(name)) << name;
        EXPECT_EQ(spells.m_name, name);
    }
    EXPECT_FALSE(spells.SelectByName("APPLE")) << "finding is exact";
}

TEST_F(SpellTable, WithoutSkillLstTheReconciliationImportsItFirst) {
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    // The import finds nothing to read and says so once, yet leaves a skill.lst behind. With no
    // areas in it, no list is made.
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "getmps: can't open file");
    EXPECT_TRUE(std::filesystem::exists(m_dir / "skill.lst"));
    EXPECT_EQ(ReadFile(File()).size(), 0u);
    EXPECT_FALSE(spells.HasCurrent());
}

TEST_F(SpellTable, AFailedAppendIsReportedOnceAndLeavesNoEntry) {
    Skills({{"Alchemy", 1}, {"Runes", 1}, {"Wizardry", 1}});
    WriteFile(File(), {});
    CFaultyOpener opener;
    // Set before Open, because the missing lists are appended during Open. Three lists are due,
    // but the failure must give a single message.
    opener.m_faults.m_failWrite = true;
    CSpell spells(m_prompter, m_dir.Path(), opener);
    spells.Open();
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "Cannot write Spell.lst (Input/output error). The record was not saved.");
    EXPECT_TRUE(spells.m_index.empty());
    EXPECT_EQ(ReadFile(File()).size(), 0u);
}

TEST_F(SpellTable, AFileThatCanBeNeitherOpenedNorCreatedIsReported) {
    CSpell spells(m_prompter, m_dir / "missing");
    spells.Open();
    // The repeated Open fails as well but must not report a second time.
    spells.Open();
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "Cannot open spell.lst");
    EXPECT_FALSE(spells.HasCurrent());
}

TEST_F(SpellTable, BadFilesLoadWithoutHarm) {
    Skills({{"Alchemy", 1}});
    // Two lists with no zero byte anywhere, and half a record after them.
    WriteFile(File(), Concat({Bytes(8444, 'A'), SpellImage("Alchemy", 77), Bytes(4000, 'B')}));
    CSpell spells(m_prompter, m_dir.Path());
    spells.Open();
    EXPECT_EQ(IndexNames(spells), (std::vector<std::string>{"Alchemy"}));
    ASSERT_TRUE(spells.LoadCurrent());
    // The record claims offset 77 but stands at 8444. If the stored value were believed, Store
    // would write into the middle of the first record, which the last check would notice.
    EXPECT_EQ(spells.m_position, 8444) << "where the record was read";
    ASSERT_TRUE(spells.Store());
    const auto file = ReadFile(File());
    // The trailing half record is neither dropped nor completed, and nothing is appended because
    // Alchemy already has a list.
    EXPECT_EQ(file.size(), 2u * 8444u + 4000u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8444), Bytes(8444, 'A'));
}

TEST(SpellNames, EveryNameStaysAsItWasPutWhileChunksFillAndGrow) {
    // Names of every length up to past the field, many times over, so that
    // names end exactly at and just past the end of a chunk.
    CSpellNames names;
    std::vector<std::pair<CSpellName, std::string>> kept;
    for (std::size_t round = 0; round < 200; ++round)
        for (std::size_t length = 0; length <= CIndexName::kCapacity + 2; ++length) {
            // The letter moves on with each length, so neighbouring names differ and an
            // overwritten one is noticed: round 1, length 2 gives "DD". The two lengths past the
            // capacity are expected to be cut to it.
            const std::string text(length, static_cast<char>('A' + (round + length) % 26));
            kept.emplace_back(names.Add(text), text.substr(0, CIndexName::kCapacity));
        }
    // Compared only after the last Add, so a name whose text was moved or overwritten by later
    // growth fails here.
    for (const auto& [name, text] : kept) {
        ASSERT_EQ(name.View(), text);
        ASSERT_EQ(name.empty(), text.empty());
    }
    EXPECT_TRUE(CSpellName().empty());
}

TEST(DictionaryOrder, SortsLikeADictionaryAndIsTotal) {
    // Ligatures sort as their letters: E6 and C6 as "ae", DF as "ss". Plain spelling comes before
    // case, and case before accents, so "Resume" precedes the accented "resume". The explicit
    // length 6 keeps the zero byte in the string, and the split literal stops the "e" from being
    // read as part of the hex escape.
    const std::vector<std::string> ordered = {
        "",         "\x01",         " x",       "9 Lives",        "a b",      "abacus",  "Aesir",
        "\xE6sir",  "\xC6sir",      "Af",       "apple", std::string("apple\0", 6), "Apple",    "apples",  "resume",
        "Resume",   "r\xE9sum\xE9", "R\xE9sum\xE9", "Strasse", "Stra\xDF" "e", "Strasser", "\xDEorn",
        "\xFFgg",   "Zither",
    };
    for (std::size_t i = 0; i < ordered.size(); ++i)
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            const int c = CompareDictionary(ordered[i], ordered[j]);
            // Every pair is compared both ways round. For i > j the two checks together leave only
            // a positive result, and zero is allowed only for a string against itself.
            EXPECT_EQ(c < 0, i < j) << "'" << ordered[i] << "' against '" << ordered[j] << "'";
            EXPECT_EQ(c == 0, i == j);
        }
}

// A refused save names the first text, in the file's order, that its field
// cannot hold; texts that fit are passed over.
TEST(SpellRecord, ARefusedSaveNamesTheFirstTextThatDoesNotFit) {
    const std::string tooLong(CSpellRecord::kSpellSize, 'x');
    // Messages count from 1 while the indexes count from 0, so level 3, slot 20 is reported as
    // "Level 4 spell 21". The last level is called Special instead of being numbered.
    const struct {
        std::size_t level, slot;
        std::string text, why;
    } cases[] = {
        {0, 0, tooLong, "the Level 1 spell 1 has more than 39 characters"},
        {3, 20, tooLong, "the Level 4 spell 21 has more than 39 characters"},
        {CSpellRecord::kSpecialLevel, 4, std::string("a\0b", 3), "the Special spell 5 holds a zero byte"},
        {2, 2, std::string(CSpellRecord::kSpellSize - 1, 'x'), ""},
    };
    for (const auto& c : cases) {
        CSpellRecord record;
        record.m_name = "Lists";
        record.m_spells[1][1] = "Fits";
        record.m_spells[c.level][c.slot] = c.text;
        // Every case also has this bad text in the very last slot, so an earlier bad one must be
        // named in its place. The case with an empty reason holds 39 characters, which fit, and
        // the check has to go on to this slot.
        record.m_spells[9][20] = tooLong;
        EXPECT_EQ(record.UnstorableField(), c.why.empty() ? "the Special spell 21 has more than 39 characters" : c.why)
            << c.level << "/" << c.slot;
    }
}
