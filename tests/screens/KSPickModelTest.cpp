/*
 * Puts a character with known attributes, traits and vocation in front of the pick screen's model,
 * then checks what the character holds, what each list still offers and how the screen ends. The
 * model's constructor already gives the vocation's areas and the common ones, so attributes,
 * traits and the rolls it needs have to be in place before it is made. Rolls are scripted, which
 * lets every expected Steep be worked out by hand. OnPick then spends the picks left for a trait,
 * and OnContinue runs the Steep screens that apply, adds the cross-study bonuses and announces the
 * practice. The last test stands apart and looks areas up by an entry's name.
 */
#include "GenerationTest.h"

#include "screens/CKSPickModel.h"
#include "screens/CPickOneModel.h"
#include "screens/KSRows.h"

#include <gtest/gtest.h>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

using Texts = std::vector<std::string>;

// The skill table holds the cases the lists treat specially: a craeft area with bracketed variants
// in both the Mental and the Spiritual trait, and a tongue that can be taken more than once.
// Changing a name or adding a skill here alters the exact lists expected below.
struct KSFixture : CModelFixture {
    // With common false the common areas stay out of the table, so the model reports them as
    // missing or the test adds just those it wants.
    explicit KSFixture(int addedSteepOption = 0, bool common = true)
        : CModelFixture(addedSteepOption) {
        // EXPECT is used throughout the constructor because the fatal ASSERT macros return from
        // the function, which gtest does not allow in a constructor.
        if (common) {
            EXPECT_TRUE(AddCommonSkills());
        }
        EXPECT_TRUE(AddSkills({
            {"Dweomercraeft", 'M', "MMCap", "MRCap"},
            {"Dweomercraeft (Wards)", 'M', "MMCap", "MRCap"},
            {"Dweomercraeft (Runes)", 'M', "MMCap", "MRCap"},
            {"Foreign Tongue", 'M', "MRCap"},
            {"Magick", 'M', "MMCap", "MRCap"},
            {"Lore", 'M', "MMCap"},
            {"Climbing", 'P', "PMCap"},
            {"Swimming", 'P', "PNCap", "PMCap"},
            {"Priestcraeft", 'S', "SMCap"},
            {"Priestcraeft (Dawn)", 'S', "SMCap"},
            {"Priestcraeft (Dusk)", 'S', "SMCap"},
            {"Religion", 'S', "SPCap"},
            {"Meditation", 'S', "SMCap", "SPCap"},
        }));
        EXPECT_TRUE(AddRace("Human"));
        // Every attribute starts at 15 and the two Mental ones are then moved apart, so that an
        // average of them has a fraction to drop: (14 + 17) / 2 gives 15, not 15.5. The Physical
        // and Spiritual sums stay easy to work out.
        SetAttributes(15);
        Set("MMCap", 14);
        Set("MRCap", 17);
        // This 3 is the factor in the fixed Steeps: Riding comes to 5 x 3 = 15 before any
        // attribute is added.
        m_person.m_sec = 3;
    }
    // Writes the three trait totals directly and leaves the attributes under them alone, so a test
    // can choose the number of picks without disturbing the Steeps. The model counts the picks
    // when it is constructed, so a later call no longer changes them.
    void SetTraits(int mental, int physical, int spiritual) {
        m_person.m_value[kMental] = static_cast<std::int16_t>(mental);
        m_person.m_value[kPhysical] = static_cast<std::int16_t>(physical);
        m_person.m_value[kSpiritual] = static_cast<std::int16_t>(spiritual);
    }
    // Takes any list type that has Rows(), as the taken list, the lists on offer and the choice
    // dialog are all read through it. The order is kept, so comparisons also check the sorting.
    static Texts Rows(const auto& rows) {
        Texts texts;
        for (const auto& r : rows.Rows())
            texts.emplace_back(r.text);
        return texts;
    }
    // Reads the character and not the screen, which shows that a given or picked area really
    // reached the person. Each text is the name, a space and the Steep, such as "Lore 12".
    Texts Held(std::size_t trait) const {
        Texts texts;
        for (const auto& e : m_person.m_ks[trait])
            texts.push_back(e->m_name + " " + std::to_string(e->m_steep));
        return texts;
    }
    // The text must be in the list: FindExact answers -1 for a missing one, and the check then
    // fails with the text that was looked for. Looking the row up keeps the tests free of fixed
    // row numbers.
    static std::size_t RowOf(const auto& rows, const std::string& text) {
        const int at = rows.FindExact(text);
        EXPECT_GE(at, 0) << text;
        return static_cast<std::size_t>(at);
    }
};

