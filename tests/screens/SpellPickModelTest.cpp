/*
 * Walks a generated character through the spell picking screen by its model alone. The fixture
 * sets up areas, spell lists and held entries; the model's constructor then goes to the first
 * entry with a spell list, picks by hand or by dice fill the received rows, and OnContinue or
 * OnCancel stores them in the person's spell book. Dice and answers are scripted beforehand, in
 * the order in which the model asks for them. Levels are indexes from 0 in the calls, but count
 * from 1 in the row texts and the book.
 */
#include "screens/CSpellPickModel.h"
#include "screens/CSpellListModel.h"

#include "SpellBookFixture.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace vantarrows;
using vantarrows::test::CSpellBookTest;

namespace {

using Book = std::vector<std::vector<std::pair<std::string, int>>>;
using Strings = std::vector<std::string>;

// Takes any list that has Rows() whose rows have a text, so it serves both the available and the
// received spells.
Strings Texts(const auto& rows) {
    Strings texts;
    for (const auto& row : rows.Rows())
        texts.emplace_back(row.text);
    return texts;
}

// Helpers that build a character before the model is made, because the model's constructor already
// reads the tables and the held entries.
class SpellPickModel : public CSpellBookTest {
protected:
    // One Mental spell-list area, held at a Steep, with its spells.
    void OneList(int steep, std::initializer_list<std::pair<int, int>> levelCounts) {
        // The order matters: opening the table makes lists only for areas flagged by then, a list
        // must exist to be filled, and the entry is given last.
        AddSpellArea("Lore", 'M');
        OpenSpells();
        FillSpells("Lore", levelCounts);
        Give(0, "Lore", steep);
    }
    // A full-practice character holding a Dweomercraeft variant that counts for its heka.
    void Mage(int steep, int practice, const std::string& variant = "Dweomercraeft (Seeing)") {
        // The general area is added beside the variant, because the screen first shows the entry
        // under the general name and needs that area's list.
        AddSpellArea("Dweomercraeft", 'M');
        if (variant != "Dweomercraeft")
            AddSpellArea(variant, 'M');
        OpenSpells();
        Give(0, variant, steep);
        // The screen tells the entry that counts for heka by its Steep, so this has to equal the
        // Steep given above.
        m_person.m_dweomerSteep = static_cast<std::int16_t>(steep);
        m_person.m_practice = static_cast<std::int16_t>(practice);
    }
    void PickText(CSpellPickModel& model, const std::string& text) {
        // Rows move up after a pick, so the row is looked up anew each time. The spell has to be
        // on the selected level.
        const int row = model.Available().FindExact(text);
        // A failed assertion leaves only this helper, and the test that called it goes on.
        ASSERT_GE(row, 0) << text;
        model.OnPickByHand(static_cast<std::size_t>(row));
    }
};

// A spell typed in the editor after empty fields is stored where the spell
// screen reads, and offered.
TEST_F(SpellPickModel, ASpellTypedAfterAGapInTheEditorIsOffered) {
    AddSpellArea("Lore", 'M');
    {
        // The editor opens the spell table itself, so OpenSpells isn't called here. Its save moves
        // the name from slot 8 up to slot 1, leaving no gap in front of it.
        CSpellListModel editor(m_context);
        editor.OnOpen();
        ASSERT_EQ(editor.ListName(), "Lore");
        editor.Text(0) = "Spell A1";
        editor.Text(8) = "Spell I1";
        editor.OnSave();
    }
    Give(0, "Lore", 20);
    CSpellPickModel model(m_context);
    EXPECT_EQ(Texts(model.Available()), (Strings{"Spell A1", "Spell I1"}));
}

// Steep, full practice (the three extra levels), levels, drop-down rows.
class LevelLimit : public SpellPickModel, public ::testing::WithParamInterface<std::tuple<int, int, int, int>> {};

// There is one level for each ten points of Steep or part of ten, at least one, plus three with
// the bonus, and at most ten. Steep 45 gives 5, or 8 with the bonus; 95 gives 10 either way. The
// drop-down offers one level fewer, but never less than one.
TEST_P(LevelLimit, FollowsTheSteepAndTheBonusOfFullPractice) {
    const auto [steep, practice, levels, offered] = GetParam();
    Mage(steep, practice);
    CSpellPickModel model(m_context);
    ASSERT_FALSE(model.Ended());
    // The entry held is Dweomercraeft (Seeing), yet the general name is shown for both practices;
    // just the bonus depends on the practice.
    EXPECT_EQ(model.Title(), "Dweomercraeft  " + std::to_string(steep));
    EXPECT_EQ(model.LevelBonus(), practice == 1);
    EXPECT_EQ(model.Levels(), levels);
    Strings rows;
    for (int n = 1; n <= offered; ++n)
        rows.push_back("Level " + std::to_string(n));
    EXPECT_EQ(model.LevelRows(), rows);
    EXPECT_EQ(model.SelectedLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steeps, LevelLimit,
                         ::testing::Values(std::make_tuple(9, 0, 1, 1), std::make_tuple(10, 0, 1, 1),
                                           std::make_tuple(11, 0, 2, 1), std::make_tuple(45, 0, 5, 4),
                                           std::make_tuple(45, 1, 8, 7), std::make_tuple(95, 0, 10, 9),
                                           std::make_tuple(95, 1, 10, 9), std::make_tuple(0, 0, 1, 1)));

// Steep, spells per level index 0 to 9, total, by hand.
class Totals : public SpellPickModel, public ::testing::WithParamInterface<std::tuple<int, int, int, int>> {};

// The percentage is taken of the spells on all ten levels, even those the Steep doesn't reach, and
// both results are rounded down. Steep 5 with 30 spells gives 1.5, so 1 in total and 0 by hand,
// which disables the list of available spells.
TEST_P(Totals, AreTheSteepPerCentOfTheSpellsAndHalfOfThemByHand) {
    const auto [steep, perLevel, total, byHand] = GetParam();
    OneList(steep, {{0, perLevel}, {1, perLevel}, {2, perLevel}, {3, perLevel}, {4, perLevel},
                    {5, perLevel}, {6, perLevel}, {7, perLevel}, {8, perLevel}, {9, perLevel}});
    CSpellPickModel model(m_context);
    EXPECT_EQ(model.Total(), total);
    EXPECT_EQ(model.ByHand(), byHand);
    EXPECT_EQ(model.AvailableEnabled(), byHand > 0);
    EXPECT_EQ(model.Remaining(0), perLevel);
}

// 29 per cent of 100 is 29 exactly, not the 28 a binary fraction would give.
INSTANTIATE_TEST_SUITE_P(Lists, Totals,
                         ::testing::Values(std::make_tuple(45, 4, 18, 9), std::make_tuple(5, 3, 1, 0),
                                           std::make_tuple(29, 10, 29, 14),
                                           std::make_tuple(1, 2, 0, 0)));

TEST_F(SpellPickModel, PicksByHandFromTheSelectedLevelUntilTheHandShareIsSpent) {
    OneList(20, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}); // 20 spells: total 4, 2 by hand
    CSpellPickModel model(m_context);
    EXPECT_EQ(model.Title(), "Lore  20");
    EXPECT_EQ(Texts(model.Available()), (Strings{"Spell A1", "Spell B1", "Spell C1", "Spell D1"}));

    // A pick by hand takes the spell off its level and lowers both the total and the hand share by
    // one.
    PickText(model, "Spell B1");
    EXPECT_EQ(Texts(model.Available()), (Strings{"Spell A1", "Spell C1", "Spell D1"}));
    EXPECT_EQ(Texts(model.Received()), Strings{"[1] Spell B1"});
    EXPECT_EQ(model.Total(), 3);
    EXPECT_EQ(model.ByHand(), 1);
    EXPECT_EQ(model.Remaining(0), 3);
    EXPECT_TRUE(model.AvailableEnabled());

    model.OnLevelSelected(1); // "Level 2" of the drop-down ("Level 1" only: Steep 20 gives 2 levels)
    // Index 1 isn't a row of the drop-down, so the selection stays as it was.
    EXPECT_EQ(model.SelectedLevel(), 0);
    model.OnLevelSelected(0);
    PickText(model, "Spell D1");
    EXPECT_EQ(model.ByHand(), 0);
    EXPECT_EQ(model.Total(), 2);
    EXPECT_FALSE(model.AvailableEnabled());
    // With the hand share spent, a pick changes nothing, though the level still has spells and two
    // are due in total.
    model.OnPickByHand(0);
    EXPECT_EQ(model.Total(), 2);
    EXPECT_EQ(Texts(model.Received()), (Strings{"[1] Spell B1", "[1] Spell D1"}));
    EXPECT_TRUE(m_dice.Done());
}

TEST_F(SpellPickModel, TheDropDownShowsEachLevelsAvailableSpells) {
    // Steep 45 gives five levels, of which the drop-down offers four, so index 3 is its last row.
    OneList(45, {{0, 2}, {3, 3}});
    CSpellPickModel model(m_context);
    model.OnLevelSelected(3);
    EXPECT_EQ(model.SelectedLevel(), 3);
    EXPECT_EQ(Texts(model.Available()), (Strings{"Spell A4", "Spell B4", "Spell C4"}));
    model.OnLevelSelected(1);
    EXPECT_TRUE(model.Available().Empty());
}

// The roll r of die(6) with three levels, and the level it picks.
class WeightedLevel : public SpellPickModel, public ::testing::WithParamInterface<std::pair<int, int>> {};

// With three levels the weights are 3, 2 and 1, which add up to a die of 6: rolls 1 to 3 pick
// level 1, 4 and 5 level 2, and 6 level 3. In general, n levels need a die of n(n+1)/2.
TEST_P(WeightedLevel, LowerLevelsWeighMore) {
    const auto [r, level] = GetParam();
    OneList(30, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}); // levels 3; 4 spells: total 1
    CSpellPickModel model(m_context);
    ASSERT_EQ(model.Levels(), 3);
    ASSERT_EQ(model.Total(), 1);
    m_dice.Expect(6, r);
    // The second die has as many sides as the level has spells left, here one.
    m_dice.Expect(1, 1);
    model.OnPickRandom();
    EXPECT_EQ(Texts(model.Received()), Strings{"[" + std::to_string(level) + "] Spell A" + std::to_string(level)});
    EXPECT_EQ(model.Total(), 0);
    EXPECT_TRUE(m_dice.Done());
}

