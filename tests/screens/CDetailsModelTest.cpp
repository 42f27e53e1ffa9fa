/*
 * Drives the details screen's model with scripted dice and checks what its boxes show and what
 * reaches the character. The fixture queues the thirteen results that the model's constructor
 * rolls, so dice must be queued before a model is built and again before OnRoll or OnAll. Rolls,
 * list picks and typed texts change only the model; OnContinue with a Joss number in range copies
 * the shown texts to m_person. The parameterized tables share one body, which rolls a single d100
 * and compares one box or the Joss text.
 */
#include "screens/CDetailsModel.h"

#include "GenerationTest.h"
#include "screens/CSortedRows.h"

#include <algorithm>

#include <string>
#include <vector>

using namespace vantarrows;
using vantarrows::test::CGenerationTest;
using ERoll = CDetailsModel::ERoll;

namespace {

// The rolls of ALL with chosen results: two dice for Attract, then Back,
// Conformity, Hand, Interests, Joss, Personality, Political, Race and its
// subgroup, Rank, Religion.
struct AllRolls {
    // A 1 is in range on any die, so a test sets only the fields it cares about. Attract 3 + 4
    // gives position 3 + 4 + 7 = 14 at age category 0, and 50 gives Joss 8.
    int attract1 = 3, attract2 = 4, back = 1, conformity = 1, hand = 1, interests = 1, joss = 50,
        personality = 1, political = 1, race = 1, subgroup = 1, rank = 1, religion = 1;
};

class DetailsModel : public CGenerationTest {
protected:
    // The order is the one in which the constructor and OnAll roll. The subgroup's d100 has to
    // follow the race group's d5, since the group decides which list the subgroup comes from.
    void ExpectAll(const AllRolls& r) {
        m_dice.Expect(6, r.attract1);
        m_dice.Expect(6, r.attract2);
        m_dice.Expect(6, r.back);
        m_dice.Expect(4, r.conformity);
        m_dice.Expect(100, r.hand);
        m_dice.Expect(4, r.interests);
        m_dice.Expect(100, r.joss);
        m_dice.Expect(100, r.personality);
        m_dice.Expect(100, r.political);
        m_dice.Expect(5, r.race);
        m_dice.Expect(100, r.subgroup);
        m_dice.Expect(100, r.rank);
        m_dice.Expect(100, r.religion);
    }
    // The results are queued first because the constructor itself rolls all the boxes. For the
    // same reason the fields of m_person that steer the rolls, such as m_startSec, must be set
    // before the call.
    CDetailsModel Make(const AllRolls& r = {}) {
        ExpectAll(r);
        return CDetailsModel(m_context);
    }
};

TEST_F(DetailsModel, StartRollsEverythingInTheAllOrder) {
    // The background goes by the starting SEC and the birth rank by the rolled one, so different
    // values show that the two aren't mixed up.
    m_person.m_startSec = 4;
    m_person.m_sec = 8;
    AllRolls r;
    r.attract1 = 2;
    r.attract2 = 5; // 14
    r.back = 3;
    r.conformity = 2;
    r.hand = 80;
    r.interests = 4;
    r.joss = 47;
    r.personality = 61;
    r.political = 96;
    r.race = 4;
    r.subgroup = 31;
    r.rank = 99;
    r.religion = 56;
    CDetailsModel model = Make(r);
    EXPECT_TRUE(m_dice.Done());
    // Dice 2 + 5 plus 7, with no age category set, give position 14. Positions count from 0 and
    // the number in the text from 1, hence 15.
    EXPECT_EQ(model.Box(CDetailsModel::kAttract).text, "Attractive (15)") << "position 14";
    EXPECT_EQ(model.Box(CDetailsModel::kBack).text, "Merchant");
    EXPECT_EQ(model.Box(CDetailsModel::kConformity).text, "Neutral, uncaring");
    EXPECT_EQ(model.Box(CDetailsModel::kHand).text, "Left-Handed");
    EXPECT_EQ(model.Box(CDetailsModel::kInterests).text, "Entertainment, music, art");
    // The Joss is looked up from the d100, not the roll itself: 46 still gives 7, and 47 is the
    // first roll to give 8.
    EXPECT_EQ(model.Joss(), 8);
    EXPECT_EQ(model.JossText(), "8");
    EXPECT_EQ(model.Box(CDetailsModel::kPersonality).text, "Cheerful, extroverted, talkative");
    EXPECT_EQ(model.Box(CDetailsModel::kPolitical).text, "Anarchist");
    EXPECT_EQ(model.Box(CDetailsModel::kRace).text, "White Race");
    EXPECT_EQ(model.Box(CDetailsModel::kSubgroup).text, "S Aeropean");
    EXPECT_EQ(model.Box(CDetailsModel::kRank).text, "7th Child") << "by the rolled SEC 8";
    EXPECT_EQ(model.Box(CDetailsModel::kReligion).text, "Moonlight");
    EXPECT_EQ(model.Box(CDetailsModel::kRank).entries.size(), 9u);
    EXPECT_EQ(model.Box(CDetailsModel::kAttract).entries.size(), 20u);
    EXPECT_FALSE(model.Box(CDetailsModel::kAttract).editable);
    EXPECT_TRUE(model.Box(CDetailsModel::kReligion).editable);

    // Nothing reaches the character before Continue.
    EXPECT_TRUE(m_person.m_attract.empty());
    EXPECT_EQ(m_person.m_joss, 0);
}

// One row of a boundary table: rolling d for roll must leave expected in box. The Joss has no box,
// so its rows are compared with JossText() instead.
struct RollCase {
    ERoll roll;
    int d;
    CDetailsModel::EBox box; // kBoxCount: the Joss number
    const char* expected;
};

class DetailsRollTable : public DetailsModel, public ::testing::WithParamInterface<RollCase> {};

TEST_P(DetailsRollTable, OneDie100PicksTheEntryAtItsBoundary) {
    const RollCase& c = GetParam();
    // The constructor uses up its own thirteen dice here, so the d100 queued next is the one
    // OnRoll takes.
    CDetailsModel model = Make();
    m_dice.Expect(100, c.d);
    model.OnRoll(c.roll);
    EXPECT_TRUE(m_dice.Done());
    if (c.box == CDetailsModel::kBoxCount)
        EXPECT_EQ(model.JossText(), c.expected) << "d " << c.d;
    else
        EXPECT_EQ(model.Box(c.box).text, c.expected) << "d " << c.d;
}

constexpr auto kJoss = CDetailsModel::kBoxCount;

// Rows stand on both sides of steps in the table: 8 still gives 2 and 9 gives 3, 31 gives 5 and 32
// gives 6. The ends, 2 and 14, are also the limits that OnContinue accepts.
INSTANTIATE_TEST_SUITE_P(
    Joss, DetailsRollTable,
    ::testing::Values(
        RollCase{ERoll::Joss, 1, kJoss, "2"}, RollCase{ERoll::Joss, 8, kJoss, "2"},
        RollCase{ERoll::Joss, 9, kJoss, "3"}, RollCase{ERoll::Joss, 24, kJoss, "4"},
        RollCase{ERoll::Joss, 25, kJoss, "5"}, RollCase{ERoll::Joss, 31, kJoss, "5"},
        RollCase{ERoll::Joss, 32, kJoss, "6"}, RollCase{ERoll::Joss, 46, kJoss, "7"},
        RollCase{ERoll::Joss, 53, kJoss, "8"}, RollCase{ERoll::Joss, 54, kJoss, "9"},
        RollCase{ERoll::Joss, 69, kJoss, "10"}, RollCase{ERoll::Joss, 70, kJoss, "11"},
        RollCase{ERoll::Joss, 84, kJoss, "12"}, RollCase{ERoll::Joss, 92, kJoss, "13"},
        RollCase{ERoll::Joss, 93, kJoss, "14"}, RollCase{ERoll::Joss, 100, kJoss, "14"}));

// The pairs hold the last roll of one entry and the first of the next: 75 is right-handed and 76
// left-handed, 95 left-handed and 96 ambidextrous.
INSTANTIATE_TEST_SUITE_P(
    HandAndPolitical, DetailsRollTable,
    ::testing::Values(RollCase{ERoll::Hand, 75, CDetailsModel::kHand, "Right-Handed"},
                      RollCase{ERoll::Hand, 76, CDetailsModel::kHand, "Left-Handed"},
                      RollCase{ERoll::Hand, 95, CDetailsModel::kHand, "Left-Handed"},
                      RollCase{ERoll::Hand, 96, CDetailsModel::kHand, "Ambidextrous"},
                      RollCase{ERoll::Political, 40, CDetailsModel::kPolitical, "None"},
                      RollCase{ERoll::Political, 41, CDetailsModel::kPolitical, "Conservative"},
                      RollCase{ERoll::Political, 61, CDetailsModel::kPolitical, "Moderate"},
                      RollCase{ERoll::Political, 80, CDetailsModel::kPolitical, "Moderate"},
                      RollCase{ERoll::Political, 81, CDetailsModel::kPolitical, "Liberal"},
                      RollCase{ERoll::Political, 95, CDetailsModel::kPolitical, "Liberal"},
                      RollCase{ERoll::Political, 96, CDetailsModel::kPolitical, "Anarchist"}));

// 35 and 36 hold the step from Shadowy Darkness to Elemental Gods, 75 and 76 that from Moonlight
// to Sunlight, and 90 and 91 that from Sunlight to Other.
INSTANTIATE_TEST_SUITE_P(
    Religion, DetailsRollTable,
    ::testing::Values(RollCase{ERoll::Religion, 5, CDetailsModel::kReligion, "Agnostic/Unbeliever"},
                      RollCase{ERoll::Religion, 6, CDetailsModel::kReligion, "Witchcraeft"},
                      RollCase{ERoll::Religion, 11, CDetailsModel::kReligion, "Gloomy Darkness"},
                      RollCase{ERoll::Religion, 35, CDetailsModel::kReligion, "Shadowy Darkness"},
                      RollCase{ERoll::Religion, 36, CDetailsModel::kReligion, "Elemental Gods"},
                      RollCase{ERoll::Religion, 41, CDetailsModel::kReligion, "Balance"},
                      RollCase{ERoll::Religion, 55, CDetailsModel::kReligion, "Nature Deities"},
                      RollCase{ERoll::Religion, 75, CDetailsModel::kReligion, "Moonlight"},
                      RollCase{ERoll::Religion, 76, CDetailsModel::kReligion, "Sunlight"},
                      RollCase{ERoll::Religion, 90, CDetailsModel::kReligion, "Sunlight"},
                      RollCase{ERoll::Religion, 91, CDetailsModel::kReligion, "Other"}));

INSTANTIATE_TEST_SUITE_P(
    Personality, DetailsRollTable,
    ::testing::Values(
        RollCase{ERoll::Personality, 25, CDetailsModel::kPersonality, "Cool, casual, easy-going"},
        RollCase{ERoll::Personality, 26, CDetailsModel::kPersonality,
                 "Excitable, emotional, boisterous"},
        RollCase{ERoll::Personality, 41, CDetailsModel::kPersonality, "Stern, dignified, formal"},
        RollCase{ERoll::Personality, 80, CDetailsModel::kPersonality,
                 "Cheerful, extroverted, talkative"},
        RollCase{ERoll::Personality, 81, CDetailsModel::kPersonality, "Sober, introverted, sullen"},
        RollCase{ERoll::Personality, 96, CDetailsModel::kPersonality,
                 "Crazy, wild, unpredictable"}));

// With no SEC rolled the birth rank takes the high-class row.
INSTANTIATE_TEST_SUITE_P(
    Rank, DetailsRollTable,
    ::testing::Values(RollCase{ERoll::Rank, 60, CDetailsModel::kRank, "3rd Child"},
                      RollCase{ERoll::Rank, 99, CDetailsModel::kRank, "7th Child"}));

// The position is first + second + 7 - age category, held to 0 through 17. Category 3 with 1 + 1
// gives 6, shown as Homely (7); category -8 with 6 + 6 gives 27, held to 17, Striking (18);
// category 20 with 6 + 6 gives -1, held to 0, Nasty. The entries at 18 and 19 can be picked from
// the list but not rolled.
TEST_F(DetailsModel, AttractIsTwoDiceAndSevenLessTheAgeCategoryHeldToTheRollableEntries) {
    const struct {
        int ageCategory, first, second;
        const char* expected;
    } cases[] = {{3, 1, 1, "Homely (7)"},    {-8, 6, 6, "Striking (18)"}, {0, 1, 1, "Average (10)"},
                 {0, 6, 4, "Striking (18)"}, {0, 5, 4, "Handsome (17)"},  {20, 6, 6, "Nasty"},
                 {9, 1, 1, "Nasty"},         {8, 1, 1, "Ugly (2)"}};
    for (const auto& c : cases) {
        m_person.m_ageCategory = static_cast<std::int16_t>(c.ageCategory);
        CDetailsModel model = Make();
        m_dice.Expect(6, c.first);
        m_dice.Expect(6, c.second);
        model.OnRoll(ERoll::Attract);
        EXPECT_EQ(model.Box(CDetailsModel::kAttract).text, c.expected)
            << "category " << c.ageCategory << " dice " << c.first << "+" << c.second;
    }
}

// The order matters for the die: a 1 takes the first entry and a 6 the last, so a list sorted
// otherwise would give other backgrounds for the same roll.
TEST_F(DetailsModel, BackgroundEntriesByStartingSecInAlphabeticalOrder) {
    for (int sec = 1; sec <= 9; ++sec) {
        const auto entries = CDetailsModel::BackgroundEntries(sec);
        ASSERT_EQ(entries.size(), 6u) << sec;
        EXPECT_TRUE(std::is_sorted(
            entries.begin(), entries.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }));
    }
    EXPECT_EQ(CDetailsModel::BackgroundEntries(1).front(), "Beggar");
    EXPECT_EQ(CDetailsModel::BackgroundEntries(9).back(), "Royal Advisor");
    EXPECT_EQ(CDetailsModel::BackgroundEntries(3)[3], "Mage's Apprentice");

