/*
 * Drives the K/S area editor through its events on a real skill.lst in a temporary folder. A test
 * writes records, opens the screen on them, edits, browses, saves or deletes, and then compares
 * the views that must agree: the bytes of the file, the index in memory, the rows of the
 * cross-study list and the messages shown. Reload reads the file again through separate tables,
 * which proves that a change was stored and not merely kept in memory. Much of it turns on slots:
 * a record keeps its place in the file while its index entry moves with its name.
 */
#include "EditorTables.h"
#include "screens/CKSAreaModel.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vantarrows::test {
namespace {

// Records have a fixed size and follow one another without a header, so a slot number times this
// size is a file offset.
constexpr std::size_t kRecord = CSkill::kRecordSize;

// The offset of the record in slot i.
constexpr std::int32_t Pos(int i) { return i * static_cast<std::int32_t>(kRecord); }

// The bytes of a file but one.
std::vector<std::uint8_t> AllBut(std::vector<std::uint8_t> bytes, std::size_t at) {
    // The vector is taken by value, so the caller's bytes stay whole. The offset must lie inside
    // the file.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

class KSAreaModelTest : public ::testing::Test {
protected:
    // Starts again on a new file, as if the program had been started afresh.
    void Reopen(const std::vector<KSRecord>& records) {
        // The model goes before the tables whose context it was given, and the file is removed
        // only when both are gone and no longer use it.
        m_model.reset();
        m_tables.reset();
        std::filesystem::remove(m_dir / "skill.lst");
        m_prompter.m_messages.clear();
        Open(records);
    }
    void Open(const std::vector<KSRecord>& records) {
        // The file has to be complete before the tables are made, since they load it; OnOpen then
        // shows the first entry. The one prompter is passed for both parameters, so questions and
        // reports land in a single list in the order they came.
        WriteSkillFile(m_dir.Path(), records);
        m_tables = std::make_unique<CEditorTables>(m_prompter, m_prompter, m_dir.Path());
        m_model = std::make_unique<CKSAreaModel>(m_tables->context);
        m_model->OnOpen();
    }

    CKSAreaModel& Model() { return *m_model; }
    // Text 0 is the name of the area; texts 1 to 16 are its sub-areas.
    std::string Name() const { return m_model->Text(0); }
    std::vector<std::uint8_t> Bytes() const { return FileBytes(m_dir / "skill.lst"); }
    // The rows in the order of the list box, which ignores case. IndexNames gives the byte order
    // of the table, so the two agree only while case makes no difference.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& row : m_model->CrossStudyRows().Rows())
            rows.push_back(row.text);
        return rows;
    }
    std::vector<std::string> IndexNames() const {
        std::vector<std::string> names;
        for (const auto& entry : m_tables->skills.m_index)
            names.push_back(entry.m_name);
        return names;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& m : m_prompter.m_messages)
            texts.push_back(m.text);
        return texts;
    }
    // The second reporter keeps messages of the reload out of m_prompter, whose list the tests
    // compare exactly.
    CReloadedSkills Reload() { return CReloadedSkills(m_reloadReporter, m_dir.Path()); }
    // Saving asks for confirmation. With no answer queued the prompter says yes, so a test queues
    // one only where it needs a no.
    void SaveAs(const std::string& name) {
        m_model->Text(0) = name;
        m_model->OnSave();
    }
    // A text that is not in the list gives the size of the list, which is no item's index, so a
    // misspelt name makes the comparison fail.
    static int Item(const std::vector<std::string>& items, const std::string& text) {
        return static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin());
    }

    // Members are destroyed from the bottom up: first the model, then the tables, and the folder
    // last, after the users of its file.
    CTempDir m_dir;
    CScriptedPrompter m_prompter;
    CScriptedPrompter m_reloadReporter;
    std::unique_ptr<CEditorTables> m_tables;
    std::unique_ptr<CKSAreaModel> m_model;
};

// Deliberately out of name order, so that slot and index place differ: Bow is in slot 0, Axe in
// slot 1 and Club in slot 2, while browsing goes Axe, Bow, Club.
const std::vector<KSRecord> kThree = {{.name = "Bow"}, {.name = "Axe"}, {.name = "Club"}};

