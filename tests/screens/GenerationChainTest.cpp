/*
 * Runs the generation chain with scripted screens: a handler registered for a dialog plays the
 * part of the player, and the tests check which screens ran, what they found on the character and
 * that the character is cleared at the end. Two tests use small hand-made tables; the third loads
 * the starter JSON files and takes every vocation through the chain with dice of a fixed seed. The
 * chain empties the K/S lists before Run returns, so the handlers copy what the assertions need
 * while a screen is still up.
 */
#include "GenerationTest.h"
#include "TestData.h"

#include "core/CGeneratorDice.h"
#include "screens/CAgeModel.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CGenerationChain.h"
#include "screens/CKSPickModel.h"
#include "screens/CPickOneModel.h"
#include "screens/CPointsModel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

using Texts = std::vector<std::string>;

TEST(GenerationChain, RunsItsStepsInOrderWhileEachEndsOk) {
    CModelFixture f(1, false); // the screens after these may roll as they please
    ASSERT_TRUE(f.AddRace("Human"));
    ASSERT_TRUE(f.AddVocation({"Clerk", 'M', 1, 9, 5, "Human", 0, {}}));
    ASSERT_TRUE(f.ChooseVocation("Clerk"));
    f.SetAttributes(10); // trait totals 60: one pick each
    f.m_runner.On<CAgeModel>("CAgeDlg", [](CAgeModel& age) {
        for (int k = 0; k < 3; ++k)
            age.OnBonus(k);
        age.OnContinue();
    });
    std::size_t heldDuringPicks = 0;
    f.m_runner.On<CKSPickModel>("CKSPickDlg", [&](CKSPickModel& pick) {
        heldDuringPicks = f.m_person.m_ks[0].Count();
        pick.EndOk();
    });
    const int passed = CGenerationChain(f.m_context, f.m_runner).Run();
    // Only the first two screens are certain here. The assertion also ends the test before
    // m_runs[0] and m_runs[1] could be read from a shorter list.
    ASSERT_GE(f.m_runner.m_runs.size(), 2u);
    EXPECT_EQ((Texts{f.m_runner.m_runs[0], f.m_runner.m_runs[1]}), (Texts{"CAgeDlg", "CKSPickDlg"}));
    EXPECT_GE(passed, 2);
    // The reset leaves the age alone, so unlike the race it can still be read after Run.
    EXPECT_EQ(f.m_person.m_age, 25);
    EXPECT_EQ(heldDuringPicks, 0u); // the K/S table is empty
    EXPECT_TRUE(f.m_person.m_ks[0].IsEmpty());
    EXPECT_TRUE(f.m_person.m_race.empty()); // reset
}

TEST(GenerationChain, StopsAtTheFirstScreenNotEndedOkAndResets) {
    CModelFixture f;
    // No race is added to the tables, so the lookup of Elf fails in the first step of the chain.
    ASSERT_TRUE(f.AddVocation({"Clerk", 'M', 1, 9, 5, "Elf", 0, {}}));
    ASSERT_TRUE(f.ChooseVocation("Clerk"));
    // Leftovers of an earlier character, to show that the reset also happens when not a single
    // step has passed.
    f.m_person.m_ks[1].InsertSorted(std::make_unique<CKSEntry>("Riding", 20));
    f.m_person.m_name = "Left over";
    EXPECT_EQ(CGenerationChain(f.m_context, f.m_runner).Run(), 0);
    // The age screen ended on its own (no race): no screen was shown at all.
    EXPECT_TRUE(f.m_runner.m_runs.empty());
    EXPECT_EQ(f.m_prompter.m_messages,
              (std::vector<Message>{{"Cannot find race in miscellaneous tables", ""}}));
    EXPECT_TRUE(f.m_person.m_ks[1].IsEmpty());
    EXPECT_TRUE(f.m_person.m_name.empty());
}

// ---- The starter data set, end to end through the K/S and Steep point screens ----