    m_person.m_startSec = 1;
    AllRolls r;
    r.back = 1;
    EXPECT_EQ(Make(r).Box(CDetailsModel::kBack).text, "Beggar");
    m_person.m_startSec = 8;
    r.back = 6;
    EXPECT_EQ(Make(r).Box(CDetailsModel::kBack).text, "Viscount");
}

// Starting SECs outside 1 to 9, tried here as 0, 10 and -1, have no background list. The box then
// opens with no selection and an empty text, and typing is the way to fill it.
TEST_F(DetailsModel, AStartingSecWithoutBackgroundsLeavesTheBoxToThePlayer) {
    for (const int sec : {0, 10, -1}) {
        m_person.m_startSec = static_cast<std::int16_t>(sec);
        CDetailsModel model = Make();
        const auto& back = model.Box(CDetailsModel::kBack);
        EXPECT_TRUE(back.entries.empty());
        EXPECT_EQ(back.selected, -1);
        EXPECT_EQ(back.text, "");
        model.OnEditText(CDetailsModel::kBack, "Pirate");
        // Rolling wipes the typed text, because the result finds no entry to select. That is why
        // Pirate is typed a second time before Continue.
        m_dice.Expect(6, 2);
        model.OnRoll(ERoll::Back);
        EXPECT_EQ(model.Box(CDetailsModel::kBack).text, "") << "the roll selects nothing";
        model.OnEditText(CDetailsModel::kBack, "Pirate");
        model.OnContinue(5);
        EXPECT_EQ(m_person.m_background, "Pirate");
    }
}