TEST_F(KSAreaModelTest, DropDownItems) {
    const auto& heka = CKSAreaModel::HekaAttribute1Items();
    // One empty item and three traits of nine items each: the trait, then two attributes with
    // three values apiece. That puts M at 1, P at 10, S at 19 and the last item at 27.
    ASSERT_EQ(heka.size(), 28u);
    const std::vector<std::string> start(heka.begin(), heka.begin() + 11);
    EXPECT_EQ(start, (std::vector<std::string>{"", "M", "MM", "MMCap", "MMPow", "MMSpd", "MR", "MRCap",
                                                "MRPow", "MRSpd", "P"}));
    EXPECT_EQ(heka[19], "S");
    EXPECT_EQ(heka[27], "SPSpd");
    ASSERT_EQ(CKSAreaModel::Attribute1Items().size(), 18u);
    EXPECT_EQ(CKSAreaModel::Attribute1Items().front(), "MMCap");
    // One more than the first list, for the empty item at the front that stands for no second
    // attribute.
    ASSERT_EQ(CKSAreaModel::Attribute2Items().size(), 19u);
    EXPECT_EQ(CKSAreaModel::Attribute2Items()[0], "");
    EXPECT_EQ(CKSAreaModel::Attribute2Items()[18], "SPSpd");
    EXPECT_EQ(CKSAreaModel::HekaAttribute2Items(), CKSAreaModel::Attribute2Items());
}

