// The generation chain on the starter data set, played through every screen
// up to the name, for every vocation: each screen of the second half shows
// what the character then holds.

#include "CScriptedRunner.h"
#include "TestData.h"
#include "GenerationTest.h"
#include "TableFixtures.h"
#include "core/CGeneratorDice.h"
#include "screens/CAgeModel.h"
#include "screens/CAutoChooser.h"
#include "screens/CDetailsModel.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CFinancesModel.h"
#include "screens/CGenerationChain.h"
#include "screens/CKSPickModel.h"
#include "screens/CKSSummaryModel.h"
#include "screens/CNameModel.h"
#include "screens/CPickOneModel.h"
#include "screens/CPointsModel.h"
#include "screens/CSubAreaModel.h"
#include "screens/CSummaryModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <utility>

using namespace vantarrows;
using vantarrows::test::CGenerationTest;
using vantarrows::test::CScriptedRunner;
using vantarrows::test::AddRecord;

namespace {

using Special = std::multiset<std::pair<std::string, int>>;

// Finds the data folder from the test data directory, so the working directory does not matter. A
// file that cannot be opened fails the test and gives an empty object, which keeps the parser away
// from a bad stream.
nlohmann::json ReadData(const std::string& name) {
    std::ifstream in(vantarrows::test::TestDataDir() / ".." / ".." / "data" / name);
    EXPECT_TRUE(in.good()) << name;
    return in.good() ? nlohmann::json::parse(in) : nlohmann::json::object();
}

// The parameter is the sub-area specialization option. DiscardQuestion builds on this class with
// plain TEST_F and has no parameter, so the shared methods here must not call GetParam.
class StarterChain : public CGenerationTest, public ::testing::WithParamInterface<int> {
protected:
    // The starter data in the fixture's tables, every field as the data gives it.
    void LoadStarterData() {
        const nlohmann::json skills = ReadData("skills.json");
        const nlohmann::json vocations = ReadData("vocations.json");
        const nlohmann::json races = ReadData("races.json");
        for (const auto& s : skills["skills"]) {
            // A failed ASSERT leaves only this method, not the test that called it. The chain test
            // therefore checks the table sizes right after loading.
            ASSERT_TRUE(AddRecord(m_skills, [&](auto& t) {
                t.m_name = s["name"];
                // The data holds the trait as a string and the table as one letter. at(0) throws
                // on an empty string instead of storing a meaningless letter.
                t.m_trait = std::string(s["trait"]).at(0);
                t.m_attribute1 = s["attribute1"];
                t.m_attribute2 = s["attribute2"];
                t.m_hekaGenerating = s["hekaGenerating"];
                t.m_spellList = s["spellList"];
                t.m_crossStudies = s["crossStudies"];
                t.m_crossStudy = s["crossStudy"];
                t.m_hekaAttribute1 = s["hekaAttribute1"];
                t.m_hekaAttribute2 = s["hekaAttribute2"];
                // Entries past the record's fixed number of sub-areas are left out, so the array
                // is not written beyond its end.
                std::size_t k = 0;
                for (const auto& sub : s["subAreas"])
                    if (k < CSkill::kSubAreaCount)
                        t.m_subAreas[k++] = sub;
            }));
        }
        for (const auto& v : vocations["vocations"]) {
            ASSERT_TRUE(AddRecord(m_vocations, [&](auto& t) {
                t.m_name = v["name"];
                t.m_trait = std::string(v["trait"]).at(0);
                t.m_secMin = v["secMin"];
                t.m_secMax = v["secMax"];
                t.m_secStart = v["secStart"];
                t.m_race = v["race"];
                t.m_boating = v["boating"];
                std::size_t k = 0;
                for (const auto& slot : v["ks"]) {
                    if (k == CVoc::kKSCount)
                        break;
                    // The name and the Steep of a slot must share one index, so k moves on only in
                    // the second assignment.
                    t.m_ksNames[k] = slot["name"];
                    t.m_ksSteep[k++] = slot["steep"];
                }
            }));
        }
        for (const auto& r : races["races"]) {
            ASSERT_TRUE(AddRecord(m_races, [&](auto& t) {
                t.m_name = r["name"];
                // Each bracket's pair of ages is laid flat: pair 0 goes to places 0 and 1, pair 1
                // to places 2 and 3.
                for (std::size_t n = 0; n < CMisc::kBrackets; ++n) {
                    t.m_ages[2 * n] = r["ages"][n][0];
                    t.m_ages[2 * n + 1] = r["ages"][n][1];
                }
            }));
        }
    }