// The subgroup list belongs to the race group, so a new group, rolled or picked, replaces the list
// and rolls a d100 on it. Picking the group already shown takes no die, and a typed group brings
// no list, so the former one stays.
TEST_F(DetailsModel, TheRaceGroupRefillsAndRollsTheSubgroup) {
    AllRolls r;
    r.race = 5;
    r.subgroup = 81;
    CDetailsModel model = Make(r);
    EXPECT_EQ(model.Box(CDetailsModel::kRace).text, "Yellow Race");
    EXPECT_EQ(model.Box(CDetailsModel::kSubgroup).entries,
              (std::vector<std::string>{"W Azirian", "W Azirian Mixed", "E Azirian",
                                        "E Azirian Mixed", "Mixed"}));
    EXPECT_EQ(model.Box(CDetailsModel::kSubgroup).text, "Mixed");

    // Picking a group from the list rolls its subgroup.
    m_dice.Expect(100, 30);
    // Picks count from 0 while the d5 counts from 1: index 3 is the White Race that die 4 gives.
    model.OnPick(CDetailsModel::kRace, 3);
    EXPECT_EQ(model.Box(CDetailsModel::kRace).text, "White Race");
    EXPECT_EQ(model.Box(CDetailsModel::kSubgroup).text, "N/W Aeropean");
    EXPECT_EQ(model.Box(CDetailsModel::kSubgroup).entries.size(), 4u);
    model.OnPick(CDetailsModel::kRace, 3); // the same group again: no roll
    EXPECT_EQ(model.Box(CDetailsModel::kSubgroup).text, "N/W Aeropean");

    // A group typed by hand leaves the subgroup as it was, and both are stored as shown.
    model.OnEditText(CDetailsModel::kRace, "Green Race");
    EXPECT_EQ(model.Box(CDetailsModel::kSubgroup).text, "N/W Aeropean");
    model.OnPick(CDetailsModel::kSubgroup, 2);
    model.OnContinue(7);
    EXPECT_EQ(m_person.m_raceGroup, "Green Race");
    EXPECT_EQ(m_person.m_raceSubgroup, "Mixed");
    EXPECT_TRUE(m_dice.Done());
}