TEST(KSPickModel, GivesTheVocationAndTheCommonAreasWithTheirSteeps) {
    KSFixture f;
    // The four slots cover the ways a vocation states a Steep. -12 is a fixed Steep of 12, 0 asks
    // for a roll, 7 is added to the attribute (MRCap 17 + 7 = 24), and the last names an area the
    // table does not have.
    ASSERT_TRUE(f.AddVocation(
        {"Sage",
         'M',
         1,
         9,
         5,
         "Human",
         0,
         {{"Lore", -12}, {"Magick", 0}, {"Foreign Tongue", 7}, {"Ghost Lore", 3}}}));
    ASSERT_TRUE(f.ChooseVocation("Sage"));
    f.SetTraits(90, 50, 35);
    // The rolls are listed in the order the constructor asks for them: vocation areas first, then
    // the common ones. Lore and Foreign Tongue use none, so four rolls serve the whole
    // construction.
    f.m_dice.Expect(10, 4); // Magick: trunc((14 + 17) / 2) + 4 + 6
    f.m_dice.Expect(10, 6);
    f.m_dice.Expect(10, 2); // Perception(Mental): MRCap 17 + 2 + 3, then + 5
    f.m_dice.Expect(10, 3);
    CKSPickModel m(f.m_context, f.m_runner);
    EXPECT_TRUE(f.m_dice.Done());
    // An unknown area is reported and skipped, and the areas after it are still given.
    EXPECT_EQ(f.m_prompter.m_messages,
              (std::vector<Message>{{"Cannot find skill listed in vocation", "Ghost Lore"}}));
    EXPECT_EQ(f.Held(0),
              (Texts{"Etiquette/Social Graces 15", "Foreign Tongue 24", "Lore 12", "Magick 25",
                     "Native Tongue 29", "Perception(Mental) 27", "Trade Phonecian 23"}));
    EXPECT_EQ(f.Held(1), (Texts{"Riding 15"}));
    EXPECT_TRUE(f.Held(2).empty());
    EXPECT_EQ(KSFixture::Rows(m.Taken()),
              (Texts{"[M]  Etiquette/Social Graces  15", "[M]  Foreign Tongue  24", "[M]  Lore  12",
                     "[M]  Magick  25", "[M]  Native Tongue  29", "[M]  Perception(Mental)  27",
                     "[M]  Trade Phonecian  23", "[P]  Riding  15"}));
    // The craeft areas themselves are not to be picked; a foreign tongue can be taken again.
    EXPECT_EQ(KSFixture::Rows(m.m_available[0]),
              (Texts{"Dweomercraeft (Runes)", "Dweomercraeft (Wards)", "Foreign Tongue",
                     "Human Language", "Nature Tongue"}));
    EXPECT_EQ(KSFixture::Rows(m.m_available[1]),
              (Texts{"Boating", "Climbing", "Perception(Physical)", "Swimming"}));
    EXPECT_EQ(KSFixture::Rows(m.m_available[2]),
              (Texts{"Meditation", "Priestcraeft (Dawn)", "Priestcraeft (Dusk)", "Religion"}));
    // Picks: 3 and one more for the vocation's trait, 1, 0 (that list disabled).
    EXPECT_EQ(m.m_picksLeft, (std::array<std::int16_t, 3>{4, 1, 0}));
    EXPECT_EQ(m.m_enabled, (std::array<bool, 3>{true, true, false}));
    // No dialog opens here, since none of the vocation's areas is a craeft area that needs a
    // variant.
    EXPECT_TRUE(f.m_runner.m_runs.empty());
}

