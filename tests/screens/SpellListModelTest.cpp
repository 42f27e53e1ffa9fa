/*
 * Drives the spell list editor's model through its event methods, without a window, and compares
 * its texts with the bytes of Spell.lst. The model shows one level of one list at a time: Text
 * gives access to the names being edited, OnLevel, OnNext and OnPrev load other names into them,
 * and OnSave puts them into the record and the file. Levels and slots count from 0 here, so level
 * 9 is "Special" and slot 20 the last.
 */
#include "EditorTables.h"
#include "screens/CScriptedPrompter.h"
#include "screens/CSpellListModel.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantarrows::test {
namespace {

// Where the spell name of a level and slot starts in a record.
constexpr std::size_t SpellAt(std::size_t record, std::size_t level, std::size_t slot) {
    // A record is 44 bytes followed by ten levels of 840 bytes, each holding 21 names of 40. Level
    // 1, slot 2 of the first record is at 44 + 840 + 80 = 964.
    return record * CSpell::kRecordSize + 44 + 840 * level + 40 * slot;
}

// Builds the tables and the model over files in a temporary folder. A test calls Open first, since
// m_model is null until then. The members are destroyed in reverse order, so the model goes before
// the tables, and those before the prompter and the folder they were given.
class SpellListModelTest : public ::testing::Test {
protected:
    // Wizardry's spell list is in Spell.lst already; Alchemy's is made when the table loads.
    void Open(bool withLists = true) {
        if (withLists) {
            WriteSkillFile(m_dir.Path(), {{.name = "Wizardry", .spellList = 1},
                                          {.name = "Axe"},
                                          {.name = "alchemy", .spellList = 1}});
            WriteSpellFile(m_dir.Path(), {{.name = "Wizardry",
                                           .spells = {{0, 0, "Fireball"}, {1, 2, "Levitate"}, {9, 20, "Wish"}}}});
        } else {
            // Axe has no spell list, so the table has nothing to make a record for.
            WriteSkillFile(m_dir.Path(), {{.name = "Axe"}});
        }
        m_tables = std::make_unique<CEditorTables>(m_prompter, m_prompter, m_dir.Path());
        m_model = std::make_unique<CSpellListModel>(m_tables->context);
        m_model->OnOpen();
    }
    CSpellListModel& Model() { return *m_model; }
    std::vector<std::uint8_t> Bytes() const { return FileBytes(m_dir / "Spell.lst"); }
    // Shows Wizardry at a level.
    void ShowWizardry(int level) {
        // The first list shown is alchemy, so one step forward reaches Wizardry; from Wizardry
        // itself, the last list, OnNext would stay there.
        m_model->OnNext();
        m_model->OnLevel(level);
        ASSERT_EQ(m_model->ListName(), "Wizardry");
    }