// Rolling the group takes a subgroup die even if the group stays the same, unlike picking it again
// from the list: both Black Race rows start from a model already at Black Race, and 96 and 26
// still give different subgroups. The limits differ by group: 51 is Mixed for Red but E Azirian
// for Yellow.
TEST_F(DetailsModel, SubgroupTablesOfEveryGroup) {
    const struct {
        int groupDie, d;
        const char* group;
        const char* subgroup;
    } cases[] = {{1, 96, "Black Race", "Magmurian"},       {1, 26, "Black Race", "Afrikkan"},
                 {2, 41, "Brown Race", "Mixed"},           {2, 91, "Brown Race", "Lemurian"},
                 {3, 25, "Red Race", "Aegyptian"},         {3, 51, "Red Race", "Mixed"},
                 {4, 91, "White Race", "Azirian"},         {5, 51, "Yellow Race", "E Azirian"},
                 {5, 61, "Yellow Race", "E Azirian Mixed"}};
    CDetailsModel model = Make();
    for (const auto& c : cases) {
        m_dice.Expect(5, c.groupDie);
        m_dice.Expect(100, c.d);
        model.OnRoll(ERoll::Race);
        EXPECT_EQ(model.Box(CDetailsModel::kRace).text, c.group);
        EXPECT_EQ(model.Box(CDetailsModel::kSubgroup).text, c.subgroup) << c.group << " d " << c.d;
    }
}