nlohmann::json ReadJson(const std::string& name) {
    std::ifstream in(vantarrows::test::TestDataDir() / ".." / ".." / "data" / name);
    // EXPECT is used because ASSERT needs a function that returns void. A missing file is recorded
    // as a failure and gives an empty object; text that is not JSON makes parse throw.
    EXPECT_TRUE(in.good()) << name;
    return in.good() ? nlohmann::json::parse(in) : nlohmann::json::object();
}

// Returns false at the first row a table refuses; the rows added before it stay in the tables.
bool LoadStarterData(CWizardTables& tables) {
    const nlohmann::json skills = ReadJson("skills.json");
    const nlohmann::json vocations = ReadJson("vocations.json");
    const nlohmann::json races = ReadJson("races.json");
    for (const auto& s : skills["skills"]) {
        const std::string trait = s["trait"];
        // An area without a trait is filed under 'S'. The cross-study name counts only when its
        // flag is 1; otherwise an empty name is stored, whatever the file holds.
        if (!tables.AddSkill({s["name"], trait.empty() ? 'S' : trait[0], s["attribute1"],
                              s["attribute2"], s["hekaGenerating"],
                              s["crossStudies"] == 1 ? std::string(s["crossStudy"]) : ""}))
            return false;
    }
    for (const auto& v : vocations["vocations"]) {
        VocationRow::Slots slots;
        for (const auto& k : v["ks"])
            slots.emplace_back(k["name"], k["steep"]);
        const std::string trait = v["trait"];
        if (!tables.AddVocation({v["name"], trait[0], v["secMin"], v["secMax"], v["secStart"],
                                 v["race"], v["boating"], slots}))
            return false;
    }
    for (const auto& r : races["races"]) {
        // The 13 pairs are laid out flat: pair n goes to 2n and 2n + 1, so the sixth pair (n = 5)
        // fills ages[10] and ages[11].
        std::array<std::int16_t, 26> ages{};
        for (std::size_t n = 0; n < 13; ++n) {
            ages[2 * n] = r["ages"][n][0];
            ages[2 * n + 1] = r["ages"][n][1];
        }
        if (!tables.AddRace(r["name"], ages))
            return false;
    }
    return true;
}

// A copy of one K/S entry that outlives the reset, which empties the lists that own the entries.
struct Held {
    std::string name;
    int steep;
};

std::vector<Held> HeldOf(const CPerson& person, std::size_t trait) {
    std::vector<Held> held;
    for (const auto& e : person.m_ks[trait])
        held.push_back({e->m_name, e->m_steep});
    return held;
}

bool Holds(const std::vector<Held>& held, const std::string& name, int steep) {
    return std::any_of(held.begin(), held.end(),
                       [&](const Held& h) { return h.name == name && h.steep == steep; });
}

