/*
 * Tests the last screens of character making: the summary with its sheet writing, preview, spells
 * and main menu, and the K/S summary. The model composes the race and personality texts when it
 * opens, keeps them to itself, and stores them in the character only when a file is to be written,
 * even if that write is cancelled or fails. The tests therefore look at three places: the model's
 * texts, the m_person it was opened on, and the bytes in a temporary folder. Scripted dice,
 * prompter, runner and file opener stand in for chance, the player, other screens and the disk.
 */
#include "screens/CKSSummaryModel.h"
#include "TestFiles.h"
#include "screens/CSpellPickModel.h"
#include "screens/CSummaryModel.h"

#include "CFaultyFiles.h"
#include "CScriptedRunner.h"
#include "SpellBookFixture.h"
#include "screens/CCharacterWriter.h"
#include "screens/SheetFile.h"
#include "sheet/SheetPages.h"
#include "sheet/WriteSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

using vantarrows::test::ReadBytes;
using vantarrows::test::FolderContents;

using namespace vantarrows;
using vantarrows::test::CFaultyOpener;
using vantarrows::test::CScriptedRunner;
using vantarrows::test::CSpellBookTest;

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The race is set to a plain "Human" on purpose: the composed text differs from it, so a test can
// tell whether the composed text has been stored yet.
class SummaryModel : public CSpellBookTest {
protected:
    SummaryModel() {
        m_person.m_vocation = "Dweomer Adept";
        m_person.m_sex = "Female";
        m_person.m_age = 31;
        m_person.m_raceGroup = "White Race";
        m_person.m_raceSubgroup = "N/W Aeropean";
        m_person.m_personality = "Sober, introverted, sullen";
        m_person.m_religion = "Sunlight";
        m_person.m_conformity = "Neutral, uncaring";
        m_person.m_race = "Human";
    }

    // A heka-generating Mental area, so that the sheet's heka rule has work to do.
    void AddHekaArea(const std::string& name) {
        ASSERT_TRUE(m_skills.AllocatePosition());
        m_skills.ClearFields();
        m_skills.m_name = name;
        m_skills.m_trait = 'M';
        m_skills.m_attribute1 = "MMCap";
        m_skills.m_hekaGenerating = 1;
        m_skills.m_hekaAttribute1 = "MMCap";
        ASSERT_TRUE(m_skills.Store());
        m_skills.AddEntry();
    }

    // Sheets get a folder of their own, so that a listing shows the sheets and nothing else.
    // Creating it again does no harm, so a test may call this more than once.
    fs::path Sheets() {
        const fs::path folder = m_dir / "sheets";
        fs::create_directories(folder);
        return folder;
    }

    CScriptedRunner m_runner;
};

TEST_F(SummaryModel, ComposesTheRaceAndPersonalityAndWorksOutTheHekaAtStart) {
    // The area is given before the model is opened, because the constructor reads the Steep of 33
    // from it into m_dweomerSteep.
    Give(0, "Dweomercraeft (Runes)", 33);
    CSummaryModel model(m_context, m_runner);
    EXPECT_EQ(model.RaceText(), "White Race, N/W Aeropean");
    EXPECT_EQ(model.Edit(ESummaryEdit::GeneralPersonality), "Sober, introverted, sullen.  Sunlight.  Neutral, uncaring.");
    EXPECT_EQ(m_person.m_dweomerSteep, 33);
    // Nothing of the character changes before Write File.
    EXPECT_EQ(m_person.m_race, "Human");
    EXPECT_EQ(m_person.m_personality, "Sober, introverted, sullen");
    EXPECT_EQ(model.Age(), 31);
    EXPECT_EQ(model.Sex(), "Female");
    EXPECT_TRUE(model.SpellsEnabled());
    EXPECT_FALSE(model.SuppliesEnabled());
}