TEST(KSPickModel, OtherRacesPhysicalVocationsAndMissingCommonAreas) {
    // Option 1 is the enhanced Steep option. The common areas are left out so that each one the
    // model looks for and cannot find shows up as a message.
    KSFixture f(1, false);
    ASSERT_TRUE(f.AddSkills({{"Boating", 'P', "PMCap"}, {"Human Language", 'M', "MRCap"}}));
    ASSERT_TRUE(f.AddRace("Elf"));
    // The 1 after the race makes the vocation a boating one: Boating is given where the other
    // vocations get Riding, so Riding is not among the missing areas either.
    ASSERT_TRUE(f.AddVocation({"Sailor", 'P', 1, 9, 5, "Elf", 1, {}}));
    ASSERT_TRUE(f.ChooseVocation("Sailor"));
    f.Set("PMCap", 18);
    f.Set("PNCap", 13);
    f.SetTraits(40, 40, 40);
    CKSPickModel m(f.m_context, f.m_runner);
    // A character who is not Human gets Human Language where a Human gets Trade Phonecian, and
    // looks for Nature Tongue as well. That is why Trade Phonecian does not appear in this list.
    const std::vector<Message> missing = {
        {"Cannot find skill listed in vocation", "Etiquette/Social Graces"},
        {"Cannot find skill listed in vocation", "Native Tongue"},
        {"Cannot find skill listed in vocation", "Nature Tongue"},
        {"Cannot find skill listed in vocation", "Perception(Physical)"}};
    EXPECT_EQ(f.m_prompter.m_messages, missing);
    EXPECT_EQ(f.Held(0), (Texts{"Human Language 23"}));
    EXPECT_EQ(f.Held(1), (Texts{"Boating 30"})); // 5 x 3 + trunc((18 + 13) / 2)
    // With the enhanced Steep option, no extra pick for the vocation's trait.
    EXPECT_EQ(m.m_picksLeft, (std::array<std::int16_t, 3>{1, 1, 1}));
}

TEST(KSPickModel, PerceptionGainsFromAStrongOtherTrait) {
    KSFixture f;
    ASSERT_TRUE(f.AddVocation({"Scout", 'P', 1, 9, 5, "Human", 0, {}}));
    ASSERT_TRUE(f.ChooseVocation("Scout"));
    f.Set("PNCap", 16);
    // The Mental trait is the one over 100 while the vocation is Physical, so the extra 5 can only
    // come from the other trait.
    f.SetTraits(101, 80, 80);
    f.m_dice.Expect(10, 1);
    f.m_dice.Expect(10, 9);
    CKSPickModel m(f.m_context, f.m_runner);
    // PNCap 16 + 1 + 9, and 5 for the Mental trait over 100; Riding 5 x 3 + PMCap 15.
    EXPECT_EQ(f.Held(1), (Texts{"Perception(Physical) 31", "Riding 30"}));
}

TEST(KSPickModel, APickRollsTheSteepAndCountsDown) {
    KSFixture f;
    ASSERT_TRUE(f.AddVocation({"Squire", 'S', 1, 9, 5, "Human", 0, {}}));
    ASSERT_TRUE(f.ChooseVocation("Squire"));
    // 35 and 36 sit on either side of the edge for a first pick: 35 gives none and 36 gives one.
    // Spiritual 30 gives none of its own, so its single pick is the extra one for the vocation's
    // trait.
    f.SetTraits(35, 36, 30);
    CKSPickModel m(f.m_context, f.m_runner);
    EXPECT_EQ(m.m_picksLeft, (std::array<std::int16_t, 3>{0, 1, 1}));
    // No roll is queued yet, so a pick that got through the disabled list would ask for one that
    // is not there.
    m.OnPick(0, 0); // disabled list: nothing
    m.OnContinue();
    f.m_dice.Expect(10, 5);
    f.m_dice.Expect(10, 5);
    m.OnPick(1, KSFixture::RowOf(m.m_available[1], "Swimming")); // trunc((15 + 15) / 2) + 10
    EXPECT_EQ(m.m_picksLeft[1], 0);
    EXPECT_FALSE(m.ListEnabled(1));
    EXPECT_EQ(m.m_available[1].FindExact("Swimming"), -1);
    EXPECT_NE(m.Taken().FindExact("[P]  Swimming  25"), -1);
    // The Physical pick is spent by now, so this second one must change nothing and roll nothing.
    // The dice check after it confirms that just the two rolls for Swimming were used.
    m.OnPick(1, 0);
    EXPECT_TRUE(f.m_dice.Done());
    // Physical is finished but the Spiritual pick is still open, so Continue refuses again and the
    // screen stays up.
    m.OnContinue();
    EXPECT_EQ(f.Messages(), (Texts{"Must pick all KS-areas for each trait",
                                     "Must pick all KS-areas for each trait"}));
    EXPECT_FALSE(m.Ended());
}