    CTempDir m_dir;
    CScriptedPrompter m_prompter;
    std::unique_ptr<CEditorTables> m_tables;
    std::unique_ptr<CSpellListModel> m_model;
};

TEST_F(SpellListModelTest, LevelItems) {
    EXPECT_EQ(CSpellListModel::LevelItems(),
              (std::vector<std::string>{"Level 1", "Level 2", "Level 3", "Level 4", "Level 5", "Level 6",
                                        "Level 7", "Level 8", "Level 9", "Special"}));
}

TEST_F(SpellListModelTest, OpensOnTheFirstListAtLevelOneAndBrowsesKeepingTheLevel) {
    Open();
    auto& m = Model();
    EXPECT_EQ(m_tables->skills.m_loaded, 1);
    EXPECT_EQ(m.Level(), 0);
    EXPECT_EQ(m.ListName(), "alchemy"); // dictionary order, not byte order
    EXPECT_EQ(m.Text(0), "");
    struct Step {
        void (CSpellListModel::*event)();
        int level;
        const char* name;
        std::size_t slot;
        const char* spell;
    };
    // The second OnNext and the second OnPrev run against the end and the start of the lists,
    // where the model stays put instead of wrapping round.
    const Step steps[] = {{&CSpellListModel::OnNext, 0, "Wizardry", 0, "Fireball"},
                          {&CSpellListModel::OnNext, 0, "Wizardry", 0, "Fireball"},
                          {&CSpellListModel::OnNext, 1, "Wizardry", 2, "Levitate"},
                          {&CSpellListModel::OnPrev, 1, "alchemy", 2, ""},
                          {&CSpellListModel::OnPrev, 9, "alchemy", 20, ""},
                          {&CSpellListModel::OnNext, 9, "Wizardry", 20, "Wish"}};
    for (const Step& step : steps) {
        // The level is set before the event, so the checks below show that moving to another list
        // keeps it.
        m.OnLevel(step.level);
        (m.*step.event)();
        EXPECT_EQ(m.Level(), step.level);
        EXPECT_EQ(m.ListName(), step.name);
        EXPECT_EQ(m.Text(step.slot), step.spell);
    }
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SpellListModelTest, ChangingTheLevelDropsUnsavedNames) {
    Open();
    ShowWizardry(1);
    const auto before = Bytes();
    // Text returns a reference, so this changes the name on the screen but not the record.
    Model().Text(2) = "Feather Fall";
    Model().OnLevel(2);
    EXPECT_EQ(Model().Text(2), "");
    Model().OnLevel(1);
    EXPECT_EQ(Model().Text(2), "Levitate");
    EXPECT_EQ(Bytes(), before);
}

TEST_F(SpellListModelTest, SaveWritesTheShownLevelAtOnce) {
    Open();
    ShowWizardry(1);
    // The whole file before the save, to compare the untouched records with later.
    auto expected = Bytes();
    auto& m = Model();
    m.Text(0) = "Feather Fall";
    m.Text(2) = "";
    m.Text(20) = "Haste";
    const unsigned shown = m.TextsShown();
    m.OnSave();
    EXPECT_TRUE(m_prompter.m_messages.empty()); // no question
    // A level is read up to its first empty name: the names move up, in order.
    EXPECT_NE(m.TextsShown(), shown);
    // Haste was typed in slot 20 and slot 2 was cleared, so it follows Feather Fall directly.
    EXPECT_EQ(m.Text(1), "Haste");
    EXPECT_EQ(m.Text(20), "");
    auto bytes = Bytes();
    EXPECT_EQ(FieldText(bytes, SpellAt(0, 1, 0), 40), "Feather Fall");
    EXPECT_EQ(FieldText(bytes, SpellAt(0, 1, 1), 40), "Haste");
    EXPECT_EQ(FieldText(bytes, SpellAt(0, 1, 2), 40), "");
    EXPECT_EQ(FieldText(bytes, SpellAt(0, 1, 20), 40), "");
    EXPECT_EQ(FieldText(bytes, SpellAt(0, 0, 0), 40), "Fireball");
    // Nothing but the record of Wizardry changed.
    ASSERT_EQ(bytes.size(), expected.size());
    // Wizardry is the first record of the file though the second list on the screen, so the rest
    // of the file starts one record in.
    const auto second = static_cast<std::ptrdiff_t>(CSpell::kRecordSize);
    EXPECT_TRUE(std::equal(bytes.begin() + second, bytes.end(), expected.begin() + second));

    // Going to another level and back reads the names from the record again.
    m.OnLevel(2);
    m.OnLevel(1);
    EXPECT_EQ(m.Text(0), "Feather Fall");
    EXPECT_EQ(m.Text(1), "Haste");
    EXPECT_EQ(m.Text(2), "");

    // The last slot of the "Special" level ends the record.
    m.OnLevel(9);
    // The 20 slots before the last must be filled, or the save would move Miracle up.
    for (std::size_t slot = 0; slot < 20; ++slot)
        m.Text(slot) = "Spell " + std::to_string(slot);
    m.Text(20) = "Miracle";
    m.OnSave();
    bytes = Bytes();
    EXPECT_EQ(SpellAt(0, 9, 20) + 40, CSpell::kRecordSize);
    EXPECT_EQ(FieldText(bytes, SpellAt(0, 9, 20), 40), "Miracle");
}

TEST_F(SpellListModelTest, WithNoSpellListsTheScreenStaysEmpty) {
    Open(false);
    auto& m = Model();
    EXPECT_EQ(m.ListName(), "");
    EXPECT_EQ(m.Level(), 0);
    const unsigned shown = m.TextsShown();
    m.OnNext();
    m.OnPrev();
    // The text can be changed even without a list, but there is no record to save it to.
    m.Text(0) = "Fireball";
    m.OnSave();
    EXPECT_EQ(m.TextsShown(), shown);
    EXPECT_TRUE(Bytes().empty());
    // The file was made when the table loaded; an empty byte vector alone wouldn't prove that it
    // exists.
    EXPECT_TRUE(std::filesystem::exists(m_dir / "Spell.lst"));
    m.OnLevel(3);
    EXPECT_EQ(m.Text(0), "");
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SpellListModelTest, LeavingWithoutSaveWritesNothing) {
    Open();
    ShowWizardry(0);
    const auto before = Bytes();
    Model().Text(0) = "Ice Storm";
    Model().OnMainMenu();
    EXPECT_TRUE(Model().EndedOk());
    EXPECT_EQ(Bytes(), before);
    // The record in memory must be unchanged as well, not just the file.
    EXPECT_EQ(m_tables->spells.m_spells[0][0], "Fireball");
    EXPECT_STREQ(Model().DialogName(), "CSpellListDlg");
}

TEST_F(SpellListModelTest, FailedSaveKeepsTheRecordAsTheFileIs) {
    Open();
    ShowWizardry(0);
    const auto before = Bytes();
    m_tables->opener.m_faults.m_failWrite = true;
    Model().Text(0) = "Ice Storm";
    Model().OnSave();
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    // Finding the text at position 0 when the search may start only there is a test for a prefix.
    EXPECT_EQ(m_prompter.m_messages[0].text.rfind("Cannot write Spell.lst", 0), 0u);
    // After the failure the record has the old name again, while the screen keeps the typed one,
    // so saving a second time needs no retyping.
    EXPECT_EQ(m_tables->spells.m_spells[0][0], "Fireball");
    EXPECT_EQ(Model().Text(0), "Ice Storm");
    EXPECT_EQ(Bytes(), before);

    m_tables->opener.m_faults.m_failWrite = false;
    Model().OnSave();
    EXPECT_EQ(FieldText(Bytes(), SpellAt(0, 0, 0), 40), "Ice Storm");
}

} // namespace
} // namespace vantarrows::test