TEST_F(SummaryModel, TheEditsAreBoundToTheCharactersFields) {
    CSummaryModel model(m_context, m_runner);
    // Maps each edit to the member it must write through to. GeneralPersonality is not among them:
    // it is a composed text that reaches the character only on Write File.
    const std::pair<ESummaryEdit, std::string CPerson::*> bound[] = {
        {ESummaryEdit::Complexion, &CPerson::m_complexion}, {ESummaryEdit::Height, &CPerson::m_height},
        {ESummaryEdit::Weight, &CPerson::m_weight},         {ESummaryEdit::Build, &CPerson::m_build},
        {ESummaryEdit::Eyes, &CPerson::m_eyes},             {ESummaryEdit::Hair, &CPerson::m_hair},
        {ESummaryEdit::BirthDate, &CPerson::m_birthDate},   {ESummaryEdit::BirthPlace, &CPerson::m_birthPlace},
        {ESummaryEdit::Citizenship, &CPerson::m_citizenship}, {ESummaryEdit::Background, &CPerson::m_background},
        {ESummaryEdit::Connections, &CPerson::m_connections}, {ESummaryEdit::Quirks, &CPerson::m_quirk},
        {ESummaryEdit::Quote, &CPerson::m_quote}};
    int n = 0;
    for (const auto& [edit, field] : bound) {
        // Edit returns a reference, so the assignment changes the character at once. The running
        // number gives every field a different text, so an edit bound to the wrong member shows
        // up.
        model.Edit(edit) = "text " + std::to_string(++n);
        EXPECT_EQ(m_person.*field, "text " + std::to_string(n));
    }
}

TEST_F(SummaryModel, ACancelledSaveDialogStoresTheComposedTextsAndWritesNothing) {
    CSummaryModel model(m_context, m_runner);
    model.Edit(ESummaryEdit::GeneralPersonality) = "Grim.";
    const Strings before = FolderContents(m_dir.Path());
    // An empty path is what a cancelled dialog hands over. The result is false and no file
    // appears, yet the race and personality are stored and the screen stays open without a
    // message.
    EXPECT_FALSE(model.OnWriteFile({}));
    EXPECT_EQ(m_person.m_race, "White Race, N/W Aeropean");
    EXPECT_EQ(m_person.m_personality, "Grim.");
    EXPECT_EQ(FolderContents(m_dir.Path()), before);
    EXPECT_FALSE(model.Ended());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SummaryModel, WritesTheSheetAndEverySheetOfTheSummaryIsTheSame) {
    AddHekaArea("Dweomercraeft (Runes)");
    AddHekaArea("Magick");
    Give(0, "Dweomercraeft (Runes)", 33);
    Give(0, "Magick", 40);
    m_person.m_practice = 1;
    CSummaryModel model(m_context, m_runner);
    model.Edit(ESummaryEdit::Height) = "Tall";
    model.Edit(ESummaryEdit::GeneralPersonality) = "Grim.";

    const fs::path folder = Sheets();
    ASSERT_TRUE(model.OnWriteFile(folder / "first.vz"));
    // The same model writes twice. The race is already composed by then, so a second write that
    // composed it again from the stored text would give a different sheet.
    ASSERT_TRUE(model.OnWriteFile(folder / "second.vz"));
    EXPECT_FALSE(model.Ended());
    const std::string first = ReadBytes(folder / "first.vz");
    // The sheet's race column holds 19 characters.
    EXPECT_NE(first.find("Race: White Race, N/W Aer Height: Tall"), std::string::npos);
    EXPECT_NE(first.find("Personality: Grim.\r\n"), std::string::npos);
    EXPECT_EQ(ReadBytes(folder / "second.vz"), first);
    // Only the two sheets are in the folder, so writing leaves no helper file behind.
    EXPECT_EQ(FolderContents(folder), (Strings{"first.vz", "second.vz"}));

    // The file holds exactly what the sheet writer gives.
    std::ostringstream expected;
    // Called only after the writes, when the character already holds the composed texts. Earlier
    // it would still have given the race as "Human".
    WriteSheet(m_person, m_skills, m_prompter, expected);
    EXPECT_EQ(first, expected.str());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SummaryModel, AnAreaWhoseHekaIsRolledGivesTheSameFiguresOnEverySheet) {
    // Steep 0 makes the heka rule roll its two d10 while the sheet is written.
    AddHekaArea("Lore of Stones");
    Give(0, "Lore of Stones", 0);
    CSummaryModel model(m_context, m_runner);
    // Exactly two rolls are queued. The first write takes both; the second has to reuse the
    // figures, since another roll would find nothing in the script.
    m_dice.Expect(10, 3);
    m_dice.Expect(10, 8);
    const fs::path folder = Sheets();
    ASSERT_TRUE(model.OnWriteFile(folder / "first.vz"));
    EXPECT_TRUE(m_dice.Done());
    ASSERT_TRUE(model.OnWriteFile(folder / "second.vz")); // no roll: the script is empty
    EXPECT_EQ(ReadBytes(folder / "second.vz"), ReadBytes(folder / "first.vz"));
    // Whatever dice the character uses while a sheet is written, it has its own back afterwards.
    EXPECT_EQ(&m_person.Dice(), &m_dice);
}

