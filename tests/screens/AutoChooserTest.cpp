// The automatic chooser: the rolls it makes for its own choices, the screens
// it plays to their end (sub-screens through the runner the models were
// given), and which screen each message is put down to.

#include "CScriptedDice.h"
#include "CTempDir.h"
#include "GenerationTest.h"
#include "core/CGeneratorDice.h"
#include "screens/CAgeModel.h"
#include "screens/CAttributesModel.h"
#include "screens/CAutoChooser.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CKSPickModel.h"
#include "screens/CNameModel.h"
#include "screens/CPickOneModel.h"
#include "screens/CPointsModel.h"
#include "screens/CSpellPickModel.h"
#include "screens/CSubAreaModel.h"
#include "screens/CSummaryModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

using namespace vantarrows;
using vantarrows::test::CGenerationTest;
using vantarrows::test::CScriptedDice;
using vantarrows::test::CTempDir;
using Message = CAutoChooser::CMessage;

namespace {

namespace fs = std::filesystem;

// ---- Rolls of the chooser's own choices, with scripted dice ----

class AutoChooserRolls : public CGenerationTest {
protected:
    std::vector<std::pair<std::string, int>> Specials(int trait) const {
        std::vector<std::pair<std::string, int>> specials;
        for (const auto& e : m_person.m_ks[static_cast<std::size_t>(trait)].m_special)
            specials.emplace_back(e->m_name, e->m_steep);
        return specials;
    }
};

struct SubAreaCase {
    const char* name;
    std::int16_t option;
    std::vector<std::pair<int, int>> rolls;
    std::vector<std::pair<std::string, int>> chosen;
};

class SubAreaChoices : public AutoChooserRolls,
                       public ::testing::WithParamInterface<SubAreaCase> {};

// Steep 40 with six listed: three to choose. Specializing (only where the
// race table allows it, and only then rolled for) takes the first choice at
// 1.5 times the Steep and leaves one more at half.
TEST_P(SubAreaChoices, SpecializeOnlyWhereTheOptionAllows) {
    const SubAreaCase& c = GetParam();
    EXPECT_TRUE(AddArea("Lore", 'M', {"A", "B", "C", "D", "E", "F"}));
    Give(0, "Lore", 40);
    m_races.m_subAreaSpecialization = c.option;
    for (const auto& [n, result] : c.rolls)
        m_dice.Expect(n, result);
    CSubAreaModel model(m_context);
    CAutoChooser chooser(m_dice);
    EXPECT_TRUE(chooser.Run(model));
    EXPECT_TRUE(m_dice.Done()) << m_dice.Left() << " rolls were not made";
    EXPECT_EQ(Specials(0), c.chosen);
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SubAreaChoices,
    ::testing::Values(
        SubAreaCase{"OptionOff", 0, {{6, 6}, {5, 1}, {4, 2}}, {{"F", 40}, {"A", 40}, {"C", 40}}},
        SubAreaCase{"OptionOnSpecialize", 1, {{2, 1}, {6, 2}, {5, 5}}, {{"B", 60}, {"F", 20}}},
        SubAreaCase{
            "OptionOnNot", 1, {{2, 2}, {6, 1}, {5, 1}, {4, 1}}, {{"A", 40}, {"B", 40}, {"C", 40}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Seven points, two areas of the trait: the first takes 2 and then 1 at a
// time up to 6; the last point fits no area, so Continue asks, and the
// chooser's Yes lets the chain go on. The question is the screen's own.
TEST_F(AutoChooserRolls, EnhancedSteepSpendsWhatFitsAndAnswersTheLastPointWithYes) {
    m_person.m_vocTrait = "Mental";
    m_person.m_value[static_cast<std::size_t>(ValueIndex("MMCap"))] = 5;
    m_person.m_value[static_cast<std::size_t>(ValueIndex("MRCap"))] = 4;
    CKSEntry* alpha = Give(0, "Alpha", 10);
    CKSEntry* beta = Give(0, "Beta", 10);
    m_dice.Expect(10, 1);
    m_dice.Expect(10, 1);
    m_dice.ExpectMany(5, 2, 1);
    CAutoChooser chooser(m_dice);
    CGenerationContext context{m_person, m_skills, m_vocations,
                               m_spells, m_races,  chooser.Prompter()};
    CEnhancedSteepModel model(context);
    ASSERT_EQ(model.m_points, 7);
    std::vector<Message> messages;
    chooser.SetMessageSink([&](const Message& m) { messages.push_back(m); });
    EXPECT_TRUE(chooser.Run(model));
    EXPECT_TRUE(m_dice.Done());
    EXPECT_EQ(alpha->m_steep, 16);
    EXPECT_EQ(beta->m_steep, 10);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].screen, "CEnhancedSteepDlg");
    EXPECT_EQ(messages[0].text, "You have 1 point left. Do you want to quit");
    EXPECT_EQ(messages[0].caption, "Continue");
    EXPECT_TRUE(messages[0].question);
    EXPECT_TRUE(messages[0].answer);
}

// Names come from the list, none twice until all were given.
TEST_F(AutoChooserRolls, NamesRepeatOnlyOnceAllWereGiven) {
    CAutoChooser chooser(m_dice);
    chooser.SetNames({"Ash", "Birch", "Cedar"});
    std::multiset<std::string> given;
    m_dice.Expect(3, 2);
    m_dice.Expect(2, 2);
    m_dice.Expect(3, 3);
    m_dice.Expect(2, 1);
    for (int i = 0; i < 5; ++i) {
        CNameModel model(m_context);
        EXPECT_TRUE(chooser.Run(model));
        given.insert(m_person.m_name);
        if (i == 2) {
            EXPECT_EQ(given, (std::multiset<std::string>{"Ash", "Birch", "Cedar"}));
        }
    }
    EXPECT_TRUE(m_dice.Done());
    EXPECT_EQ(given.size(), 5u);
}

// ---- Whole characters on the starter data ----

// A copy of the starter tables, so that a test may change them.
fs::path CopyStarterTables(const CTempDir& dir) {
    for (const auto& entry : fs::directory_iterator(VANTARROWS_STARTER_TABLES))
        fs::copy_file(entry.path(), dir.Path() / entry.path().filename());
    return dir.Path();
}

class StarterTables : public ::testing::Test {
protected:
    StarterTables() { CopyStarterTables(m_dir); }

    void OpenTables() {
        m_skills.Open();
        m_vocations.Open();
        m_spells.Open();
        m_races.Open();
    }

    CTempDir m_dir;
    CGeneratorDice m_dice{20240611u};
    CAutoChooser m_chooser{m_dice};
    CSkill m_skills{m_chooser.Prompter(), m_dir.Path()};
    CVoc m_vocations{m_chooser.Prompter(), m_dir.Path()};
    CSpell m_spells{m_chooser.Prompter(), m_dir.Path()};
    CMisc m_races{m_chooser.Prompter(), m_dir.Path()};
    CPerson m_person{m_dice};
    CGenerationContext m_context{m_person, m_skills, m_vocations,
                                 m_spells, m_races,  m_chooser.Prompter()};
};

// A runner around the chooser, as one that shows each screen first would be:
// every screen, sub-screens too, must come through it.
class CCheckingRunner : public CScreenRunner {
public:
    explicit CCheckingRunner(CAutoChooser& chooser) : m_chooser(chooser) {}

    bool Run(CScreenModel& model) override {
        const std::string name = model.DialogName();
        ++m_seen[name];
        const bool ok = m_chooser.Run(model);
        EXPECT_TRUE(model.Ended()) << name;
        // What each screen holds once the chooser is done with it.
        if (auto* age = dynamic_cast<CAgeModel*>(&model)) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(age->m_pickCount, 3);
            EXPECT_GE(age->m_age, age->AgeMin());
            EXPECT_LE(age->m_age, age->AgeMax());
            m_ages.insert(age->m_age);
        } else if (auto* pick = dynamic_cast<CKSPickModel*>(&model)) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(pick->m_picksLeft, (std::array<std::int16_t, 3>{}));
        } else if (auto* enhanced = dynamic_cast<CEnhancedSteepModel*>(&model)) {
            EXPECT_TRUE(ok);
            bool couldTakeMore = false;
            for (std::size_t row = 0; row < enhanced->m_rows.Size(); ++row) {
                const int added = enhanced->AddedTo(row);
                couldTakeMore |=
                    added < 6 && (added > 0 ? enhanced->m_points > 0 : enhanced->m_points > 1);
            }
            EXPECT_FALSE(couldTakeMore) << enhanced->m_points << " points left";
        } else if (auto* points = dynamic_cast<CPointsModel*>(&model)) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(points->m_points, 0);
        } else if (auto* spells = dynamic_cast<CSpellPickModel*>(&model)) {
            EXPECT_EQ(spells->Total(), 0);
        } else if (dynamic_cast<CPickOneModel*>(&model) || dynamic_cast<CSubAreaModel*>(&model)) {
            EXPECT_TRUE(ok) << name;
        }
        return ok;
    }