    // The first half played as a person would: three bonuses, the first row
    // of each list until the picks are spent, every Steep point spent.
    void PlayFirstHalf() {
        // These handlers only get registered here; each runs when the chain opens its dialog. The
        // caller can therefore add those for the later screens afterwards, as long as it does so
        // before the chain runs.
        m_runner.On<CAgeModel>("CAgeDlg", [](CAgeModel& age) {
            for (int k : {0, 2, 4})
                age.OnBonus(k);
            age.OnContinue();
        });
        m_runner.On<CPickOneModel>("CPickOneDlg", [](CPickOneModel& one) {
            // An empty list has no row 0 to pick, so the dialog is cancelled instead.
            if (one.m_rows.Empty())
                one.OnCancel();
            else
                one.OnPick(0);
        });
        m_runner.On<CKSPickModel>("CKSPickDlg", [](CKSPickModel& pick) {
            // A list disables itself once its picks are spent or it runs dry, which ends the inner
            // loop. The limit of 100 turns a list that never closes into a failed test instead of
            // a hang.
            for (int t = 0; t < 3; ++t)
                for (int guard = 0; pick.ListEnabled(t) && guard < 100; ++guard)
                    pick.OnPick(t, 0);
            pick.OnContinue();
        });
        m_runner.On<CEnhancedSteepModel>("CEnhancedSteepDlg", [](CEnhancedSteepModel& e) {
            // Clicks go round the rows so that the points are spread: with three rows they fall on
            // 0, 1, 2, 0 and so on. The max with 1 avoids a division by zero when there are no
            // rows.
            for (std::size_t click = 0; e.m_points > 0 && click < 1000; ++click)
                e.OnSelect(click % std::max<std::size_t>(1, e.m_rows.Size()));
            e.OnContinue();
        });
        m_runner.On<CPointsModel>("CPointsDlg", [](CPointsModel& p) {
            // Points to spend first buy one new area where one is on offer. The loop after it
            // tests for any value but 0, so it works off a count on either side of zero.
            if (p.m_points > 0 && !p.m_available[0].Empty())
                p.OnAvailableDoubleClick(0, 0);
            for (int click = 0; p.m_points != 0 && click < 1000; ++click)
                p.OnTakenDoubleClick(0);
            p.OnContinue();
        });
    }