INSTANTIATE_TEST_SUITE_P(Rolls, WeightedLevel,
                         ::testing::Values(std::make_pair(1, 1), std::make_pair(2, 1), std::make_pair(3, 1),
                                           std::make_pair(4, 2), std::make_pair(5, 2), std::make_pair(6, 3)));

TEST_F(SpellPickModel, RandomPicksReachOneLevelBeyondTheDropDown) {
    OneList(45, {{0, 1}, {4, 3}}); // levels 5, W 15; 4 spells: total 1
    CSpellPickModel model(m_context);
    // The weights of five levels are 5 + 4 + 3 + 2 + 1 = 15, and the highest roll falls on level
    // 5, which the drop-down doesn't offer.
    m_dice.Expect(15, 15);
    // Level 5 has three spells, and a roll of 2 takes the second of them, Spell B5.
    m_dice.Expect(3, 2);
    model.OnPickRandom();
    EXPECT_EQ(Texts(model.Received()), Strings{"[5] Spell B5"});
    EXPECT_EQ(model.Remaining(4), 2);
}

TEST_F(SpellPickModel, RandomPicksReachTheSpecialLevelWithTheBonus) {
    Mage(95, 1);
    // Mage has opened the table, so the list can be filled now. The spells go into the general
    // craeft's list, as that is shown first.
    FillSpells("Dweomercraeft", {{9, 2}}); // 2 spells: total 1
    CSpellPickModel model(m_context);
    ASSERT_EQ(model.Levels(), 10);
    // Ten levels have the weights 10 down to 1, in all 55, so just the highest roll reaches the
    // "Special" level.
    m_dice.Expect(55, 55);
    m_dice.Expect(2, 1);
    model.OnPickRandom();
    EXPECT_EQ(Texts(model.Received()), Strings{"[10] Spell A10"});
}