    CAutoChooser& m_chooser;
    std::map<std::string, int> m_seen;
    std::set<int> m_ages;
};

// With both race-table options on, every vocation of the starter data once:
// each screen of the chain and each sub-screen is played to its end through
// the runner the models were given, and every character reaches Write File.
TEST_F(StarterTables, EveryScreenIsPlayedToItsEndThroughTheRunnerGiven) {
    {
        CMisc races(m_chooser.Prompter(), m_dir.Path());
        races.Open();
        races.m_addedSteepOption = 1;
        races.m_subAreaSpecialization = 1;
        ASSERT_TRUE(races.WriteHeader());
    }
    OpenTables();
    ASSERT_EQ(m_races.m_addedSteepOption, 1);
    std::vector<Message> messages;
    m_chooser.SetMessageSink([&](const Message& m) { messages.push_back(m); });
    int sheets = 0;
    m_chooser.SetSheetWriter([&](CSummaryModel& summary) {
        ++sheets;
        EXPECT_FALSE(m_person.m_name.empty());
        EXPECT_FALSE(summary.SpellsEnabled()) << "the spells come before the sheet";
    });
    m_chooser.SetNames({"Tester"});
    CCheckingRunner runner(m_chooser);

    std::vector<std::string> names;
    for (auto it = m_vocations.First(); it != m_vocations.None(); it = m_vocations.Next(it))
        names.push_back(it->m_name);
    ASSERT_EQ(names.size(), 30u);
    for (const std::string& vocation : names) {
        m_chooser.FixVocation(vocation);
        CAttributesModel attributes(m_context, runner);
        EXPECT_TRUE(runner.Run(attributes)) << vocation;
        EXPECT_TRUE(m_person.m_name.empty()) << "the chain resets the character";
    }
    m_chooser.FlushMessages();
    EXPECT_EQ(sheets, 30);
    for (const char* screen :
         {"CAttributesDlg", "CAgeDlg", "CKSPickDlg", "CEnhancedSteepDlg", "CSubAreaDlg",
          "CDetailsDlg", "CFinancesDlg", "CNameDlg", "CKSSummaryDlg", "CSummaryDlg"})
        EXPECT_EQ(runner.m_seen[screen], 30) << screen;
    EXPECT_GT(runner.m_seen["CPickOneDlg"], 0);
    EXPECT_GT(runner.m_seen["CPointsDlg"], 0);
    EXPECT_GT(runner.m_seen["CSpellPickDlg"], 0);
    EXPECT_GT(runner.m_ages.size(), 5u) << "the chooser gives ages other than the one proposed";
    for (const Message& m : messages) {
        EXPECT_EQ(m.text.find("Cannot find"), std::string::npos)
            << m.text << " [" << m.caption << "]";
        if (m.text.rfind("You are", 0) == 0) {
            EXPECT_EQ(m.screen, "CKSPickDlg") << m.text;
        }
    }
}

