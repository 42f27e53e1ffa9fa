/*
 * Drives the model that walks through a character's areas, trait by trait, and lets the player
 * choose sub-areas where some are listed. The tests fill the area table with AddArea and the
 * character with Give before building the model, whose constructor already moves to the first area
 * with sub-areas or ends at once. OnChoose stores a sub-area with its Steep on the character
 * straight away and lowers ToGo. OnContinue goes to the next area, or ends the screen, once ToGo
 * is no longer above zero.
 */
#include "screens/CSubAreaModel.h"

#include "GenerationTest.h"

#include <string>
#include <utility>
#include <vector>

using namespace vantarrows;
using vantarrows::test::CGenerationTest;

namespace {

// The sequences use the first names of this list, so its order decides what a shorter one holds:
// four gives Fencing, archery, Boxing and Dagger, one gives Fencing alone.
const std::vector<std::string> kSix = {"Fencing", "archery", "Boxing", "Dagger", "Cudgel", "Axe"};

class SubAreaModel : public CGenerationTest {
protected:
    std::vector<std::string> AvailableTexts(const CSubAreaModel& model) const {
        std::vector<std::string> texts;
        for (const auto& row : model.Available().Rows())
            texts.emplace_back(row.text);
        return texts;
    }
    std::vector<std::string> ChosenTexts(const CSubAreaModel& model) const {
        std::vector<std::string> texts;
        for (const auto& row : model.Chosen().Rows())
            texts.push_back(row.text);
        return texts;
    }
    // Chooses the available row of that text.
    void Choose(CSubAreaModel& model, const std::string& text) {
        // The row is looked up by text because a chosen row leaves the list and the later indexes
        // shift. ASSERT_GE leaves only this helper if the text is missing; the calling test runs
        // on.
        const int row = model.Available().FindExact(text);
        ASSERT_GE(row, 0) << text;
        model.OnChoose(static_cast<std::size_t>(row));
    }
    std::vector<std::pair<std::string, int>> Special(int trait) const {
        std::vector<std::pair<std::string, int>> entries;
        for (const auto& e : m_person.m_ks[static_cast<std::size_t>(trait)].m_special)
            entries.emplace_back(e->m_name, e->m_steep);
        return entries;
    }
};

// Alchemy lists no sub-areas and "Not In The Table" was never added to the area table, so the walk
// passes over both. Traits are numbered 0 Mental, 1 Physical, 2 Spiritual.
TEST_F(SubAreaModel, WalksMentalPhysicalSpiritualSkippingAreasWithoutSubAreas) {
    EXPECT_TRUE(AddArea("Alchemy", 'M', {}));
    EXPECT_TRUE(AddArea("Languages", 'M', {"Elvish", "dwarvish", "Orcish"}));
    EXPECT_TRUE(AddArea("Riding", 'P', {"Horse", "Camel"}));
    EXPECT_TRUE(AddArea("Theology", 'S', {"Sun", "Moon", "Stars", "Void", "Earth", "Sea"}));
    Give(0, "Alchemy", 30);
    Give(0, "Languages", 20);
    Give(1, "Not In The Table", 60);
    Give(1, "Riding", 25);
    Give(2, "Theology", 31);

    CSubAreaModel model(m_context);
    ASSERT_FALSE(model.Ended());
    EXPECT_EQ(model.AreaName(), "Languages");
    EXPECT_EQ(model.Trait(), 0);
    EXPECT_EQ(AvailableTexts(model), (std::vector<std::string>{"dwarvish", "Elvish", "Orcish"}));
    // The number to choose grows with the Steep: in this test 20 asks for one, 25 for two and 31
    // for three.
    EXPECT_EQ(model.ToGo(), 1);
    EXPECT_EQ(model.ToProof(), 0);

    model.OnContinue();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Still have sub-areas to choose."});
    EXPECT_EQ(model.AreaName(), "Languages");

    Choose(model, "Orcish");
    EXPECT_EQ(ChosenTexts(model), std::vector<std::string>{"20  Orcish"});
    EXPECT_FALSE(model.AvailableEnabled());
    model.OnContinue();

    EXPECT_EQ(model.AreaName(), "Riding");
    EXPECT_EQ(model.Trait(), 1);
    EXPECT_TRUE(model.Chosen().Empty());
    EXPECT_TRUE(model.AvailableEnabled());
    EXPECT_EQ(model.ToGo(), 2);
    EXPECT_EQ(model.ToProof(), 1) << "both listed are to be chosen";
    Choose(model, "Horse");
    Choose(model, "Camel");
    model.OnContinue();

    EXPECT_EQ(model.AreaName(), "Theology");
    EXPECT_EQ(model.ToGo(), 3);
    Choose(model, "Void");
    Choose(model, "Earth");
    Choose(model, "Sea");
    // The last choice doesn't end the screen; that takes another Continue.
    EXPECT_FALSE(model.Ended());
    model.OnContinue();

    EXPECT_TRUE(model.EndedOk());
    EXPECT_EQ(Special(0), (std::vector<std::pair<std::string, int>>{{"Orcish", 20}}));
    EXPECT_EQ(Special(1), (std::vector<std::pair<std::string, int>>{{"Horse", 25}, {"Camel", 25}}));
    EXPECT_EQ(Special(2),
              (std::vector<std::pair<std::string, int>>{{"Void", 31}, {"Earth", 31}, {"Sea", 31}}))
        << "appended in the order chosen, not sorted";
    EXPECT_EQ(Messages().size(), 1u);
}

// With no area to stop at, the constructor ends the model itself, with no Continue and no message.
TEST_F(SubAreaModel, ACharacterWithoutSubAreasPassesStraightThrough) {
    EXPECT_TRUE(AddArea("Alchemy", 'M', {}));
    Give(0, "Alchemy", 40);
    Give(2, "Unknown", 40);
    CSubAreaModel model(m_context);
    EXPECT_TRUE(model.EndedOk());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

// Dwarvish stands behind the empty slot and isn't listed. The number to go is held to the two that
// are, even at Steep 55.
TEST_F(SubAreaModel, TheListedSubAreasEndAtTheFirstEmptySlot) {
    EXPECT_TRUE(AddArea("Languages", 'M', {"Elvish", "Orcish", "", "Dwarvish"}));
    Give(0, "Languages", 55);
    CSubAreaModel model(m_context);
    EXPECT_EQ(model.Listed(), 2);
    EXPECT_EQ(AvailableTexts(model), (std::vector<std::string>{"Elvish", "Orcish"}));
    EXPECT_EQ(model.ToGo(), 2);
}

struct Step {
    const char* subArea;
    bool specialize;
    int steep;   // stored for this choice
    int toGo;    // afterwards
    int toProof; // afterwards
};

// toGo and toProof are the counts expected before the first choice. title becomes part of the
// test's name, so it must be unique and free of blanks and punctuation.
struct Sequence {
    const char* title;
    int steep;
    int listed;
    int toGo;
    int toProof;
    std::vector<Step> steps;
};

class SubAreaSequence : public SubAreaModel, public ::testing::WithParamInterface<Sequence> {};

// Without a specialization a choice gets the full Steep. After one, it gets the full Steep while
// ToProof is above zero and half of it afterwards: Steep 45 with four listed gives 67, 45, 45 and
// 22.
TEST_P(SubAreaSequence, ChoicesGetFullHalfOrOneAndAHalfSteeps) {
    const Sequence& s = GetParam();
    m_races.m_subAreaSpecialization = 1;
    EXPECT_TRUE(AddArea("Weapons", 'P', std::vector<std::string>(kSix.begin(), kSix.begin() + s.listed)));
    Give(1, "Weapons", s.steep);
    CSubAreaModel model(m_context);
    ASSERT_EQ(model.ToGo(), s.toGo);
    ASSERT_EQ(model.ToProof(), s.toProof);
    EXPECT_TRUE(model.SpecializeEnabled());
    std::vector<std::pair<std::string, int>> expected;
    for (const Step& step : s.steps) {
        // The wish is passed on for later steps too, where the model ignores it: the second step
        // of SpecializeOnlyFirst gets 25, not 37.
        model.SetSpecialize(step.specialize);
        Choose(model, step.subArea);
        expected.emplace_back(step.subArea, step.steep);
        EXPECT_EQ(model.ToGo(), step.toGo) << step.subArea;
        EXPECT_EQ(model.ToProof(), step.toProof) << step.subArea;
        EXPECT_FALSE(model.SpecializeEnabled()) << "only the first choice may be a specialization";
        EXPECT_FALSE(model.SpecializeChecked());
    }
    EXPECT_FALSE(model.AvailableEnabled());
    EXPECT_EQ(Special(1), expected);
    model.OnContinue();
    EXPECT_TRUE(model.EndedOk());
    EXPECT_TRUE(m_prompter.m_messages.empty());
}

// Steeps are cut, not rounded: 1.5 x 45 = 67.5 gives 67, and 45 / 2 = 22.5 gives 22. When all
// listed must be chosen, ToProof starts at half their number, cut (4 gives 2, 1 gives 0); in the
// rows with some to spare it starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Choices, SubAreaSequence,
    ::testing::Values(
        Sequence{
            "FullSteeps",
            31,
            6,
            3,
            0,
            {{"Axe", false, 31, 2, 0}, {"Boxing", false, 31, 1, 0}, {"Dagger", false, 31, 0, 0}}},
        // Specializing costs two of the three: trunc(1.5 x 31), then half.
        Sequence{
            "SpecializeOfSix", 31, 6, 3, 0, {{"Axe", true, 46, 1, 0}, {"Boxing", false, 15, 0, 0}}},
        // All four to be chosen: the specialization costs one, two more at full
        // Steep while the number to proof goes down, the last at half.
        Sequence{"SpecializeAllListed",
                 45,
                 4,
                 4,
                 2,
                 {{"Fencing", true, 67, 3, 2},
                  {"Boxing", false, 45, 2, 1},
                  {"archery", false, 45, 1, 0},
                  {"Dagger", false, 22, 0, 0}}},
        // With one to go the specialization overdraws to -1; the screen still goes on.
        Sequence{"SpecializeWithOneToGo", 10, 6, 1, 0, {{"Cudgel", true, 15, -1, 0}}},
        Sequence{"SpecializeTheOnlySubArea", 55, 1, 1, 0, {{"Fencing", true, 82, 0, 0}}},
        // A later specialization is refused: the radio is off after the first choice.
        Sequence{"SpecializeOnlyFirst",
                 25,
                 6,
                 2,
                 0,
                 {{"Axe", false, 25, 1, 0}, {"Boxing", true, 25, 0, 0}}}),
    [](const ::testing::TestParamInfo<Sequence>& param) { return std::string(param.param.title); });

// Steep 25 asks for two in an area such as Riding, but this one starts at three. The number must
// not exceed what is listed, or Continue would still refuse with the list empty.
TEST_F(SubAreaModel, ACriminalAreaAskingForMoreThanItListsCanBeFinished) {
    EXPECT_TRUE(AddArea("Criminal Lore", 'M', {"Fencing Goods", "Pickpocket", "Forgery"}));
    Give(0, "Criminal Lore", 25);
    CSubAreaModel model(m_context);
    EXPECT_EQ(model.ToGo(), 3);
    EXPECT_EQ(model.ToProof(), 1);
    while (!model.Available().Empty())
        model.OnChoose(0);
    EXPECT_EQ(model.ToGo(), 0);
    model.OnContinue();
    EXPECT_TRUE(model.EndedOk());
    EXPECT_TRUE(m_prompter.m_messages.empty());
    EXPECT_EQ(m_person.m_ks[0].m_special.Count(), 3u);
}

// A Steep of -60 leaves nothing to choose: the list is disabled, OnChoose is ignored, and Continue
// passes without a message because ToGo isn't above zero.
TEST_F(SubAreaModel, ASpecialAreaAllowingNoChoiceKeepsItsListShutAndGoesOn) {
    EXPECT_TRUE(AddArea("Special Weapons", 'P', {"Sling", "Bola"}));
    EXPECT_TRUE(AddArea("Swimming", 'P', {"Horse", "Camel"}));
    Give(1, "Special Weapons", -60);
    Give(1, "Swimming", 10);
    CSubAreaModel model(m_context);
    ASSERT_EQ(model.AreaName(), "Special Weapons");
    EXPECT_LE(model.ToGo(), 0);
    EXPECT_FALSE(model.AvailableEnabled());
    model.OnChoose(0);
    EXPECT_TRUE(m_person.m_ks[1].m_special.IsEmpty());
    model.OnContinue();
    EXPECT_TRUE(m_prompter.m_messages.empty());
    EXPECT_EQ(model.AreaName(), "Swimming");
    EXPECT_TRUE(model.AvailableEnabled()) << "opened again for the next area";
}

// Specializing is off in all areas while the race table option is unset. With it set, the Physical
// "Special Weapons" still forbids it, but the Mental "Special Lore" doesn't.
TEST_F(SubAreaModel, SpecializeFollowsTheRaceTableOptionAndPhysicalSpecialAreas) {
    EXPECT_TRUE(AddArea("Special Lore", 'M', {"One", "Two"}));
    EXPECT_TRUE(AddArea("Special Weapons", 'P', {"Sling", "Bola"}));
    EXPECT_TRUE(AddArea("Swimming", 'P', {"Diving", "Rescue"}));
    Give(0, "Special Lore", 20);
    Give(1, "Special Weapons", 20);
    Give(1, "Swimming", 20);

    {
        CSubAreaModel off(m_context);
        for (int area = 0; area < 3; ++area) {
            EXPECT_FALSE(off.SpecializeEnabled()) << off.AreaName();
            off.SetSpecialize(true);
            EXPECT_FALSE(off.SpecializeChecked());
            off.OnChoose(0);
            off.OnContinue();
        }
        EXPECT_TRUE(off.EndedOk());
        // A specialization would have stored 1.5 x 20 = 30.
        EXPECT_EQ(m_person.m_ks[1].m_special.Items()[0]->m_steep, 20) << "never a specialization";
    }

    // The option is set before the second model is built, which walks the same three areas again
    // although choices are already stored for them.
    m_races.m_subAreaSpecialization = 1;
    CSubAreaModel on(m_context);
    EXPECT_EQ(on.AreaName(), "Special Lore");
    EXPECT_TRUE(on.SpecializeEnabled()) << "only a Physical Special area forbids it";
    on.OnChoose(0);
    on.OnContinue();
    EXPECT_EQ(on.AreaName(), "Special Weapons");
    EXPECT_FALSE(on.SpecializeEnabled());
    on.OnChoose(0);
    on.OnContinue();
    EXPECT_EQ(on.AreaName(), "Swimming");
    EXPECT_TRUE(on.SpecializeEnabled()) << "enabled again for the next area";
}

// The two entries share a name but are separate stops, with their own Steep and a list filled
// anew, so Elvish can be chosen for both.
TEST_F(SubAreaModel, AnAreaTakenTwiceUsesTheSteepOfEachEntry) {
    EXPECT_TRUE(AddArea("Foreign Language", 'M', {"Elvish", "Orcish"}));
    Give(0, "Foreign Language", 12);
    Give(0, "Foreign Language", 33);
    CSubAreaModel model(m_context);
    model.OnChoose(0);
    EXPECT_EQ(model.Chosen()[0].text, "12  Elvish");
    model.OnContinue();
    EXPECT_EQ(model.AreaName(), "Foreign Language");
    EXPECT_EQ(model.ToGo(), 2) << "Steep 33 asks for three, held to the two listed";
    model.OnChoose(0);
    EXPECT_EQ(model.Chosen()[0].text, "33  Elvish");
}

// Three rows make 2 the last index, so 3 is ignored. Steep 10 allows one choice, and a further
// OnChoose stores nothing.
TEST_F(SubAreaModel, ChoosingOutsideTheListOrAfterTheEndDoesNothing) {
    EXPECT_TRUE(AddArea("Languages", 'M', {"Elvish", "Orcish", "Dwarvish"}));
    Give(0, "Languages", 10);
    CSubAreaModel model(m_context);
    model.OnChoose(3);
    EXPECT_TRUE(m_person.m_ks[0].m_special.IsEmpty());
    model.OnChoose(0);
    model.OnChoose(0); // the list is disabled with nothing to go
    EXPECT_EQ(m_person.m_ks[0].m_special.Count(), 1u);
    // The choice was stored when it was made, so Cancel only ends the screen, and a later Continue
    // can't turn that into OK.
    model.OnCancel();
    EXPECT_EQ(model.End(), CScreenModel::EEnd::Cancel);
    model.OnContinue();
    EXPECT_EQ(model.End(), CScreenModel::EEnd::Cancel);
    EXPECT_EQ(m_person.m_ks[0].m_special.Count(), 1u) << "Cancel takes nothing back";
}

// The two places are a minimum: 5 gets a leading blank, 46 and -3 fill both, and 150 isn't cut but
// pushes the name one place to the right.
TEST(SubAreaRows, SteepRightAlignedInTwoPlacesThenTwoBlanks) {
    EXPECT_EQ(CSubAreaModel::ChosenRow(5, "Axe"), " 5  Axe");
    EXPECT_EQ(CSubAreaModel::ChosenRow(46, "Axe"), "46  Axe");
    EXPECT_EQ(CSubAreaModel::ChosenRow(150, "Axe"), "150  Axe");
    EXPECT_EQ(CSubAreaModel::ChosenRow(-3, "Axe"), "-3  Axe");
}

} // namespace