TEST(KSPickModel, APriestAreaClosesEveryOtherPriesthood) {
    KSFixture f;
    ASSERT_TRUE(f.AddVocation({"Acolyte", 'S', 1, 9, 5, "Human", 0, {}}));
    ASSERT_TRUE(f.ChooseVocation("Acolyte"));
    // The lower-case name shows that the match ignores case. The skill has to be in the table
    // before the model fills its lists.
    ASSERT_TRUE(f.AddSkill({"priesthood lore", 'S', "SPCap"}));
    f.SetTraits(30, 30, 80);
    CKSPickModel m(f.m_context, f.m_runner);
    f.m_dice.Expect(10, 1);
    f.m_dice.Expect(10, 1);
    m.OnPick(2, KSFixture::RowOf(m.m_available[2], "Priestcraeft (Dawn)"));
    // Rows beginning with "Priest" in any letter case go.
    EXPECT_EQ(KSFixture::Rows(m.m_available[2]), (Texts{"Meditation", "Religion"}));
}

// Choosing swaps the general area for the variant and keeps the vocation's fixed Steep of 9.
// Cancelling keeps the general area at that same Steep, so the character never ends up without it.
TEST(KSPickModel, TheCraeftAreaOfAVocationIsChosenFromItsVariants) {
    struct Case {
        const char* label;
        int pick; // -1: Cancel
        const char* taken;
    };
    for (const Case c :
         {Case{"pick", 1, "Dweomercraeft (Wards) 9"}, Case{"cancel", -1, "Dweomercraeft 9"}}) {
        KSFixture f;
        ASSERT_TRUE(f.AddVocation(
            {"Dweomer Adept", 'M', 1, 9, 5, "Human", 0, {{"Dweomercraeft", -9}}}));
        ASSERT_TRUE(f.ChooseVocation("Dweomer Adept"));
        f.SetTraits(30, 30, 30);
        Texts offered;
        std::string filter;
        // The handler has to be registered before the model is made, because the constructor
        // itself opens this dialog.
        f.m_runner.On<CPickOneModel>("CPickOneDlg", [&](CPickOneModel& one) {
            offered = KSFixture::Rows(one.m_rows);
            filter = one.Filter();
            if (c.pick >= 0)
                one.OnPick(static_cast<std::size_t>(c.pick));
            else
                one.OnCancel();
        });
        f.m_dice.Expect(10, 1);
        f.m_dice.Expect(10, 1);
        CKSPickModel m(f.m_context, f.m_runner);
        EXPECT_EQ(filter, "Dweomercraeft");
        EXPECT_EQ(offered, (Texts{"Dweomercraeft (Runes)", "Dweomercraeft (Wards)"}));
        // The craeft area sorts ahead of "Etiquette/Social Graces", so the first entry is the one
        // under test.
        EXPECT_EQ(f.Held(0).front(), c.taken) << c.label;
        EXPECT_EQ(f.m_runner.m_runs, (Texts{"CPickOneDlg"}));
    }
}

TEST(KSPickModel, ATraitWhoseListRunsDryHasNothingLeftToPick) {
    KSFixture f(0, false);
    ASSERT_TRUE(f.AddVocation({"Hermit", 'S', 1, 9, 5, "Human", 0, {{"Meditation", -10}}}));
    ASSERT_TRUE(f.ChooseVocation("Hermit"));
    f.SetTraits(30, 30, 101); // five Spiritual picks, three areas to be had
    CKSPickModel m(f.m_context, f.m_runner);
    EXPECT_EQ(m.m_picksLeft[2], 5);
    // Four rolls are enough for two picks. Meditation is already held, so the list starts as Dawn,
    // Dusk and Religion; picking Dawn closes Dusk and leaves just Religion.
    f.m_dice.ExpectMany(4, 10, 1);
    while (!m.m_available[2].Empty())
        m.OnPick(2, 0);
    // Two of the five picks were spent and the rest dropped to 0 once the list was empty. Without
    // that, Continue would go on asking for picks that cannot be made.
    EXPECT_EQ(m.m_picksLeft[2], 0);
    EXPECT_FALSE(m.ListEnabled(2));
    m.OnContinue();
    EXPECT_TRUE(m.EndedOk());
}

// Alpha, Beta and Gamma name each other in a ring across the three traits, so the order in which
// bonuses are added shows in the result. All Steeps are fixed by negative values and need no
// rolls. Traits of 30 leave one pick at most, the extra one for the Mental vocation.
struct ContinueFixture : KSFixture {
    explicit ContinueFixture(int option = 0) : KSFixture(option, false) {
        EXPECT_TRUE(AddSkills({{"Alpha", 'M', "MMCap", "", 0, "Beta"},
                                      {"Beta", 'P', "PMCap", "", 0, "Gamma"},
                                      {"Gamma", 'S', "SMCap", "", 0, "Alpha"},
                                      {"Twin", 'M', "MMCap"},
                                      {"Delta", 'M', "MMCap", "", 0, "Twin"}}));
        EXPECT_TRUE(AddVocation(
            {"Scholar",
             'M',
             1,
             9,
             5,
             "Human",
             0,
             {{"Alpha", -40}, {"Beta", -57}, {"Gamma", -30}, {"Delta", -10}, {"Twin", -20}}}));
        EXPECT_TRUE(ChooseVocation("Scholar"));
        SetTraits(30, 30, 30);
    }
};