// Messages shown while a screen is being made belong to that screen, also
// when a pick-one list opened in the making comes in between; a message of
// the first screen of the chain, made while the attribute screen is still
// up, is the attribute screen's.
TEST_F(StarterTables, MessagesCarryTheScreenTheyCameFrom) {
    {
        CSkill skills(m_chooser.Prompter(), m_dir.Path());
        skills.Open();
        ASSERT_TRUE(skills.AllocatePosition());
        skills.ClearFields();
        skills.m_name = "Hollow Chant";
        skills.m_trait = 'S';
        skills.m_attribute1 = "SMCap";
        skills.m_spellList = 1;
        ASSERT_TRUE(skills.Store());
        skills.AddEntry();
        CVoc vocations(m_chooser.Prompter(), m_dir.Path());
        vocations.Open();
        ASSERT_TRUE(vocations.SelectByName("Temple Priest"));
        ASSERT_EQ(vocations.m_ksNames[0], "Priestcraeft");
        vocations.m_ksNames[0] = "Missing Lore";
        vocations.m_ksNames[1] = "Priestcraeft";
        vocations.m_ksNames[2] = "Hollow Chant";
        vocations.m_ksSteep[2] = 50;
        ASSERT_TRUE(vocations.Store());
        ASSERT_TRUE(vocations.SelectByName("Sailor"));
        vocations.m_race = "Merfolk";
        ASSERT_TRUE(vocations.Store());
    }
    // Read-only, as the generator opens them: the new area gets no spell list.
    m_skills.OpenAs(ETableOpen::ReadOnly);
    m_vocations.OpenAs(ETableOpen::ReadOnly);
    m_spells.OpenAs(ETableOpen::ReadOnly);
    m_races.OpenAs(ETableOpen::ReadOnly);
    std::vector<Message> messages;
    m_chooser.SetMessageSink([&](const Message& m) { messages.push_back(m); });
    int sheets = 0;
    m_chooser.SetSheetWriter([&](CSummaryModel&) { ++sheets; });

    m_chooser.FixVocation("Temple Priest");
    {
        CAttributesModel attributes(m_context, m_chooser);
        EXPECT_TRUE(m_chooser.Run(attributes));
    }
    m_chooser.FixVocation("Sailor");
    {
        CAttributesModel attributes(m_context, m_chooser);
        EXPECT_TRUE(m_chooser.Run(attributes));
    }
    m_chooser.FlushMessages();
    EXPECT_EQ(sheets, 1) << "the Sailor of an unknown race ends at the age screen";

    const auto find = [&](const std::string& text) {
        return std::find_if(messages.begin(), messages.end(),
                            [&](const Message& m) { return m.text == text; });
    };
    const auto missing = find("Cannot find skill listed in vocation");
    ASSERT_NE(missing, messages.end());
    EXPECT_EQ(missing->screen, "CKSPickDlg");
    EXPECT_EQ(missing->caption, "Missing Lore");
    const auto list = find("Cannot find spell list.");
    ASSERT_NE(list, messages.end());
    EXPECT_EQ(list->screen, "CSpellPickDlg");
    EXPECT_EQ(list->caption, "Hollow Chant");
    EXPECT_LT(missing - messages.begin(), list - messages.begin())
        << "messages go out in the order they came";
    const auto race = find("Cannot find race in miscellaneous tables");
    ASSERT_NE(race, messages.end());
    EXPECT_EQ(race->screen, "CAttributesDlg");
    for (const Message& m : messages)
        if (m.text.rfind("You are", 0) == 0) {
            EXPECT_EQ(m.screen, "CKSPickDlg") << m.text;
        }
}

} // namespace