    // The handlers registered by a test capture its local variables by reference, so the chain may
    // only run while that test's body is still active.
    CScriptedRunner m_runner;
};

// Each handler plays its screen and notes what it showed, and the name screen's handler compares
// the notes with the character. The comparison has to happen there, because the chain resets the
// character before Run returns.
TEST_P(StarterChain, EveryVocationRunsThroughSubAreasDetailsFinancesAndName) {
    LoadStarterData();
    ASSERT_EQ(m_skills.m_index.size(), 155u);
    ASSERT_EQ(m_vocations.m_index.size(), 30u);
    m_races.m_subAreaSpecialization = static_cast<std::int16_t>(GetParam());
    // A fixed seed for each parameter, 4242 or 4243, makes every run repeat the same characters.
    // One dice object serves all vocations in turn, so an added roll shifts every character after
    // it.
    CGeneratorDice dice(4242u + static_cast<std::uint32_t>(GetParam()));
    CPerson person(dice);
    CGenerationContext context{person, m_skills, m_vocations, m_spells, m_races, m_prompter};
    PlayFirstHalf();

    // What each screen showed, as the character must hold it.
    std::array<Special, 3> chosen;
    // Filled from the character when the sub-area screen closes, while the set above collects what
    // the screen listed. Multisets ignore order but keep duplicates, so an entry held twice must
    // also be shown twice.
    std::array<Special, 3> specialAfterSubAreas;
    int areasShown = 0;
    int specializations = 0;
    std::map<std::string, std::string> details;
    std::int16_t joss = 0;
    std::array<std::int32_t, 4> money{};
    CNameModel::Statistics statistics{};
    bool nameChecked = false;

    m_runner.On<CSubAreaModel>("CSubAreaDlg", [&](CSubAreaModel& sub) {
        // One screen object steps through all areas that have sub-areas, and OnContinue moves it
        // on or ends it. The limit stops a screen that never ends.
        for (int area = 0; !sub.Ended() && area < 500; ++area) {
            ++areasShown;
            // Specializes every second area where the screen allows it, so both ways of choosing
            // occur in the same run. The count goes on across vocations.
            if (sub.SpecializeEnabled() && areasShown % 2 == 0) {
                sub.SetSpecialize(true);
                ++specializations;
            }
            while (sub.AvailableEnabled() && !sub.Available().Empty())
                sub.OnChoose(sub.Available().Size() - 1);
            EXPECT_LE(sub.ToGo(), 0) << sub.AreaName() << ": the screen must be possible to finish";
            // The rows have to be collected before OnContinue, which replaces them with those of
            // the next area.
            for (const auto& row : sub.Chosen().Rows()) {
                EXPECT_EQ(row.text, CSubAreaModel::ChosenRow(row.ref->m_steep, row.ref->m_name));
                chosen[static_cast<std::size_t>(sub.Trait())].emplace(row.ref->m_name,
                                                                      row.ref->m_steep);
            }
            sub.OnContinue();
        }
        // Read once the screen is finished, so a later screen that changes a sub-area shows up as
        // a difference at the name screen.
        for (std::size_t t = 0; t < 3; ++t)
            for (const auto& e : person.m_ks[t].m_special)
                specialAfterSubAreas[t].emplace(e->m_name, e->m_steep);
    });
    m_runner.On<CDetailsModel>("CDetailsDlg", [&](CDetailsModel& d) {
        // The roll and the typed text come before the boxes are read, so the notes hold the final
        // contents. The typed religion also shows that an entry made by hand reaches the
        // character.
        d.OnRoll(CDetailsModel::ERoll::Race);
        d.OnEditText(CDetailsModel::kReligion, "Old Gods");
        for (int b = 0; b < CDetailsModel::kBoxCount; ++b)
            details[std::to_string(b)] = d.Box(static_cast<CDetailsModel::EBox>(b)).text;
        joss = d.Joss();
        d.OnContinue(joss);
    });
    m_runner.On<CFinancesModel>("CFinancesDlg", [&](CFinancesModel& f) {
        // The amounts are noted after this roll, in the order bank, cash, Dmi, net worth; the
        // comparisons at the name screen rely on that order.
        f.OnRoll(EMoney::NetWorth);
        money = {f.Amount(EMoney::Bank), f.Amount(EMoney::Cash), f.Amount(EMoney::Dmi),
                 f.Amount(EMoney::NetWorth)};
        f.OnContinue();
    });
    m_runner.On<CNameModel>("CNameDlg", [&](CNameModel& n) {
        statistics = n.Shown();
        n.SetName(person.m_vocation + " the Tester");
        n.OnContinue();
        // A failed ASSERT returns from this handler alone. nameChecked then stays false and the
        // check after the run still reports it.
        ASSERT_TRUE(n.EndedOk());
        // The character as the chain leaves it for the summaries.
        EXPECT_EQ(person.m_name, person.m_vocation + " the Tester");
        for (std::size_t t = 0; t < 3; ++t) {
            Special held;
            for (const auto& e : person.m_ks[t].m_special)
                held.emplace(e->m_name, e->m_steep);
            EXPECT_EQ(held, specialAfterSubAreas[t]) << "trait " << t;
            // The same entries are compared with both notes: with the state after the sub-area
            // screen and with the rows the player saw. If only one fails, it tells a later change
            // from a wrong display.
            EXPECT_EQ(held, chosen[t]) << "trait " << t;
        }
        // The position in this array is the box number, so the order must follow EBox. A new box
        // needs its text added at the matching place, or the loop below would read past the end.
        const std::string* texts[] = {
            &person.m_attract,    &person.m_birthRank, &person.m_handedness,
            &person.m_background, &person.m_raceGroup, &person.m_raceSubgroup,
            &person.m_political,  &person.m_religion,  &person.m_personality,
            &person.m_conformity, &person.m_interests};
        for (int b = 0; b < CDetailsModel::kBoxCount; ++b)
            EXPECT_EQ(*texts[b], details[std::to_string(b)]) << "box " << b;
        EXPECT_EQ(person.m_religion, "Old Gods");
        EXPECT_FALSE(person.m_raceSubgroup.empty());
        EXPECT_EQ(person.m_joss, joss);
        EXPECT_GE(joss, 2);
        EXPECT_LE(joss, 14);
        // The screen gives signed amounts and the character holds unsigned ones, so the casts keep
        // both sides of the comparison the same type.
        EXPECT_EQ(person.m_bank, static_cast<std::uint32_t>(money[0]));
        EXPECT_EQ(person.m_cash, static_cast<std::uint32_t>(money[1]));
        EXPECT_EQ(person.m_dmi, static_cast<std::uint32_t>(money[2]));
        EXPECT_EQ(person.m_netWorth, static_cast<std::uint32_t>(money[3]));
        // The first 27 statistics are the character's values in their own order, and the EL
        // figures checked below come after them.
        for (std::size_t i = 0; i < 27; ++i)
            EXPECT_EQ(statistics[i], person.m_value[i]) << i;
        EXPECT_EQ(statistics[27], person.m_mentalEL);
        EXPECT_EQ(statistics[31], person.m_spiritualEL);
        nameChecked = true;
    });

    int withSubAreas = 0;
    // The loop keeps its own iterator and sets the table's cursor from it on each pass, so it does
    // not depend on where the chain leaves the cursor.
    for (auto it = m_vocations.First(); it != m_vocations.None(); it = m_vocations.Next(it)) {
        SCOPED_TRACE(it->m_name);
        // As the attribute screen leaves the character and the vocation table.
        m_vocations.m_cursor = it;
        ASSERT_TRUE(m_vocations.LoadCurrent());
        // The derived values are computed from the attributes, so they come after the rolls.
        person.RollSec();
        person.RollAttributes();
        person.ComputeDerived();
        person.m_vocation = m_vocations.m_name;
        person.m_vocTrait = std::string(TraitWord(m_vocations.m_trait));
        person.m_race = m_vocations.m_race;
        person.m_startSec = m_vocations.m_secStart;
        person.m_sex = "Female";
        // The handlers only add to these sets. Entries left from the vocation before would make
        // the comparison at the name screen fail.
        for (auto& c : chosen)
            c.clear();
        for (auto& c : specialAfterSubAreas)
            c.clear();
        // Cleared for every vocation, so a chain that stops before the name screen cannot pass on
        // the strength of an earlier one.
        nameChecked = false;
        m_runner.m_runs.clear();
        m_prompter.m_messages.clear();

        const int passed = CGenerationChain(context, m_runner).Run();
        EXPECT_TRUE(nameChecked);
        EXPECT_GE(passed, 6)
            << "age, K/S picks, sub-areas, details, finances and name all ended with OK";
        const auto& runs = m_runner.m_runs;
        const bool subAreasRan = std::find(runs.begin(), runs.end(), "CSubAreaDlg") != runs.end();
        withSubAreas += subAreasRan ? 1 : 0;
        // The details, finances and name screens follow one another.
        const auto firstDetails = std::find(runs.begin(), runs.end(), "CDetailsDlg");
        // The length is cut to what is left in the list. If the details screen never ran, this
        // gives an empty vector and a readable failure instead of reading past the end.
        const std::vector<std::string> late(
            firstDetails, firstDetails + std::min<std::ptrdiff_t>(3, runs.end() - firstDetails));
        EXPECT_EQ(late, (std::vector<std::string>{"CDetailsDlg", "CFinancesDlg", "CNameDlg"}));
        // Either message would mean that Continue was refused because a handler had left its
        // screen unfinished.
        for (const auto& m : m_prompter.m_messages) {
            EXPECT_NE(m.text, "Still have sub-areas to choose.");
            EXPECT_NE(m.text, "Please give your character a name.");
        }
        EXPECT_TRUE(person.m_name.empty()) << "the chain resets the character at its end";
    }
    EXPECT_EQ(withSubAreas, 30) << "every starter vocation holds some area with sub-areas";
    EXPECT_GT(areasShown, 30);
    // With the option off the screen must never offer to specialize, so the count has to stay at
    // exactly 0.
    if (GetParam() != 0)
        EXPECT_GT(specializations, 0);
    else
        EXPECT_EQ(specializations, 0);
}

// Runs the whole chain once without and once with sub-area specialization.
INSTANTIATE_TEST_SUITE_P(SubAreaSpecialization, StarterChain, ::testing::Values(0, 1));

// Leaving any screen of the chain loses the character, so the person is asked
// first: No keeps the screen open, Yes ends it as leaving always did. The
// chooser plays every other screen.
class DiscardQuestion : public StarterChain {
protected:
    // Plays a screen with the chooser, but for the one asked about.
    class CRunner : public CScreenRunner {
    public:
        CRunner(CAutoChooser& chooser, CScriptedPrompter& prompter, std::string target)
            : m_chooser(chooser), m_prompter(prompter), m_target(std::move(target)) {}
        // Every screen but the target goes to the chooser, which carries the chain forward. The
        // target is left twice and then reported as not passed.
        bool Run(CScreenModel& model) override {
            if (model.DialogName() != m_target)
                return m_chooser.Run(model);
            // Set before the checks, so the test can tell a screen that never came from one that
            // came and failed.
            m_reached = true;
            // No has to be tried first: it leaves the screen open for the second attempt, while
            // Yes ends it.
            for (const bool yes : {false, true}) {
                // Cleared on each round so that exactly one question is expected each time. The
                // answer must be queued before leaving, as the question is asked during that call.
                m_prompter.m_messages.clear();
                m_prompter.AddAnswer(yes);
                Leave(model);
                EXPECT_EQ(m_prompter.m_messages,
                          (std::vector<CScriptedPrompter::Message>{{"Discard this character?", "", true}}));
                EXPECT_EQ(model.Ended(), yes);
            }
            // Leaving ends the screen, but must not count as finishing it with OK.
            EXPECT_FALSE(model.EndedOk());
            return false;
        }
        bool m_reached = false;