TEST_F(SummaryModel, AFailedWriteIsReportedAndLeavesTheOldSheetAsItWas) {
    const fs::path folder = Sheets();
    std::ofstream(folder / "hero.vz", std::ios::binary) << "the old sheet";
    // The fault switch belongs to an object the test keeps, so writing can be made to fail and
    // then to work again under the same open model.
    CFaultyOpener opener;
    opener.m_faults.m_failWrite = true;
    CSummaryModel model(m_context, m_runner, opener);

    EXPECT_FALSE(model.OnWriteFile(folder / "hero.vz"));
    EXPECT_FALSE(model.Ended());
    EXPECT_EQ(ReadBytes(folder / "hero.vz"), "the old sheet");
    // The old sheet is the only file there, so the failed attempt leaves no partial file beside
    // it.
    EXPECT_EQ(FolderContents(folder), Strings{"hero.vz"});
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "The character sheet could not be written to " +
                                                 (folder / "hero.vz").string() +
                                                 ":\nInput/output error.\nA file already there was left as it was.");
    // The composed texts were stored all the same, and the screen can try again.
    EXPECT_EQ(m_person.m_race, "White Race, N/W Aeropean");
    opener.m_faults.m_failWrite = false;
    EXPECT_TRUE(model.OnWriteFile(folder / "hero.vz"));
    // A sheet begins with an empty line, so these two bytes show that the old text has been
    // replaced.
    EXPECT_EQ(ReadBytes(folder / "hero.vz").substr(0, 2), "\r\n");
}

TEST_F(SummaryModel, AFileThatCannotBeCreatedIsReported) {
    CSummaryModel model(m_context, m_runner);
    // The folder is missing as well as the file. Writing reports the error and does not create the
    // folder.
    const fs::path target = m_dir / "no such folder" / "hero.vz";
    EXPECT_FALSE(model.OnWriteFile(target));
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0].text, "The character sheet could not be written to " + target.string() +
                                                 ":\nNo such file or directory.\nA file already there was left "
                                                 "as it was.");
    EXPECT_FALSE(fs::exists(target.parent_path()));
}

// A format of its own, to show what a writer is given: the character, and
// the sheet only when it asks for it.
class CRecordingWriter : public CCharacterWriter {
public:
    explicit CRecordingWriter(bool wantsSheet) : m_wantsSheet(wantsSheet) {}
    std::string Extension() const override { return m_wantsSheet ? "sheet" : "name"; }
    std::string Description() const override { return "Recording"; }
    std::string Bytes(CWriteJob& job, std::string& bytes) const override {
        bytes = m_wantsSheet ? job.Sheet().value_or("no sheet") : job.Person().m_name;
        return {};
    }

private:
    bool m_wantsSheet;
};