TEST_F(KSAreaModelTest, OpensOnTheFirstNameInByteOrderWithEveryFieldShown) {
    Open({{.name = "abacus"},
          {.name = "Zither"},
          {.name = "Alchemy", .trait = 'P', .attribute1 = "PMCap", .attribute2 = "PNPow",
           .hekaGenerating = 1, .hekaAttribute1 = "PM", .hekaAttribute2 = "PNSpd", .spellList = 1,
           .crossStudies = 1, .crossStudy = "abacus", .subAreas = {"Transmutation", "Elixirs"}}});
    auto& m = Model();
    // Capitals sort before small letters in byte order, so Alchemy from slot 2 comes up first and
    // not abacus from slot 0.
    EXPECT_EQ(Name(), "Alchemy");
    EXPECT_EQ(m.Text(1), "Transmutation");
    EXPECT_EQ(m.Text(2), "Elixirs");
    EXPECT_EQ(m.Text(3), "");
    EXPECT_TRUE(m.SpellListChecked());
    EXPECT_TRUE(m.HekaGeneratingChecked());
    EXPECT_TRUE(m.CrossStudiesChecked());
    EXPECT_EQ(m.Trait(), CKSAreaModel::kTraitP);
    EXPECT_EQ(m.Attribute1(), Item(CKSAreaModel::Attribute1Items(), "PMCap"));
    EXPECT_EQ(m.Attribute2(), Item(CKSAreaModel::Attribute2Items(), "PNPow"));
    EXPECT_EQ(m.HekaAttribute1(), Item(CKSAreaModel::HekaAttribute1Items(), "PM"));
    EXPECT_EQ(m.HekaAttribute2(), Item(CKSAreaModel::HekaAttribute2Items(), "PNSpd"));
    EXPECT_TRUE(m.HekaAttribute1Enabled());
    EXPECT_TRUE(m.HekaAttribute2Enabled());
    EXPECT_TRUE(m.CrossStudyListEnabled());
    // The list box sorts without regard to case; the table by bytes.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"abacus", "Alchemy", "Zither"}));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Alchemy", "Zither", "abacus"}));
    // The number is a row of the list box, where abacus comes first, and not a place in the index,
    // where it is last.
    EXPECT_EQ(m.CrossStudyRow(), 0);
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(KSAreaModelTest, EmptyTableOpensClearedAndBrowsingDoesNothing) {
    Open({});
    auto& m = Model();
    EXPECT_EQ(m.Trait(), CKSAreaModel::kTraitM);
    // The first attribute list has no empty item and starts on its first one; the second starts
    // with nothing selected.
    EXPECT_EQ(m.Attribute1(), 0);
    EXPECT_EQ(m.Attribute2(), -1);
    EXPECT_FALSE(m.HekaAttribute1Enabled());
    EXPECT_FALSE(m.CrossStudyListEnabled());
    EXPECT_TRUE(Rows().empty());
    // The counter changes when the texts are shown anew, so an equal count proves that browsing
    // did not even redraw the screen.
    const unsigned shown = m.TextsShown();
    m.OnNext();
    m.OnPrev();
    EXPECT_EQ(m.TextsShown(), shown);
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(KSAreaModelTest, BrowsingStaysAtBothEndsAndDropsUnsavedEdits) {
    Open(kThree);
    const auto before = Bytes();
    auto& m = Model();
    struct Step {
        void (CKSAreaModel::*event)();
        const char* shown;
    };
    // Starts on Axe. The first Prev and the second Next from Bow onwards meet an end of the list,
    // and there too the record must be shown afresh, without the edits.
    const Step steps[] = {{&CKSAreaModel::OnPrev, "Axe"}, {&CKSAreaModel::OnNext, "Bow"},
                          {&CKSAreaModel::OnNext, "Club"}, {&CKSAreaModel::OnNext, "Club"},
                          {&CKSAreaModel::OnPrev, "Bow"}};
    for (const Step& step : steps) {
        m.Text(0) = "edited";
        m.Text(5) = "edited too";
        m.OnSpellList();
        m.OnTrait(CKSAreaModel::kTraitS);
        (m.*step.event)();
        EXPECT_EQ(Name(), step.shown);
        EXPECT_EQ(m.Text(5), "");
        EXPECT_FALSE(m.SpellListChecked());
        EXPECT_EQ(m.Trait(), CKSAreaModel::kTraitM);
    }
    // The edits go without a question, and nothing of them reaches the file.
    EXPECT_TRUE(m_prompter.m_messages.empty());
    EXPECT_EQ(Bytes(), before);
}

TEST_F(KSAreaModelTest, SaveUnderTheSameNameRewritesOnlyThatRecord) {
    Open({{.name = "Axe", .subAreas = {"Chopping"}}, {.name = "Bow"}});
    const auto before = Bytes();
    auto& m = Model();
    m.Text(1) = "Throwing";
    m.OnTrait(CKSAreaModel::kTraitP);
    m.OnAttribute1(Item(CKSAreaModel::Attribute1Items(), "PNSpd"));
    m.OnAttribute2(Item(CKSAreaModel::Attribute2Items(), "PMPow"));
    // The Heka and cross-study boxes are checked before anything is chosen in their lists, which
    // are disabled until then.
    m.OnHekaGenerating();
    m.OnHekaAttribute1(Item(CKSAreaModel::HekaAttribute1Items(), "P"));
    m.OnHekaAttribute2(Item(CKSAreaModel::HekaAttribute2Items(), "PNCap"));
    m.OnCrossStudies();
    // Row 1 of Axe, Bow is Bow, the name looked for in the stored record further down.
    m.OnCrossStudy(1);
    m.OnSpellList();

    // The refused save must leave the file as it was and keep the edits on the screen, because the
    // second save writes them without any retyping.
    m_prompter.AddAnswer(false);
    m.OnSave();
    EXPECT_EQ(Bytes(), before);

    m.OnSave();
    ASSERT_EQ(m_prompter.m_messages.size(), 2u);
    for (const auto& message : m_prompter.m_messages)
        EXPECT_EQ(message, (CScriptedPrompter::Message{"Are you sure you want to save this KS", "", true}));
    const auto after = Bytes();
    ASSERT_EQ(after.size(), 2 * kRecord);
    // The fields lie next to each other without padding: a name of 40 bytes, one for the trait,
    // two texts of 6, three 16-bit flags, two more texts of 6 and a 32-bit number, which brings
    // the first sub-area to offset 75.
    EXPECT_EQ(FieldText(after, 0, 40), "Axe");
    EXPECT_EQ(after[40], 'P');
    EXPECT_EQ(FieldText(after, 41, 6), "PNSpd");
    EXPECT_EQ(FieldText(after, 47, 6), "PMPow");
    EXPECT_EQ(FieldInt16(after, 53), 1);
    EXPECT_EQ(FieldInt16(after, 55), 1);
    EXPECT_EQ(FieldInt16(after, 57), 1);
    EXPECT_EQ(FieldText(after, 59, 6), "P");
    EXPECT_EQ(FieldText(after, 65, 6), "PNCap");
    EXPECT_EQ(FieldInt32(after, 71), 0);
    EXPECT_EQ(FieldText(after, 75, 40), "Throwing");
    // The chosen cross-study name follows the sixteen sub-areas of 40 bytes: 75 + 16 * 40 = 715.
    // This is still the first record; the second is compared as a whole below.
    EXPECT_EQ(FieldText(after, 715, 40), "Bow");
    const auto second = static_cast<std::ptrdiff_t>(kRecord);
    EXPECT_TRUE(std::equal(after.begin() + second, after.end(), before.begin() + second));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Axe", "Bow"}));
    EXPECT_EQ(Name(), "Axe");
}

TEST_F(KSAreaModelTest, UncheckingHekaAndCrossStudiesStoresEmptyNames) {
    Open({{.name = "Axe", .hekaGenerating = 1, .hekaAttribute1 = "M", .hekaAttribute2 = "MMCap",
           .crossStudies = 1, .crossStudy = "Bow"},
          {.name = "Bow"}});
    auto& m = Model();
    // Both boxes start checked, so one click on each clears it. That must drop the selections as
    // well, otherwise the old names would be saved along with a flag of 0.
    m.OnHekaGenerating();
    EXPECT_FALSE(m.HekaAttribute1Enabled());
    EXPECT_FALSE(m.HekaAttribute2Enabled());
    EXPECT_EQ(m.HekaAttribute1(), -1);
    m.OnCrossStudies();
    EXPECT_FALSE(m.CrossStudyListEnabled());
    EXPECT_EQ(m.CrossStudyRow(), -1);
    m.OnSave();
    const auto stored = Reload().Find("Axe");
    EXPECT_EQ(stored.hekaGenerating, 0);
    EXPECT_EQ(stored.hekaAttribute1, "");
    EXPECT_EQ(stored.hekaAttribute2, "");
    EXPECT_EQ(stored.crossStudies, 0);
    EXPECT_EQ(stored.crossStudy, "");
}

TEST_F(KSAreaModelTest, HekaListsFollowTheFirstHekaAttribute) {
    struct Case {
        int heka;
        const char* first;
        bool firstEnabled, secondEnabled;
        int firstItem;
    };
    // The second list is enabled only when the first is enabled and has an item selected; the
    // empty item counts as one, an unknown text does not. The unknown text has to stay last, as
    // the check after the loop starts from its disabled second list.
    const Case cases[] = {{0, "M", false, false, -1},
                          {1, "M", true, true, 1},
                          {1, "", true, true, 0}, // "" is an item of the list
                          {1, "Bad", true, false, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        Reopen({{.name = "Axe", .hekaGenerating = c.heka, .hekaAttribute1 = c.first}});
        EXPECT_EQ(Model().HekaAttribute1Enabled(), c.firstEnabled);
        EXPECT_EQ(Model().HekaAttribute2Enabled(), c.secondEnabled);
        EXPECT_EQ(Model().HekaAttribute1(), c.firstItem);
    }
    // Choosing a first Heka attribute enables the second list.
    Model().OnHekaAttribute1(3);
    EXPECT_TRUE(Model().HekaAttribute2Enabled());
}

TEST_F(KSAreaModelTest, MissingCrossStudyIsReportedAndSavedAsEmpty) {
    Open({{.name = "Axe", .crossStudies = 1, .crossStudy = "Gone"}});
    EXPECT_EQ(m_prompter.m_messages,
              (std::vector<CScriptedPrompter::Message>{{"Cross-study KS no longer available", "", false}}));
    // The box stays checked and only the selection is lost, so a save keeps the flag at 1 but
    // replaces the name that could not be found with an empty one.
    EXPECT_TRUE(Model().CrossStudyListEnabled());
    EXPECT_EQ(Model().CrossStudyRow(), -1);
    Model().OnSave();
    const auto stored = Reload().Find("Axe");
    EXPECT_EQ(stored.crossStudies, 1);
    EXPECT_EQ(stored.crossStudy, "");
}

TEST_F(KSAreaModelTest, RenameMovesTheEntryAndNextContinuesFromItsNewPlace) {
    Open({{.name = "Axe"}, {.name = "Bow"}, {.name = "Club"}, {.name = "Dart"}});
    SaveAs("Crossbow");
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Bow", "Club", "Crossbow", "Dart"}));
    EXPECT_EQ(Rows(), IndexNames());
    auto reloaded = Reload();
    EXPECT_EQ(reloaded.Names(), IndexNames());
    // The record is rewritten in slot 0, where Axe was; only its index entry moves, from first
    // place to third.
    EXPECT_EQ(reloaded.Find("Crossbow").position, 0);
    Model().OnNext();
    EXPECT_EQ(Name(), "Dart");
    Model().OnPrev();
    EXPECT_EQ(Name(), "Crossbow");
    // One question is enough, because no other area is called Crossbow.
    EXPECT_EQ(Shown(), std::vector<std::string>(1, "Are you sure you want to save this KS"));
}

TEST_F(KSAreaModelTest, AddNewTakesTheLastBlankSlotFirstAndKeepsTheBrowsingPlace) {
    Open({{.name = "Axe"}, {}, {.name = "Bow"}, {}});
    auto& m = Model();
    m.OnAddNew();
    // Reading the request also clears it, so the focus is moved once for each Add New.
    EXPECT_TRUE(m.TakeNameFocusRequest());
    EXPECT_FALSE(m.TakeNameFocusRequest());
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(m.Trait(), CKSAreaModel::kTraitM);
    SaveAs("Adze");
    m.OnAddNew();
    SaveAs("Cart");
    m.OnAddNew();
    SaveAs("Dart");
    auto reloaded = Reload();
    // Slots 1 and 3 start out blank. Adze takes 3, Cart takes 1, and with none left Dart is
    // appended as slot 4.
    EXPECT_EQ(reloaded.Names(), (std::vector<std::string>{"Adze", "Axe", "Bow", "Cart", "Dart"}));
    EXPECT_EQ(reloaded.Find("Adze").position, Pos(3));
    EXPECT_EQ(reloaded.Find("Cart").position, Pos(1));
    EXPECT_EQ(reloaded.Find("Dart").position, Pos(4));
    EXPECT_EQ(Bytes().size(), 5 * kRecord);
    EXPECT_EQ(Rows(), reloaded.Names());
    // Next continues from the record shown before Add New.
    m.OnNext();
    // Axe was on the screen before the first Add New. Its place holds although Adze was inserted
    // in front of it, so the next entry is Bow.
    EXPECT_EQ(Name(), "Bow");
}

TEST_F(KSAreaModelTest, NewRecordSavedWithoutANameIsWrittenBlankWithNoEntry) {
    Open({{.name = "Axe"}});
    auto& m = Model();
    m.OnAddNew();
    m.Text(1) = "a sub-area";
    m.OnSave();
    auto bytes = Bytes();
    ASSERT_EQ(bytes.size(), 2 * kRecord);
    // A zero in the first byte of the name is what makes a slot blank, even though the record
    // holds a sub-area.
    EXPECT_EQ(bytes[kRecord], 0);
    EXPECT_EQ(IndexNames(), std::vector<std::string>{"Axe"});
    EXPECT_EQ(Rows(), std::vector<std::string>{"Axe"});
    // The blank slot is not handed out again in this run, only after the next load.
    m.OnAddNew();
    SaveAs("Bow");
    // Bow is appended as slot 2, past the blank slot 1 that the fresh load lists as free.
    EXPECT_EQ(Reload().Find("Bow").position, Pos(2));
    EXPECT_EQ(Reload().FreeSlots(), std::vector<std::int32_t>{Pos(1)});
}

TEST_F(KSAreaModelTest, DeleteOfANewRecordFindsNothing) {
    Open(kThree);
    const auto before = Bytes();
    Model().OnAddNew();
    Model().OnDelete();
    // The screen asks before it looks for the record. The new one has no entry yet, and Axe, where
    // browsing still stands, must not be deleted in its stead.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Are you sure you want to delete this KS", "Cant find KS in List"}));
    EXPECT_TRUE(m_prompter.m_messages[0].question);
    EXPECT_FALSE(m_prompter.m_messages[1].question);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(IndexNames().size(), 3u);
}

TEST_F(KSAreaModelTest, DeleteBlanksTheRecordInPlaceAndShowsTheNeighbour) {
    struct Case {
        int nexts;
        const char* deleted;
        std::size_t position;
        const char* shown;
    };
    // Each case gives the steps to the entry, its name, its slot in kThree and the entry shown
    // afterwards: the following one, or the one before when the last is deleted.
    const Case cases[] = {{0, "Axe", 1, "Bow"}, {1, "Bow", 0, "Club"}, {2, "Club", 2, "Bow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted);
        Reopen(kThree);
        for (int i = 0; i < c.nexts; ++i)
            Model().OnNext();
        ASSERT_EQ(Name(), c.deleted);
        const auto before = Bytes();

        // A refusal first: file and screen stay as they were, so the second call works on the same
        // record.
        m_prompter.AddAnswer(false);
        Model().OnDelete();
        EXPECT_EQ(Bytes(), before);
        EXPECT_EQ(Name(), c.deleted);

        Model().OnDelete();
        EXPECT_EQ(Name(), c.shown);
        const auto after = Bytes();
        ASSERT_EQ(after.size(), before.size());
        const std::size_t from = c.position * kRecord;
        EXPECT_EQ(after[from], 0);
        // Only the first byte of the name changes; the rest of the file stays.
        EXPECT_EQ(AllBut(after, from), AllBut(before, from));
        std::vector<std::string> left;
        for (const auto& record : kThree)
            if (record.name != c.deleted)
                left.push_back(record.name);
        // Plain string order equals the byte order of the index, and with these names the order of
        // the list box too.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(IndexNames(), left);
        EXPECT_EQ(Rows(), left);
        EXPECT_EQ(Reload().FreeSlots(), std::vector<std::int32_t>{static_cast<std::int32_t>(from)});
        // One question for each of the two calls; a third message would mean that the deletion
        // reported an error.
        EXPECT_EQ(m_prompter.m_messages.size(), 2u);
    }
}

TEST_F(KSAreaModelTest, DeletingTheOnlyEntryLeavesABlankScreenAndTheSlotIsReused) {
    Open({{.name = "Axe", .subAreas = {"Chopping"}}, {.name = "Bow"}});
    auto& m = Model();
    // The first deletion frees slot 0 and moves on to Bow, the second frees slot 1. Club then gets
    // slot 1 and Dart slot 0, and the file stays two records long.
    m.OnDelete();
    m.OnDelete();
    EXPECT_EQ(Name(), "");
    EXPECT_EQ(m.Text(1), "");
    EXPECT_TRUE(IndexNames().empty());
    const unsigned shown = m.TextsShown();
    m.OnNext();
    m.OnPrev();
    EXPECT_EQ(m.TextsShown(), shown);
    // A name typed on the blank screen and saved goes into a free slot of its
    // own, the last one freed first, and that slot is not handed out twice.
    SaveAs("Club");
    m.OnAddNew();
    SaveAs("Dart");
    auto reloaded = Reload();
    EXPECT_EQ(reloaded.Names(), (std::vector<std::string>{"Club", "Dart"}));
    EXPECT_EQ(reloaded.Find("Club").position, Pos(1));
    EXPECT_EQ(reloaded.Find("Dart").position, 0);
    EXPECT_EQ(Bytes().size(), 2 * kRecord);
}

TEST_F(KSAreaModelTest, SavingWithTheNameClearedLeavesBrowsingAtTheRecordsPlace) {
    struct Case {
        int nexts;
        bool next;
        const char* shown;
    };
    // Axe, Bow, Club: the cleared record's neighbours, or the ends.
    const Case cases[] = {{1, true, "Club"}, {1, false, "Axe"}, {2, true, "Bow"},
                          {2, false, "Bow"},  {0, false, "Bow"}, {0, true, "Bow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nexts << (c.next ? " next" : " prev"));
        Reopen(kThree);
        for (int i = 0; i < c.nexts; ++i)
            Model().OnNext();
        const std::string cleared = Name();
        SaveAs("");
        const auto names = IndexNames();
        EXPECT_EQ(names.size(), 2u);
        EXPECT_EQ(std::count(names.begin(), names.end(), cleared), 0);
        EXPECT_EQ(Rows(), IndexNames());
        if (c.next)
            Model().OnNext();
        else
            Model().OnPrev();
        EXPECT_EQ(Name(), c.shown);
    }
}

TEST_F(KSAreaModelTest, ARecordSavedWithNoNameKeepsItsSlotWhenNamedAgain) {
    Open({{.name = "Axe"}, {.name = "Bow"}});
    auto& m = Model();
    SaveAs("");
    // On disk the slot now looks blank, but the screen still owns it. It must not go to another
    // record meanwhile, so Adze returns to slot 0 and Cart is appended as slot 2.
    EXPECT_EQ(Bytes()[0], 0);
    SaveAs("Adze");
    m.OnAddNew();
    SaveAs("Cart");
    auto reloaded = Reload();
    EXPECT_EQ(reloaded.Names(), (std::vector<std::string>{"Adze", "Bow", "Cart"}));
    EXPECT_EQ(reloaded.Find("Adze").position, 0);
    EXPECT_EQ(reloaded.Find("Cart").position, Pos(2));
    EXPECT_TRUE(reloaded.FreeSlots().empty());
    // The renamed record is the current one again.
    m.OnNext();
    EXPECT_EQ(Name(), "Bow");
    m.OnPrev();
    EXPECT_EQ(Name(), "Adze");
}

TEST_F(KSAreaModelTest, AreasOfTheSameNameEachKeepTheirOwnRecord) {
    Open({{.name = "Axe", .trait = 'M'}, {.name = "Axe", .trait = 'P'}, {.name = "Bow"}});
    auto& m = Model();
    // The trait tells the two apart: Next has to reach the second Axe, in slot 1, rather than find
    // the first one again by name.
    m.OnNext();
    ASSERT_EQ(m.Trait(), CKSAreaModel::kTraitP);
    SaveAs("Adze");
    {
        auto reloaded = Reload();
        EXPECT_EQ(reloaded.Names(), (std::vector<std::string>{"Adze", "Axe", "Bow"}));
        EXPECT_EQ(reloaded.Find("Adze").position, Pos(1));
        EXPECT_EQ(reloaded.Find("Axe").trait, 'M');
    }
    // Both areas have the same name again, with the screen on slot 1. The deletion must go by
    // record and not by name, or the 'M' area in slot 0 would be lost.
    SaveAs("Axe");
    m.OnDelete();
    auto reloaded = Reload();
    EXPECT_EQ(reloaded.Names(), (std::vector<std::string>{"Axe", "Bow"}));
    EXPECT_EQ(reloaded.Find("Axe").position, 0);
    EXPECT_EQ(reloaded.Find("Axe").trait, 'M');
    EXPECT_EQ(Rows(), reloaded.Names());
}

TEST_F(KSAreaModelTest, FailedWritesLeaveTheTableAsTheFileIs) {
    Open(kThree);
    const auto before = Bytes();
    auto& m = Model();
    m_tables->opener.m_faults.m_failWrite = true;

    SaveAs("Adze");
    ASSERT_EQ(m_prompter.m_messages.size(), 2u);
    // Only the beginning is compared, as the message goes on after it; rfind with position 0 looks
    // for a prefix.
    EXPECT_EQ(m_prompter.m_messages[1].text.rfind("Cannot write skill.lst", 0), 0u) << m_prompter.m_messages[1].text;
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Axe", "Bow", "Club"}));
    EXPECT_EQ(Rows(), IndexNames());
    // The table keeps the stored name while the screen holds the typed one, so the memory still
    // matches the file.
    EXPECT_EQ(m_tables->skills.m_name, "Axe");
    EXPECT_EQ(Name(), "Adze"); // the typing stays on the screen for another try

    m.OnDelete();
    EXPECT_EQ(IndexNames().size(), 3u);
    // A slot listed as free after a failed deletion would be given to the next new record, which
    // would then overwrite Axe.
    EXPECT_TRUE(m_tables->skills.m_freeSlots.empty());
    EXPECT_EQ(Bytes(), before);

    m_tables->opener.m_faults.m_failWrite = false;
    m.OnSave();
    // The retry goes to slot 1, where Axe was: neither failure made the screen lose its current
    // record.
    EXPECT_EQ(Reload().Find("Adze").position, Pos(1));
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Adze", "Bow", "Club"}));
}

// A folder whose skill.lst could not be opened: a new area cannot be saved,
// and the screen says so rather than doing nothing.
TEST_F(KSAreaModelTest, SavingWithoutAnOpenFileSaysThatNothingWasSaved) {
    // A folder of that name cannot be opened as a file. Open is no use here, since it would write
    // a skill.lst first.
    std::filesystem::create_directory(m_dir / "skill.lst");
    m_tables = std::make_unique<CEditorTables>(m_prompter, m_prompter, m_dir.Path());
    m_model = std::make_unique<CKSAreaModel>(m_tables->context);
    m_model->OnOpen();
    // Drops whatever was reported while opening, so that only the messages of the save are
    // compared.
    m_prompter.m_messages.clear();
    m_model->OnAddNew();
    SaveAs("Adze");
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "Are you sure you want to save this KS",
                           "Cannot write skill.lst (the file is not open). The record was not saved."}));
    EXPECT_TRUE(IndexNames().empty());
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "skill.lst"));
}