    private:
        // The way out has a different name on some screens: OnClose for the age, OnMainMenu for
        // the summary, OnCancel for the rest. The concrete type therefore has to be found first. A
        // new chain screen needs a branch here, or it ends in the failure at the bottom.
        static void Leave(CScreenModel& model) {
            if (auto* age = dynamic_cast<CAgeModel*>(&model))
                age->OnClose();
            else if (auto* pick = dynamic_cast<CKSPickModel*>(&model))
                pick->OnCancel();
            else if (auto* enhanced = dynamic_cast<CEnhancedSteepModel*>(&model))
                enhanced->OnCancel();
            else if (auto* points = dynamic_cast<CPointsModel*>(&model))
                points->OnCancel();
            else if (auto* sub = dynamic_cast<CSubAreaModel*>(&model))
                sub->OnCancel();
            else if (auto* details = dynamic_cast<CDetailsModel*>(&model))
                details->OnCancel();
            else if (auto* finances = dynamic_cast<CFinancesModel*>(&model))
                finances->OnCancel();
            else if (auto* named = dynamic_cast<CNameModel*>(&model))
                named->OnCancel();
            else if (auto* ksSummary = dynamic_cast<CKSSummaryModel*>(&model))
                ksSummary->OnCancel();
            else if (auto* summary = dynamic_cast<CSummaryModel*>(&model))
                summary->OnMainMenu();
            else
                ADD_FAILURE() << model.DialogName() << " is not a chain screen";
        }
        // The chooser and the prompter are held by reference and must outlive the runner, so the
        // test declares its chooser first.
        CAutoChooser& m_chooser;
        CScriptedPrompter& m_prompter;
        std::string m_target;
    };
};

TEST_F(DiscardQuestion, ComesOnEveryKindOfChainScreen) {
    LoadStarterData();
    // Set once for all passes. Without it the enhanced Steep screen would not open and its pass
    // would find nothing to leave.
    m_races.m_addedSteepOption = 1; // the enhanced Steep screen comes too
    for (const char* screen : {"CAgeDlg", "CKSPickDlg", "CEnhancedSteepDlg", "CPointsDlg", "CSubAreaDlg",
                               "CDetailsDlg", "CFinancesDlg", "CNameDlg", "CKSSummaryDlg", "CSummaryDlg"}) {
        SCOPED_TRACE(screen);
        // New dice with the same seed, a new character and a new runner for each screen, so one
        // pass does not depend on how many rolls another used.
        CGeneratorDice dice(99u);
        CPerson person(dice);
        CGenerationContext context{person, m_skills, m_vocations, m_spells, m_races, m_prompter};
        CAutoChooser chooser(dice);
        CRunner runner(chooser, m_prompter, screen);
        // Some screens come only for some characters (the Steep points for
        // an age away from the usual one): characters are made until it comes.
        for (auto it = m_vocations.First(); it != m_vocations.None() && !runner.m_reached;
             it = m_vocations.Next(it)) {
            m_vocations.m_cursor = it;
            ASSERT_TRUE(m_vocations.LoadCurrent());
            person.RollSec();
            person.RollAttributes();
            person.ComputeDerived();
            person.m_vocation = m_vocations.m_name;
            person.m_vocTrait = std::string(TraitWord(m_vocations.m_trait));
            person.m_race = m_vocations.m_race;
            person.m_startSec = m_vocations.m_secStart;
            person.m_sex = "Male";
            // When the target does not come for this character, the chooser plays the chain on its
            // own and the next vocation is tried.
            CGenerationChain(context, runner).Run();
        }
        EXPECT_TRUE(runner.m_reached);
    }
}

} // namespace