TEST(KSPickModel, CrossStudyBonusesAreAddedOneAfterAnother) {
    ContinueFixture f;
    // Has to be set before the model is made, as the option takes away the extra pick for the
    // vocation's trait and Continue can then be pressed at once.
    f.m_races.m_addedSteepOption = 1; // no pick to make
    CKSPickModel m(f.m_context, f.m_runner);
    // Drops the messages about the common areas this fixture leaves out, so the last check sees
    // only what Continue says.
    f.m_prompter.m_messages.clear();
    // A second Twin in another trait, with a much higher Steep. If it were the one found, Delta
    // would gain 9 and reach 19 instead of 12.
    f.m_person.m_ks[1].InsertSorted(std::make_unique<CKSEntry>("Twin", 90));
    f.m_runner.On<CScreenModel>("CEnhancedSteepDlg", [](CScreenModel& s) { s.EndOk(); });
    f.m_dice.ExpectMany(2, 10, 1); // the enhanced Steep points
    m.OnContinue();
    EXPECT_TRUE(m.EndedOk());
    // Alpha gains a tenth of Beta (57), Beta of Gamma (30), then Gamma of the
    // Alpha already raised (45); Delta finds Twin in its own trait first.
    EXPECT_EQ(f.Held(0), (Texts{"Alpha 45", "Delta 12", "Twin 20"}));
    EXPECT_EQ(f.Held(1), (Texts{"Beta 60", "Twin 90"}));
    EXPECT_EQ(f.Held(2), (Texts{"Gamma 34"}));
    EXPECT_TRUE(f.m_prompter.m_messages.empty());
}

// The option brings the enhanced Steep screen, and an age percentage other than 0, on either side,
// brings the points screen. The enhanced one comes first, and cancelling it means the points
// screen is not opened at all.
TEST(KSPickModel, TheSteepPointScreensRunWhenTheyApplyAndTheirCancelCancels) {
    struct Case {
        int option;
        int agePercent;
        bool enhancedOk;
        bool pointsOk;
        Texts runs;
        bool ok;
    };
    const Case cases[] = {
        {0, 0, true, true, {}, true},
        {1, 0, true, true, {"CEnhancedSteepDlg"}, true},
        {0, -50, true, true, {"CPointsDlg"}, true},
        {1, 30, true, true, {"CEnhancedSteepDlg", "CPointsDlg"}, true},
        {1, 30, false, true, {"CEnhancedSteepDlg"}, false},
        {1, 30, true, false, {"CEnhancedSteepDlg", "CPointsDlg"}, false},
    };
    for (const Case& c : cases) {
        ContinueFixture f;
        f.m_races.m_addedSteepOption = static_cast<std::int16_t>(c.option);
        f.m_person.m_agePercent = static_cast<std::int16_t>(c.agePercent);
        f.SetTraits(30, 30, 30);
        CKSPickModel m(f.m_context, f.m_runner);
        // Without the option the Mental vocation has its extra pick, which must be spent before
        // Continue goes on to the screens.
        if (c.option == 0) {
            f.m_dice.Expect(10, 1);
            f.m_dice.Expect(10, 1);
            m.OnPick(0, 0);
        }
        // Returning without EndOk stands for a cancelled screen.
        f.m_runner.On<CScreenModel>("CEnhancedSteepDlg", [&](CScreenModel& s) {
            if (c.enhancedOk)
                s.EndOk();
        });
        f.m_runner.On<CScreenModel>("CPointsDlg", [&](CScreenModel& s) {
            if (c.pointsOk)
                s.EndOk();
        });
        if (c.option == 1)
            f.m_dice.ExpectMany(2, 10, 1); // the enhanced Steep points
        m.OnContinue();
        EXPECT_EQ(f.m_runner.m_runs, c.runs);
        // Both outcomes close the pick screen; they differ in whether it ended with OK.
        EXPECT_EQ(m.EndedOk(), c.ok);
        EXPECT_TRUE(m.Ended());
        // A cancelled screen leaves the cross-study bonus out.
        EXPECT_EQ(f.Held(0).front(), c.ok ? "Alpha 45" : "Alpha 40");
    }
}