TEST_F(SpellPickModel, RandomRollsAgainOnAnEmptyLevelAndStopsWhenAllAreEmpty) {
    // Eight of the ten spells are on level 9, out of reach of Steep 30, so three are due but only
    // two can be found.
    OneList(30, {{0, 1}, {2, 1}, {8, 8}}); // levels 3; 10 spells: total 3, 1 by hand
    CSpellPickModel model(m_context);
    ASSERT_EQ(model.Total(), 3);
    ASSERT_TRUE(model.AvailableEnabled());
    m_dice.Expect(6, 4); // level 2: empty, roll again
    m_dice.Expect(6, 6); // level 3
    m_dice.Expect(1, 1);
    m_dice.Expect(6, 3); // level 1
    m_dice.Expect(1, 1);
    // That the levels have run out is noticed when a roll falls on an empty one, so this roll is
    // still made after the last spell is taken.
    m_dice.Expect(6, 2); // level 1 again: levels 1 to 3 are all empty now
    model.OnPickRandom();
    EXPECT_TRUE(m_dice.Done());
    // Spell A3 was taken first but is listed second: the received rows are kept in their own
    // order, not in that of the picks.
    EXPECT_EQ(Texts(model.Received()), (Strings{"[1] Spell A1", "[3] Spell A3"}));
    // The spell that couldn't be found is given up, so nothing stays due and leaving the screen
    // needn't ask.
    EXPECT_EQ(model.Total(), 0);
    EXPECT_EQ(model.ByHand(), 0);
    EXPECT_FALSE(model.AvailableEnabled());
    EXPECT_TRUE(model.Available().Empty());
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0], (CScriptedPrompter::Message{"No more spells to pick from.", "", false}));

    model.OnPickRandom(); // nothing is due any more: no roll
    EXPECT_EQ(m_prompter.m_messages.size(), 1u);
}