TEST_F(KSAreaModelTest, MainMenuAndCancelEndTheScreenWithoutWriting) {
    Open(kThree);
    const auto before = Bytes();
    Model().Text(0) = "changed";
    Model().OnMainMenu();
    EXPECT_TRUE(Model().EndedOk());
    // The changed name is dropped, since leaving does not save.
    EXPECT_EQ(Bytes(), before);
    EXPECT_STREQ(Model().DialogName(), "CKSAreaDlg");
}

// Sub-areas are read up to the first empty one, so a save moves the typed
// names up in their order; the screen shows what was stored.
struct SubAreaGapCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* label;
    std::vector<std::pair<int, std::string>> typed; // (field 1..16, name)
    std::vector<std::string> stored;
};

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class KSAreaSubAreaGapTest : public KSAreaModelTest, public ::testing::WithParamInterface<SubAreaGapCase> {};

TEST_P(KSAreaSubAreaGapTest, SaveClosesTheGapsOnScreenAndInTheFile) {
    Open({{.name = "Axe", .subAreas = {"Old"}}});
    auto& m = Model();
    // Starts at 1 to keep the name. Old has to go as well, or it would remain in field 1 in the
    // cases that leave that field empty.
    for (std::size_t k = 1; k < CKSAreaModel::kTextCount; ++k)
        m.Text(k).clear();
    for (const auto& [field, name] : GetParam().typed)
        m.Text(static_cast<std::size_t>(field)) = name;
    const unsigned shown = m.TextsShown();
    m.OnSave();

    // Fields past the stored names stay empty strings, so the comparison also catches a name left
    // behind at its old place.
    std::array<std::string, 16> expected;
    std::copy(GetParam().stored.begin(), GetParam().stored.end(), expected.begin());
    EXPECT_EQ(Reload().Find("Axe").subAreas, expected);
    for (std::size_t k = 0; k < 16; ++k)
        EXPECT_EQ(m.Text(1 + k), expected[k]) << "field " << 1 + k;
    // The texts must be shown again even when nothing moved, as in the cases without a gap.
    EXPECT_NE(m.TextsShown(), shown);
}