// The cases share the same areas and the same Mental trait letter, so the result turns on the
// vocation's name, the raised traits and the roll of 100 alone. For the Adept the line runs
// between 14, full practice, and 15, partial; the same 15 is still enough for the Priest.
TEST(KSPickModel, ThePracticeIsAnnouncedOnContinue) {
    struct Case {
        const char* vocation;
        int mental;
        int spiritual;
        int roll;
        Message message;
        int practice;
    };
    const Case cases[] = {
        {"Dweomer Adept", 101, 30, 14, {"You are a full practice Mage.", "Congratulations"}, 1},
        {"Dweomer Adept", 101, 30, 15, {"You are partial practice.", "Sorry"}, -1},
        {"Priest of Dawn", 30, 101, 15, {"You are a full practice Priest.", "Congratulations"}, 2},
        {"Dweomer Priest",
         101,
         91,
         14,
         {"You are a full practice Priest-Mage.", "Congratulations"},
         3},
    };
    for (const Case& c : cases) {
        KSFixture f(1);
        ASSERT_TRUE(f.AddVocation({c.vocation,
                                          'M',
                                          1,
                                          9,
                                          5,
                                          "Human",
                                          0,
                                          {{"Religion", -10}, {"Priestcraeft (Dawn)", -10}}}));
        ASSERT_TRUE(f.ChooseVocation(c.vocation));
        // The model is built with low traits, so no picks arise and Perception(Mental) takes just
        // its two rolls. The traits that decide the practice are raised afterwards.
        f.SetTraits(35, 35, 35);
        f.m_dice.ExpectMany(2, 10, 1); // Perception(Mental)
        CKSPickModel m(f.m_context, f.m_runner);
        f.SetTraits(c.mental, 35, c.spiritual);
        m.m_picksLeft = {};
        f.m_runner.On<CScreenModel>("CEnhancedSteepDlg", [](CScreenModel& s) { s.EndOk(); });
        f.m_dice.ExpectMany(2, 10, 1); // the enhanced Steep points
        // Queued last because the practice is rolled after the enhanced Steep screen has had its
        // rolls.
        f.m_dice.Expect(100, c.roll);
        m.OnContinue();
        EXPECT_TRUE(m.EndedOk());
        EXPECT_EQ(f.m_prompter.m_messages, (std::vector<Message>{c.message})) << c.vocation;
        EXPECT_EQ(f.m_person.m_practice, c.practice);
        EXPECT_TRUE(f.m_dice.Done());
    }
}

// An area found by its entry's name is given again without a search only
// while it is still what a search would give: the entry renamed finds anew.
TEST(KSAreaLookup, AnEntryRenamedFindsItsNewArea) {
    KSFixture f(0, false);
    // A table object of its own, opened read-only so that it holds a snapshot. The context gets
    // this one in place of the fixture's table, since the lookup returns records from that
    // snapshot.
    CSkill skills(f.m_prompter, f.m_dir.Path());
    skills.OpenAs(ETableOpen::ReadOnly);
    ASSERT_TRUE(skills.HoldsSnapshot());
    CGenerationContext context{f.m_person, skills, f.m_vocations, f.m_spells, f.m_races, f.m_prompter};
    CKSEntry entry("Lore", 10);
    const CSkillRecord* lore = AreaOf(context, entry);
    ASSERT_NE(lore, nullptr);
    EXPECT_NE(lore, &skills) << "the record the table keeps, not its fields";
    // An unchanged name must give the very same record, so the addresses are compared and not the
    // contents.
    EXPECT_EQ(AreaOf(context, entry), lore);
    // The same entry object is renamed again and again, across traits and back to its first name.
    // Returning whatever was found last would already fail on "Climbing".
    for (const auto& [name, trait] : {std::pair{"Climbing", 'P'}, {"Lore", 'M'}, {"Religion", 'S'}}) {
        entry.m_name = name;
        const CSkillRecord* found = AreaOf(context, entry);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->m_name, name);
        EXPECT_EQ(found->m_trait, trait);
    }
    // A name without an area gives null even though the entry had one before, and no message is
    // shown.
    entry.m_name = "Ghost Lore";
    EXPECT_EQ(AreaOf(context, entry), nullptr);
    EXPECT_TRUE(f.Messages().empty());
}

} // namespace