// The starter data in fresh tables, a character with real dice, and a
// runner that plays every screen as a person would: the age of the case,
// three bonuses, the first row of each list until the picks are spent,
// every Steep point spent.
struct StarterWalk {
    // The handlers capture this, so a StarterWalk must stay where it was built: a copy or a move
    // would leave them working on the old object.
    explicit StarterWalk(int option, std::uint32_t seed) : dice(seed), tables(prompter, option) {
        runner.On<CAgeModel>("CAgeDlg", [this](CAgeModel& age) {
            if (ageChoice == 1)
                age.m_age = age.AgeMin();
            else if (ageChoice == 2)
                age.m_age = tables.m_races.m_ages[10]; // first age of bracket 6
            // The age is written straight to the member, so the event that leaving the field would
            // raise is raised by hand, before the bonuses are chosen.
            age.OnAgeLostFocus();
            for (int k : {0, 2, 4})
                age.OnBonus(k);
            age.OnContinue();
        });
        // An empty list has no last row to take, so it is cancelled. Otherwise the last row is
        // picked here, while the K/S picks below use row 0.
        runner.On<CPickOneModel>("CPickOneDlg", [](CPickOneModel& one) {
            if (one.m_rows.Empty())
                one.OnCancel();
            else
                one.OnPick(one.m_rows.Size() - 1);
        });
        runner.On<CKSPickModel>("CKSPickDlg", [this](CKSPickModel& pick) {
            // What the character holds before the first pick, kept apart from the picks so that
            // the formulas can be checked on the given areas alone.
            for (std::size_t t = 0; t < 3; ++t)
                given[t] = HeldOf(person, t);
            block = BlockOf(person);
            // There is no click limit here: the loop relies on the picks disabling the list in the
            // end.
            for (int t = 0; t < 3; ++t)
                while (pick.ListEnabled(t))
                    pick.OnPick(t, 0);
            pick.OnContinue();
            picksDone = pick.EndedOk();
            for (std::size_t t = 0; t < 3; ++t)
                final[t] = HeldOf(person, t);
        });
        runner.On<CEnhancedSteepModel>("CEnhancedSteepDlg", [this](CEnhancedSteepModel& e) {
            ++enhancedRuns;
            // Clicks go round the rows, 0, 1, 2, 0 and so on for three of them. The max keeps the
            // remainder from dividing by zero on an empty list, and the limit of 1000 ends the
            // loop if the points do not run out.
            for (std::size_t click = 0; e.m_points > 0 && click < 1000; ++click)
                e.OnSelect(click % std::max<std::size_t>(1, e.m_rows.Size()));
            e.OnContinue();
        });
        runner.On<CPointsModel>("CPointsDlg", [this](CPointsModel& p) {
            ++pointsRuns;
            negativePoints = negativePoints || p.m_points < 0;
            if (p.m_points > 0 && !p.m_available[0].Empty())
                p.OnAvailableDoubleClick(0, 0);
            // The test is for nonzero, not for positive, so the same loop serves a total that
            // starts below zero and has to come back up.
            for (int click = 0; p.m_points != 0 && click < 1000; ++click)
                p.OnTakenDoubleClick(0);
            p.OnContinue();
        });
    }

    // The order of these members matters, as they are built from top to bottom: person needs dice,
    // tables needs prompter, and context needs person, tables and prompter.
    CScriptedPrompter prompter;
    CGeneratorDice dice;
    CPerson person{dice};
    CWizardTables tables;
    CGenerationContext context{person,          tables.m_skills, tables.m_vocations,
                               tables.m_spells, tables.m_races,  prompter};
    CScriptedRunner runner;

    int ageChoice = 0;
    int enhancedRuns = 0;
    int pointsRuns = 0;
    bool negativePoints = false;
    bool picksDone = false;
    CAttributeBlock block{};
    std::array<std::vector<Held>, 3> given;
    std::array<std::vector<Held>, 3> final;
};

// The parameter is the option given to the tables. It is also the number of enhanced Steep screens
// expected for each vocation: none for 0, one for 1.
class StarterData : public ::testing::TestWithParam<int> {};