// In InTheMiddle the names typed in fields 1, 2, 9 and 16 end up in fields 1 to 4; OnlyAtTheEnd
// and AllEmpty have no gap to close.
INSTANTIATE_TEST_SUITE_P(
    Gaps, KSAreaSubAreaGapTest,
    ::testing::Values(SubAreaGapCase{"FieldsTwoAndFive", {{2, "Second"}, {5, "Fifth"}}, {"Second", "Fifth"}},
                      SubAreaGapCase{"AtTheStart", {{3, "Third"}, {4, "Fourth"}}, {"Third", "Fourth"}},
                      SubAreaGapCase{"InTheMiddle", {{1, "A"}, {2, "B"}, {9, "C"}, {16, "D"}}, {"A", "B", "C", "D"}},
                      SubAreaGapCase{"OnlyAtTheEnd", {{1, "A"}, {2, "B"}}, {"A", "B"}},
                      SubAreaGapCase{"AllEmpty", {}, {}}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(KSAreaModelTest, SavingUnderANameAnotherAreaHasAsksFirst) {
    Open(kThree);
    auto& m = Model();
    const auto before = Bytes();
    const CScriptedPrompter::Message question{
        "Another K/S area is already called Bow. Only the first of them is used. Save anyway?", "", true};

    // No: nothing is written, the typing stays.
    m_prompter.AddAnswer(true);
    // The answers are used in order: yes to the save, no to the shared name. The second question
    // comes only after the first is agreed to.
    m_prompter.AddAnswer(false);
    SaveAs("Bow");
    ASSERT_EQ(m_prompter.m_messages.size(), 2u);
    EXPECT_EQ(m_prompter.m_messages[1], question);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Axe", "Bow", "Club"}));
    EXPECT_EQ(Name(), "Bow");

    // Yes: saved as before, both areas of the name stay in the index.
    m_prompter.m_messages.clear();
    SaveAs("Bow");
    ASSERT_EQ(m_prompter.m_messages.size(), 2u);
    EXPECT_EQ(m_prompter.m_messages[1], question);
    EXPECT_EQ(IndexNames(), (std::vector<std::string>{"Bow", "Bow", "Club"}));
    EXPECT_EQ(Reload().Names(), (std::vector<std::string>{"Bow", "Bow", "Club"}));

    // Its own name alone, and a new name, ask nothing more.
    m_prompter.m_messages.clear();
    // Two steps reach Club from either of the two Bows, because Next stays put at the end.
    m.OnNext();
    m.OnNext();
    ASSERT_EQ(Name(), "Club");
    // The record on the screen does not count as another area of its own name, so saving it
    // unchanged asks only the usual question.
    SaveAs("Club");
    SaveAs("Dart");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Are you sure you want to save this KS",
                                                 "Are you sure you want to save this KS"}));
}

} // namespace
} // namespace vantarrows::test