TEST_F(SpellPickModel, ContinueAsksWhileSpellsAreDueAndStoresWhatWasReceived) {
    OneList(45, {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}});
    CSpellPickModel model(m_context);
    PickText(model, "Spell B1");
    model.OnLevelSelected(2);
    PickText(model, "Spell A3");
    // 45 per cent of 40 spells is 18, less the two picked by hand.
    ASSERT_EQ(model.Total(), 16);

    m_prompter.AddAnswer(false);
    model.OnContinue();
    EXPECT_FALSE(model.Ended());
    EXPECT_EQ(Texts(model.Received()), (Strings{"[1] Spell B1", "[3] Spell A3"}));
    // The list's heading, its name with the Steep, is in the book as soon as the list is shown.
    // The spells are added only when it is left.
    EXPECT_EQ(SpellBook(), (Book{{{"Lore", 45}}}));
    ASSERT_EQ(m_prompter.m_messages.size(), 1u);
    EXPECT_EQ(m_prompter.m_messages[0],
              (CScriptedPrompter::Message{"Spells still left to pick.  Continue anyway", kBlankCaption, true}));

    m_prompter.AddAnswer(true);
    model.OnContinue();
    // The last list: the screen closes, as Cancel closes it.
    EXPECT_TRUE(model.Ended());
    EXPECT_FALSE(model.EndedOk());
    // Spells follow the heading with a blank in front of the name, and their number is the level
    // instead of a Steep.
    EXPECT_EQ(SpellBook(), (Book{{{"Lore", 45}, {" Spell B1", 1}, {" Spell A3", 3}}}));
}

// The book takes a list's spells in the order of their rows "[level] spell"
// without regard to case ("[10]" before "[1]", texts alike past their first
// eight letters by the rest), rows alike in the order the spells came.
TEST_F(SpellPickModel, TheBookTakesTheRowsInTheirOrderWithoutRegardToCase) {
    AddSpellArea("Lore", 'M');
    OpenSpells();
    ASSERT_TRUE(m_spells.SelectByName("Lore"));
    for (auto& level : m_spells.m_spells)
        level.fill({});
    // Set directly, since FillSpells makes names whose slot order is also their name order, which
    // would hide the sorting. Slots not named here become empty.
    m_spells.m_spells[0] = {"spellbound ward", "Spellbound Hex", "SPELLBOUND WARD"};
    m_spells.m_spells[1] = {"zeal"};
    m_spells.m_spells[9] = {"Aura"};
    ASSERT_TRUE(m_spells.Store());
    Give(0, "Lore", 100); // ten levels; all 5 spells, 2 by hand
    CSpellPickModel model(m_context);
    ASSERT_EQ(model.Total(), 5);
    PickText(model, "spellbound ward");
    PickText(model, "SPELLBOUND WARD");
    m_dice.Expect(55, 55); // level 10
    m_dice.Expect(1, 1);
    // Level 1 has the rolls 1 to 10 and level 2 the next nine, 11 to 19, so 15 means level 2.
    m_dice.Expect(55, 15); // level 2
    m_dice.Expect(1, 1);
    m_dice.Expect(55, 1); // level 1
    m_dice.Expect(1, 1);
    model.OnPickRandom();
    ASSERT_TRUE(m_dice.Done());
    model.OnContinue();
    // Aura leads because in "[10]" the 0 sorts before the closing bracket of "[1]". The two wards
    // are alike apart from case and stay as picked, while the Hex, picked last, still goes before
    // them.
    EXPECT_EQ(SpellBook(), (Book{{{"Lore", 100},
                                  {" Aura", 10},
                                  {" Spellbound Hex", 1},
                                  {" spellbound ward", 1},
                                  {" SPELLBOUND WARD", 1},
                                  {" zeal", 2}}}));
}