TEST_F(SummaryModel, WritesWithTheWriterOfTheChosenFormat) {
    Give(0, "Unknown Area", 12); // the sheet reports it missing from the table
    m_person.m_name = "Ysolde";
    CWriterList writers;
    writers.Add(std::make_unique<CPlainSheetWriter>())
        .Add(std::make_unique<CRecordingWriter>(true))
        .Add(std::make_unique<CRecordingWriter>(false));
    // A format is known by its position in the list, here 0 for the plain sheet, 1 for "sheet" and
    // 2 for "name". The search ignores case, and adding a second writer with an extension already
    // in the list throws.
    EXPECT_EQ(writers.Find("SHEET"), std::optional<std::size_t>(1));
    EXPECT_EQ(writers.Find("pdf"), std::nullopt);
    EXPECT_THROW(writers.Add(std::make_unique<CRecordingWriter>(false)), std::invalid_argument);
    // The list is handed over before the model is opened, and being declared first it also
    // outlives the model.
    m_context.writers = &writers;
    CSummaryModel model(m_context, m_runner);
    model.Edit(ESummaryEdit::GeneralPersonality) = "Grim.";
    const fs::path folder = Sheets();

    ASSERT_TRUE(model.OnWriteFile(folder / "hero.name", 2));
    EXPECT_EQ(ReadBytes(folder / "hero.name"), "Ysolde");
    // A writer that does not ask for the sheet composes none, so it shows none of its messages.
    EXPECT_TRUE(m_prompter.m_messages.empty());
    EXPECT_EQ(m_person.m_personality, "Grim.");

    ASSERT_TRUE(model.OnWriteFile(folder / "hero.vz", 0));
    ASSERT_TRUE(model.OnWriteFile(folder / "hero.sheet", 1));
    EXPECT_EQ(ReadBytes(folder / "hero.sheet"), ReadBytes(folder / "hero.vz"));
    // Each sheet that was composed reports the unknown area once, so two sheet writes give two
    // messages.
    EXPECT_EQ(m_prompter.m_messages.size(), 2u);

    // The pages of the preview are those of the sheet Write File writes.
    const auto pages = model.OnPreview();
    ASSERT_TRUE(pages);
    EXPECT_EQ(*pages, SplitSheetPages(ReadBytes(folder / "hero.vz")));

    m_prompter.m_messages.clear();
    // Index 3 is one past the last writer. It is refused with a message, and no file is created.
    EXPECT_FALSE(model.OnWriteFile(folder / "hero.other", 3));
    EXPECT_FALSE(fs::exists(folder / "hero.other"));
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_NE(m_prompter.m_messages[0].text.find("that file format is not offered"),
              std::string::npos);
}

// Runs the same test for both ways the picking screen can come back, ended with OK or not.
class SpellsOnce : public SummaryModel, public ::testing::WithParamInterface<bool> {};

TEST_P(SpellsOnce, WhateverThePickingScreenEndsWith) {
    const bool pickingEndsOk = GetParam();
    AddSpellArea("Hexes", 'M');
    OpenSpells();
    Give(0, "Hexes", 20);
    // Stands in for the player on the picking screen. Without OK it simply returns, and the spells
    // count as dealt with all the same.
    m_runner.On<CSpellPickModel>("CSpellPickDlg", [pickingEndsOk](CSpellPickModel& pick) {
        if (pickingEndsOk)
            pick.EndOk();
    });
    CSummaryModel model(m_context, m_runner);
    model.OnSpells();
    EXPECT_FALSE(model.SpellsEnabled());
    model.OnSpells();
    // The button was used up by the first call, so the second opens nothing: one run is recorded
    // and the spell book still holds one list.
    EXPECT_EQ(m_runner.m_runs, Strings{"CSpellPickDlg"});
    EXPECT_EQ(m_person.m_spellBook.size(), 1u);
    EXPECT_FALSE(model.Ended());
}

INSTANTIATE_TEST_SUITE_P(Endings, SpellsOnce, ::testing::Bool());

TEST_F(SummaryModel, WithoutSpellListsTheSpellsButtonOpensNothingAndIsSpent) {
    CSummaryModel model(m_context, m_runner);
    // No spell lists were opened, so there is nothing to pick from, but the one use of the button
    // is gone.
    model.OnSpells();
    EXPECT_TRUE(m_runner.m_runs.empty());
    EXPECT_FALSE(model.SpellsEnabled());
}