// OnContinue stores nothing if the Joss lies outside 2 to 14. Otherwise the texts are copied as
// shown, whether rolled, picked, typed or emptied, and the Joss is the number passed in, not the 8
// that the default roll of 50 gave.
TEST_F(DetailsModel, ContinueStoresTheShownTextsAndTheJoss) {
    m_person.m_startSec = 2;
    CDetailsModel model = Make();
    model.OnPick(CDetailsModel::kAttract, 19);
    model.OnEditText(CDetailsModel::kAttract, "typed over a list"); // not editable: ignored
    model.OnEditText(CDetailsModel::kReligion, "Old Gods");
    model.OnEditText(CDetailsModel::kInterests, "");
    model.OnPick(CDetailsModel::kHand, 2);
    model.OnPick(CDetailsModel::kHand, 3); // no such entry

    model.OnContinue(15);
    EXPECT_FALSE(model.Ended());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter an integer between 2 and 14."});
    EXPECT_TRUE(m_person.m_attract.empty()) << "a refused Continue stores nothing";

    model.OnContinue(9);
    EXPECT_TRUE(model.EndedOk());
    EXPECT_EQ(m_person.m_joss, 9);
    EXPECT_EQ(m_person.m_attract, "Stunning (20)");
    EXPECT_EQ(m_person.m_religion, "Old Gods");
    EXPECT_EQ(m_person.m_interests, "");
    EXPECT_EQ(m_person.m_handedness, "Ambidextrous");
    // Untouched boxes keep what the default die 1 gave: here the first background of starting SEC
    // 2.
    EXPECT_EQ(m_person.m_background, "Acolyte");
    EXPECT_EQ(m_person.m_birthRank, "1st Child");
    EXPECT_EQ(m_person.m_raceGroup, "Black Race");
    EXPECT_EQ(m_person.m_raceSubgroup, "Aetheopian");
    EXPECT_EQ(m_person.m_political, "None");
    EXPECT_EQ(m_person.m_personality, "Cool, casual, easy-going");
    EXPECT_EQ(m_person.m_conformity, "Radical, rebellious, nonconformist");
}

// A Joss of 5 is in range, so it is the earlier Cancel that keeps OnContinue from storing
// anything.
TEST_F(DetailsModel, CancelChangesNothing) {
    m_person.m_religion = "before";
    CDetailsModel model = Make();
    model.OnCancel();
    EXPECT_EQ(model.End(), CScreenModel::EEnd::Cancel);
    model.OnContinue(5);
    EXPECT_EQ(m_person.m_religion, "before");
    EXPECT_EQ(m_person.m_joss, 0);
}

// OnAll takes the same thirteen dice as the constructor, so ExpectAll serves both. Joss 100 and
// race die 2 differ from the first round, which shows that the boxes were rolled again.
TEST_F(DetailsModel, AllRollsAgainInTheSameOrder) {
    CDetailsModel model = Make();
    AllRolls again;
    again.joss = 100;
    again.race = 2;
    ExpectAll(again);
    model.OnAll();
    EXPECT_TRUE(m_dice.Done());
    EXPECT_EQ(model.JossText(), "14");
    EXPECT_EQ(model.Box(CDetailsModel::kRace).text, "Brown Race");
}

} // namespace