TEST_P(StarterData, EveryVocationReachesTheEndOfTheKSAndSteepPointScreens) {
    const int option = GetParam();
    StarterWalk w(option, 20240601u + static_cast<std::uint32_t>(option));
    ASSERT_TRUE(LoadStarterData(w.tables));
    ASSERT_EQ(w.tables.m_vocations.m_index.size(), 30u);
    ASSERT_EQ(w.tables.m_skills.m_index.size(), 155u);
    CVoc& vocations = w.tables.m_vocations;
    CSkill& skills = w.tables.m_skills;
    CPerson& person = w.person;
    std::array<int, 3> byTrait{};
    int index = 0;
    for (auto it = vocations.First(); it != vocations.None(); it = vocations.Next(it), ++index) {
        SCOPED_TRACE(it->m_name);
        // As the attribute screen leaves it.
        vocations.m_cursor = it;
        ASSERT_TRUE(vocations.LoadCurrent());
        // Cleared for each vocation, so that a message checked below belongs to the one named in
        // the trace.
        w.prompter.m_messages.clear();
        person.RollSec();
        person.RollAttributes();
        person.ComputeDerived();
        // Set again on every pass, because the chain cleared the character at the end of the one
        // before.
        person.m_vocation = vocations.m_name;
        person.m_vocTrait = std::string(TraitWord(vocations.m_trait));
        person.m_race = vocations.m_race;
        // Takes the three age choices in turn, so 30 vocations give ten walks with each.
        w.ageChoice = index % 3;
        w.picksDone = false;
        // The counter runs on over all the vocations, so only the difference belongs to this one.
        const int enhancedBefore = w.enhancedRuns;
        CGenerationChain(w.context, w.runner).Run();

        EXPECT_TRUE(w.picksDone);
        for (const auto& m : w.prompter.m_messages)
            EXPECT_TRUE(m.caption == "Congratulations" || m.caption == "Sorry")
                << m.text << " / " << m.caption;
        EXPECT_EQ(w.enhancedRuns - enhancedBefore, option);
        ++byTrait[static_cast<std::size_t>(TraitSlot(vocations.m_trait))];

        // The vocation's areas, with the Steep each fixed slot gives.
        for (std::size_t slot = 0; slot < CVoc::kKSCount && !vocations.m_ksNames[slot].empty();
             ++slot) {
            const std::string& name = vocations.m_ksNames[slot];
            const int a = vocations.m_ksSteep[slot];
            // Selecting the area loads its own trait, which decides the list to search; it need
            // not be the trait of the vocation.
            ASSERT_TRUE(skills.SelectByName(name)) << name;
            const auto& held = w.given[static_cast<std::size_t>(TraitSlot(skills.m_trait))];
            const bool craeft = name == "Priestcraeft" || name == "Dweomercraeft";
            const bool found = std::any_of(held.begin(), held.end(), [&](const Held& h) {
                // The two craeft names match by their beginning, as the held name may go on after
                // it. The Steep is compared only for a negative slot value: -20 asks for exactly
                // 20, while zero or more asks just for the name.
                if (craeft ? h.name.rfind(name, 0) != 0 : h.name != name)
                    return false;
                return a >= 0 || h.steep == -a;
            });
            EXPECT_TRUE(found) << name << " " << a;
        }
        // The common areas, with their formulas.
        const int sec = person.m_sec;
        // The block was copied during the picks. With sec 5 and mmCap 12, Native Tongue must be 5
        // * 5 + 12 = 37 and the other languages 3 * 5 + 12 = 27.
        const int mmCap = w.block[0];
        EXPECT_TRUE(Holds(w.given[0], "Etiquette/Social Graces", 5 * sec));
        EXPECT_TRUE(Holds(w.given[0], "Native Tongue", 5 * sec + mmCap));
        if (vocations.m_race == "Human") {
            EXPECT_TRUE(Holds(w.given[0], "Trade Phonecian", 3 * sec + mmCap));
        } else {
            EXPECT_TRUE(Holds(w.given[0], "Nature Tongue", 3 * sec + mmCap));
            EXPECT_TRUE(Holds(w.given[0], "Human Language", 3 * sec + mmCap));
        }
        const bool physical = vocations.m_trait == 'P';
        const int pmCap = w.block[6];
        const int pnCap = w.block[9];
        if (vocations.m_boating) {
            // The halving drops the remainder: with sec 5, pmCap 11 and pnCap 14 a physical
            // vocation gets 25 + 12 = 37, any other just 25.
            EXPECT_TRUE(
                Holds(w.given[1], "Boating", 5 * sec + (physical ? (pmCap + pnCap) / 2 : 0)));
        } else {
            EXPECT_TRUE(Holds(w.given[1], "Riding", 5 * sec + (physical ? pmCap : 0)));
        }
        // The picks added to what was given, and the chain reset the character.
        for (std::size_t t = 0; t < 3; ++t)
            EXPECT_GE(w.final[t].size(), w.given[t].size());
        EXPECT_TRUE(person.m_ks[0].IsEmpty());
    }
    // These totals show that the walk reached the cases it is meant for: the points screen, a
    // negative total on it, and vocations of all three traits.
    EXPECT_GT(w.pointsRuns, 0);
    EXPECT_TRUE(w.negativePoints);
    for (int count : byTrait)
        EXPECT_GT(count, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, StarterData, ::testing::Values(0, 1));

} // namespace