TEST_F(SummaryModel, MainMenuResetsTheCharacterAndEndsTheScreen) {
    Give(0, "Hexes", 20);
    m_person.m_name = "Ysolde";
    m_person.m_spellBook.push_back(std::make_unique<CKSList>());
    CSummaryModel model(m_context, m_runner);
    model.Edit(ESummaryEdit::Hair) = "Red";
    // No sheet was written, so the question comes up. No answer is queued, and the scripted
    // prompter then says yes, so the character is discarded.
    model.OnMainMenu();
    EXPECT_TRUE(model.Ended());
    EXPECT_FALSE(model.EndedOk());
    EXPECT_TRUE(m_person.m_name.empty());
    EXPECT_TRUE(m_person.m_hair.empty());
    EXPECT_TRUE(m_person.m_ks[0].IsEmpty());
    EXPECT_TRUE(m_person.m_spellBook.empty());
    // The reset clears the name, looks, areas and spells but leaves the vocation. Once the screen
    // has ended, a late Write File is refused and creates nothing.
    EXPECT_EQ(m_person.m_vocation, "Dweomer Adept");
    EXPECT_FALSE(model.OnWriteFile(m_dir / "late.vz"));
    EXPECT_FALSE(fs::exists(m_dir / "late.vz"));
}

// The question comes only while no sheet holds the character; a write that
// failed holds nothing.
TEST_F(SummaryModel, MainMenuAsksBeforeLosingACharacterNoSheetHolds) {
    m_person.m_name = "Ysolde";
    CFaultyOpener opener;
    opener.m_faults.m_failWrite = true;
    CSummaryModel model(m_context, m_runner, opener);
    const CScriptedPrompter::Message question{"Discard this character?", "", true};
    m_prompter.AddAnswer(false);
    model.OnMainMenu();
    EXPECT_FALSE(model.Ended());
    EXPECT_EQ(m_person.m_name, "Ysolde");
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0], question);

    EXPECT_FALSE(model.OnWriteFile(Sheets() / "hero.vz"));
    // The failed write put its own message in the list, so it is cleared to leave only the
    // question for the check.
    m_prompter.m_messages.clear();
    m_prompter.AddAnswer(false);
    model.OnMainMenu();
    EXPECT_FALSE(model.Ended());
    EXPECT_EQ(m_prompter.m_messages, std::vector<CScriptedPrompter::Message>{question});

    opener.m_faults.m_failWrite = false;
    ASSERT_TRUE(model.OnWriteFile(Sheets() / "hero.vz"));
    m_prompter.m_messages.clear();
    // A "no" is queued here so that an unwanted question would keep the screen open. That it ends
    // shows the written sheet was enough.
    m_prompter.AddAnswer(false); // not asked
    model.OnMainMenu();
    EXPECT_TRUE(model.Ended());
    EXPECT_TRUE(m_prompter.m_messages.empty());
    EXPECT_TRUE(m_person.m_name.empty());
}

TEST_F(SummaryModel, KSSummaryListsEachTraitsAreasAndSpecializations) {
    Give(0, "Alchemy", 30);
    Give(0, "Lore", 7);
    Give(2, "Theology", 105);
    // Specializations keep the order in which they were added, so Poisons stays ahead of Elixirs.
    // Each trait lists only its own.
    m_person.m_ks[0].AddSpecial(std::make_unique<CKSEntry>("Poisons", 40));
    m_person.m_ks[0].AddSpecial(std::make_unique<CKSEntry>("Elixirs", 35));
    CKSSummaryModel model(m_context);
    EXPECT_EQ(model.Areas(0), (Strings{"Alchemy  30", "Lore  7"}));
    EXPECT_EQ(model.Specials(0), (Strings{"Poisons  40", "Elixirs  35"}));
    EXPECT_TRUE(model.Areas(1).empty());
    EXPECT_TRUE(model.Specials(1).empty());
    EXPECT_EQ(model.Areas(2), Strings{"Theology  105"});
    EXPECT_TRUE(model.Specials(2).empty());
    model.OnContinue();
    EXPECT_TRUE(model.EndedOk());
}

} // namespace