TEST_F(SpellPickModel, WalksEveryTraitAndSubstitutesTheGeneralCraeftsForFullPractice) {
    for (const char* name : {"Dweomercraeft", "Dweomercraeft (Seeing)", "Dweomercraeft (Warding)"})
        AddSpellArea(name, 'M');
    // Not flagged for a spell list, so the entry given below is passed over without a message.
    AddSpellArea("Alchemy", 'M', 0);
    AddSpellArea("Witchery", 'P');
    AddSpellArea("Priestcraeft", 'S');
    AddSpellArea("Priestcraeft (Hearth)", 'S');
    OpenSpells();
    // The pointer is kept to watch the name of the entry itself, which the model changes while it
    // shows the general craeft.
    CKSEntry* seeing = Give(0, "Dweomercraeft (Seeing)", 40);
    Give(0, "Alchemy", 50);
    Give(0, "Dweomercraeft (Warding)", 20); // not the Steep that counts for heka
    Give(1, "Witchery", 12);
    CKSEntry* hearth = Give(2, "Priestcraeft (Hearth)", 30);
    m_person.m_dweomerSteep = 40;
    m_person.m_practice = 3;

    CSpellPickModel model(m_context);
    std::vector<std::tuple<std::string, int, bool>> shown;
    Strings heldNames;
    while (!model.Ended()) {
        // Recorded before OnContinue, which moves on to the next list. The lists are empty, so no
        // spells are due and no answer has to be scripted.
        shown.emplace_back(model.Title(), model.Levels(), model.SubstitutionPending());
        heldNames.push_back(seeing->m_name + " / " + hearth->m_name);
        model.OnContinue();
    }
    // A pending substitution means that the same entry comes up again under its own name. The
    // bonus holds for both showings: Steep 40 gives 4 + 3 = 7 levels and 30 gives 3 + 3 = 6, while
    // Warding at 20 and Witchery at 12 get 2 each.
    EXPECT_EQ(shown, (std::vector<std::tuple<std::string, int, bool>>{
                         {"Dweomercraeft  40", 7, true},
                         {"Dweomercraeft (Seeing)  40", 7, false},
                         {"Dweomercraeft (Warding)  20", 2, false},
                         {"Witchery  12", 2, false},
                         {"Priestcraeft  30", 6, true},
                         {"Priestcraeft (Hearth)  30", 6, false}}));
    EXPECT_EQ(heldNames[0], "Dweomercraeft / Priestcraeft (Hearth)");
    // Index 4 is the general Priestcraeft, by which time the Mental entry has its own name back.
    EXPECT_EQ(heldNames[4], "Dweomercraeft (Seeing) / Priestcraeft");
    EXPECT_EQ(seeing->m_name, "Dweomercraeft (Seeing)");
    EXPECT_EQ(hearth->m_name, "Priestcraeft (Hearth)");
    EXPECT_EQ(SpellBook(), (Book{{{"Dweomercraeft", 40}},
                                 {{"Dweomercraeft (Seeing)", 40}},
                                 {{"Dweomercraeft (Warding)", 20}},
                                 {{"Witchery", 12}},
                                 {{"Priestcraeft", 30}},
                                 {{"Priestcraeft (Hearth)", 30}}}));
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

TEST_F(SpellPickModel, CancelGivesTheEntryItsOwnNameBack) {
    Mage(40, 1);
    FillSpells("Dweomercraeft", {{0, 10}}); // total 4
    CSpellPickModel model(m_context);
    ASSERT_TRUE(model.SubstitutionPending());
    // The general name is in the person's own entry at this point, so leaving the screen now
    // without restoring it would rename the skill.
    ASSERT_EQ(m_person.m_ks[0].Items()[0]->m_name, "Dweomercraeft");
    PickText(model, "Spell C1");
    model.OnCancel();
    EXPECT_TRUE(model.Ended());
    EXPECT_EQ(m_person.m_ks[0].Items()[0]->m_name, "Dweomercraeft (Seeing)");
    // The spell picked before Cancel is kept, but the entry's own list was never reached and gets
    // no record.
    EXPECT_EQ(SpellBook(), (Book{{{"Dweomercraeft", 40}, {" Spell C1", 1}}}));
    EXPECT_TRUE(m_prompter.m_messages.empty()); // Cancel asks nothing, though spells were due
}

TEST_F(SpellPickModel, TheLastMentalEntryGetsItsNameBackWhenTheWalkEnds) {
    Mage(40, 1, "Dweomercraeft (Warding)");
    CSpellPickModel model(m_context);
    model.OnContinue();
    EXPECT_EQ(model.Title(), "Dweomercraeft (Warding)  40");
    EXPECT_EQ(model.Levels(), 7);
    // No Mental entry follows and the other traits are empty, so the name must already be back
    // when the walk ends here.
    model.OnContinue();
    EXPECT_TRUE(model.Ended());
    EXPECT_EQ(m_person.m_ks[0].Items()[0]->m_name, "Dweomercraeft (Warding)");
}

TEST_F(SpellPickModel, TheGeneralCraeftItselfIsShownOnceWithTheBonus) {
    Mage(40, 1, "Dweomercraeft");
    CSpellPickModel model(m_context);
    EXPECT_EQ(model.Title(), "Dweomercraeft  40");
    EXPECT_EQ(model.Levels(), 7);
    // The entry bears the general name already, so there is nothing to replace and no second
    // showing, but the bonus still counts.
    EXPECT_FALSE(model.SubstitutionPending());
    model.OnContinue();
    EXPECT_TRUE(model.Ended());
    EXPECT_EQ(SpellBook(), (Book{{{"Dweomercraeft", 40}}}));
}

TEST_F(SpellPickModel, CancelKeepsTheCurrentListsSpellsAndNothingLater) {
    for (const char* name : {"Lore A", "Lore B", "Lore C"})
        AddSpellArea(name, 'M');
    OpenSpells();
    for (const char* name : {"Lore A", "Lore B", "Lore C"}) {
        FillSpells(name, {{0, 20}});
        Give(0, name, 10); // total 2, 1 by hand
    }
    CSpellPickModel model(m_context);
    PickText(model, "Spell A1");
    // One of the two spells is still due on Lore A, so OnContinue asks and needs this answer.
    m_prompter.AddAnswer(true);
    model.OnContinue();
    ASSERT_EQ(model.Title(), "Lore B  10");
    PickText(model, "Spell E1");
    model.OnCancel();
    EXPECT_TRUE(model.Ended());
    // Lore B keeps its pick although it was cancelled, and Lore C, which wasn't shown, has no
    // record.
    EXPECT_EQ(SpellBook(), (Book{{{"Lore A", 10}, {" Spell A1", 1}}, {{"Lore B", 10}, {" Spell E1", 1}}}));
}

TEST_F(SpellPickModel, AreasMissingFromTheTablesAreReportedAndSkipped) {
    AddSpellArea("Hexes", 'P');
    AddSpellArea("Cooking", 'P', 0);
    OpenSpells();
    AddSpellArea("Runes", 'S'); // flagged after the spell table was loaded: no spell list
    Give(0, "Lost Art", 30);
    Give(1, "Cooking", 30);
    Give(1, "Hexes", 30);
    Give(2, "Runes", 50);

    CSpellPickModel model(m_context);
    // The constructor has already passed Lost Art, with a message, and Cooking, without one, to
    // reach the first list it can show.
    EXPECT_EQ(model.Title(), "Hexes  30");
    model.OnContinue();
    EXPECT_EQ(model.Title(), "Runes  50");
    // An area flagged but without a list is still shown, with nothing to pick, and gets its
    // heading in the book.
    EXPECT_EQ(model.Total(), 0);
    EXPECT_FALSE(model.AvailableEnabled());
    model.OnContinue();
    EXPECT_TRUE(model.Ended());
    EXPECT_EQ(m_prompter.m_messages,
              (std::vector<CScriptedPrompter::Message>{{"Cannot find skill.", "Lost Art", false},
                                                       {"Cannot find spell list.", "Runes", false}}));
    EXPECT_EQ(SpellBook(), (Book{{{"Hexes", 30}}, {{"Runes", 50}}}));
}

TEST_F(SpellPickModel, ACharacterWithoutSpellListsClosesTheScreenAtOnce) {
    AddSpellArea("Cooking", 'M', 0);
    OpenSpells();
    Give(0, "Cooking", 30);
    CSpellPickModel model(m_context);
    // No entry qualifies, so the walk ends inside the constructor. A caller has to check Ended
    // before using the screen.
    EXPECT_TRUE(model.Ended());
    EXPECT_FALSE(model.EndedOk());
    EXPECT_TRUE(m_person.m_spellBook.empty());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

} // namespace
