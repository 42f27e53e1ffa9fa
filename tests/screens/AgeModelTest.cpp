/*
 * Checks the age screen's model: the default age, the change of age, the three trait bonuses and
 * the way out through Continue or Close. The model works on the person in the fixture's context
 * and applies an age as soon as it is constructed, starting from a snapshot of the attributes.
 * Later ages are applied to that snapshot again, and bonuses are added to it so that they last.
 * The tests compare the person with a second one that had the same age applied directly to the
 * starting block.
 */
#include "GenerationTest.h"

#include "screens/CAgeModel.h"

#include <gtest/gtest.h>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

struct AgeFixture : CModelFixture {
    explicit AgeFixture(char trait = 'M', const std::string& race = "Human") {
        // ASSERT macros do not compile in a constructor, as they contain a return statement. A
        // failure here is recorded and the test carries on.
        EXPECT_TRUE(AddRace("Human"));
        EXPECT_TRUE(AddVocation({"Sage", trait, 1, 9, 5, race}));
        EXPECT_TRUE(ChooseVocation("Sage"));
        SetAttributes(15);
        m_person.m_sec = 5;
    }
    // Works out the expected attributes without the model, by giving a fresh person the block in
    // start and applying the age once. A test must fill start first, or the result is built on
    // zeros.
    CAttributeBlock After(int age) {
        CScriptedDice d;
        CPerson other(d);
        SetBlock(other, start);
        other.m_sec = m_person.m_sec;
        other.ApplyAge(static_cast<std::int16_t>(age), StandardAges());
        return BlockOf(other);
    }
    // Picks three different buttons, the number Continue asks for. They raise the first, fourth
    // and sixth attributes of the vocation's trait by 1.
    void PickThree(CAgeModel& age) {
        for (int k : {0, 3, 5})
            age.OnBonus(k);
    }
    CAttributeBlock start = {};
};

TEST(AgeModel, OpensAtTheMiddleOfTheFourthBracketWithItsAgeApplied) {
    AgeFixture f;
    // Taken before the model exists, because its constructor already changes the person by
    // applying the default age.
    f.start = BlockOf(f.m_person);
    CAgeModel age(f.m_context);
    EXPECT_FALSE(age.Ended());
    EXPECT_EQ(age.m_age, 25);
    EXPECT_EQ(age.AgeMin(), 12);
    EXPECT_EQ(age.AgeMax(), 120);
    EXPECT_EQ(BlockOf(f.m_person), f.After(25));
    EXPECT_EQ(age.m_shown, f.After(25));
    EXPECT_EQ(age.m_snapshot, f.start);
    EXPECT_TRUE(f.m_prompter.m_messages.empty());
}

// Entries 6 and 7 of the array are the ends of the fourth bracket. 21 to 29 has its middle at
// exactly 25, while 20 to 29 gives 24.5 and so 24. The same array is reused, so the 29 set for the
// first race also holds for the second.
TEST(AgeModel, DefaultAgeTruncatesTheMiddle) {
    AgeFixture f;
    auto ages = StandardAges();
    ages[7] = 29; // bracket 4 is 21-29
    ages[8] = 30;
    ASSERT_TRUE(f.AddRace("Dwarf", ages));
    ASSERT_TRUE(f.AddVocation({"Smith", 'P', 1, 9, 5, "Dwarf"}));
    ASSERT_TRUE(f.ChooseVocation("Smith"));
    CAgeModel age(f.m_context);
    EXPECT_EQ(age.m_age, 25);
    ages[6] = 20; // 20-29
    ASSERT_TRUE(f.AddRace("Gnome", ages));
    ASSERT_TRUE(f.AddVocation({"Tinker", 'P', 1, 9, 5, "Gnome"}));
    ASSERT_TRUE(f.ChooseVocation("Tinker"));
    CAgeModel gnome(f.m_context);
    EXPECT_EQ(gnome.m_age, 24);
}

// Covers a race that was not registered and an empty race name. Both must end the screen as not
// OK, with one message, and leave the attributes as they were.
TEST(AgeModel, AMissingRaceEndsTheScreenAtOnceWithItsMessage) {
    for (const char* race : {"Elf", ""}) {
        AgeFixture f('M', race);
        const CAttributeBlock before = BlockOf(f.m_person);
        CAgeModel age(f.m_context);
        EXPECT_TRUE(age.Ended());
        EXPECT_FALSE(age.EndedOk());
        EXPECT_EQ(f.m_prompter.m_messages,
                  (std::vector<Message>{{"Cannot find race in miscellaneous tables", ""}}));
        EXPECT_EQ(BlockOf(f.m_person), before);
    }
}

TEST(AgeModel, AgesAreAlwaysAppliedToTheSnapshotNeverOnTopOfEachOther) {
    AgeFixture f;
    f.start = BlockOf(f.m_person);
    CAgeModel age(f.m_context);
    // Goes back to 40 after 18, so effects that piled up would show as a different block the
    // second time.
    const std::vector<int> sequence = {40, 18, 40, 13, 120, 41};
    for (int a : sequence) {
        age.m_age = static_cast<std::int16_t>(a);
        age.OnAgeLostFocus();
        EXPECT_EQ(BlockOf(f.m_person), f.After(a)) << a;
    }
    // These two belong to 41, the last age in the sequence.
    EXPECT_EQ(f.m_person.m_agePercent, 30);
    EXPECT_EQ(f.m_person.m_ageCategory, -1);
}

TEST(AgeModel, AnAgeOutsideTheRaceIsRefusedAndTheLastOneStands) {
    AgeFixture f;
    f.start = BlockOf(f.m_person);
    CAgeModel age(f.m_context);
    age.m_age = 60;
    age.OnAgeLostFocus();
    // One below the minimum of 12 and one above the maximum of 120. The attributes must stay as 60
    // left them.
    for (int bad : {11, 121}) {
        age.m_age = static_cast<std::int16_t>(bad);
        age.OnAgeLostFocus();
        EXPECT_EQ(BlockOf(f.m_person), f.After(60));
    }
    EXPECT_EQ(f.Messages(),
              (std::vector<std::string>{"Please enter an integer between 12 and 120.",
                                        "Please enter an integer between 12 and 120."}));
    // A reader that fails (the field's own message was shown) changes nothing either.
    age.OnAgeLostFocus([] { return false; });
    EXPECT_EQ(BlockOf(f.m_person), f.After(60));
}

// The offset is the index of the trait's first attribute, with six to a trait. Button 4 for 'P'
// therefore raises value 6 + 4 = 10, captioned PNPOW. An unknown trait letter is handled like 'S'.
TEST(AgeModel, BonusButtonsFollowTheVocationTrait) {
    const struct {
        char trait;
        int offset;
        std::array<const char*, 6> captions;
    } cases[] = {
        {'M', 0, {"MMCAP", "MMPOW", "MMSPD", "MRCAP", "MRPOW", "MRSPD"}},
        {'P', 6, {"PMCAP", "PMPOW", "PMSPD", "PNCAP", "PNPOW", "PNSPD"}},
        {'S', 12, {"SMCAP", "SMPOW", "SMSPD", "SPCAP", "SPPOW", "SPSPD"}},
        {'x', 12, {"SMCAP", "SMPOW", "SMSPD", "SPCAP", "SPPOW", "SPSPD"}},
    };
    for (const auto& c : cases) {
        AgeFixture f(c.trait);
        CAgeModel age(f.m_context);
        EXPECT_EQ(age.m_traitOffset, c.offset);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(age.m_bonusCaption[k], c.captions[k]) << c.trait << k;
        // Read after the model is built, so that the default age's effect is not counted as part
        // of the bonus.
        const std::int16_t before = f.m_person.m_value[static_cast<std::size_t>(c.offset + 4)];
        age.OnBonus(4);
        EXPECT_EQ(f.m_person.m_value[static_cast<std::size_t>(c.offset + 4)], before + 1) << c.trait;
    }
}

TEST(AgeModel, BonusesSurviveEveryLaterAge) {
    AgeFixture f;
    CAgeModel age(f.m_context);
    age.OnBonus(0); // MMCap
    EXPECT_EQ(f.m_person.Value("MMCap"), 16);
    age.m_age = 60; // row 8: no change to the Mental attributes
    age.OnAgeLostFocus();
    EXPECT_EQ(f.m_person.Value("MMCap"), 16);
    age.m_age = 13; // row 1: Mental -2
    age.OnAgeLostFocus();
    EXPECT_EQ(f.m_person.Value("MMCap"), 14);
    // Six attributes of 15 each lose 2, which makes 6 x 13 = 78, and the one bonus brings the
    // total to 79.
    EXPECT_EQ(f.m_person.m_value[kMental], 6 * 13 + 1);
    // The snapshot carries the bonus but not the age effect: 15 + 1, without the -2 of the current
    // age.
    EXPECT_EQ(age.m_snapshot[0], 16);
}

// Continue is refused with a message at no picks and again at one. The repeated pick of button 2
// must not count, or the third pick would come too early.
TEST(AgeModel, ThreeDifferentBonusesThenEveryButtonIsDisabled) {
    AgeFixture f;
    CAgeModel age(f.m_context);
    age.OnContinue();
    age.OnBonus(2);
    age.OnBonus(2); // disabled after its pick
    EXPECT_EQ(age.m_pickCount, 1);
    age.OnContinue();
    age.OnBonus(1);
    EXPECT_FALSE(age.Ready());
    age.OnBonus(5);
    EXPECT_TRUE(age.Ready());
    // A value-initialised array is all false, so the three buttons that were not picked are off
    // too.
    EXPECT_EQ(age.m_bonusEnabled, (std::array<bool, 6>{}));
    EXPECT_EQ(f.Messages(),
              (std::vector<std::string>{"Please pick trait bonuses", "Please pick trait bonuses"}));
    EXPECT_FALSE(age.Ended());
    EXPECT_EQ(f.m_person.Value("MMPow"), 16);
    EXPECT_EQ(f.m_person.Value("MMSpd"), 16);
    EXPECT_EQ(f.m_person.Value("MRSpd"), 16);
    EXPECT_EQ(f.m_person.Value("MMCap"), 15);
}

TEST(AgeModel, ContinueStoresTheAgeWithItsEffects) {
    AgeFixture f;
    f.start = BlockOf(f.m_person);
    CAgeModel age(f.m_context);
    f.PickThree(age);
    // Adds the three picks to the expected starting block, since the age has to be applied on top
    // of the bonuses.
    f.start[0] += 1;
    f.start[3] += 1;
    f.start[5] += 1;
    // The player typed 61 and pressed Enter: the field never lost the focus.
    age.OnContinue([&age] {
        // The reader passed to OnContinue runs before the age is checked and applied, so an age
        // typed at the last moment is the one stored.
        age.m_age = 61;
        return true;
    });
    EXPECT_TRUE(age.EndedOk());
    EXPECT_EQ(f.m_person.m_age, 61);
    EXPECT_EQ(f.m_person.m_agePercent, 100);
    EXPECT_EQ(BlockOf(f.m_person), f.After(61));
}

TEST(AgeModel, ContinueStaysWhenTheAgeCannotBeRead) {
    AgeFixture f;
    CAgeModel age(f.m_context);
    f.PickThree(age);
    age.OnContinue([] { return false; });
    EXPECT_FALSE(age.Ended());
    age.m_age = 5;
    age.OnContinue();
    EXPECT_FALSE(age.Ended());
    // A single message proves that the failed reader added none of its own; this one comes from
    // the age of 5, below the minimum.
    EXPECT_EQ(f.Messages(),
              (std::vector<std::string>{"Please enter an integer between 12 and 120."}));
    // The person's age is still 0 because it is stored only when Continue succeeds, even though
    // the default age already changed the attributes.
    EXPECT_EQ(f.m_person.m_age, 0);
    age.OnClose();
    EXPECT_TRUE(age.Ended());
    EXPECT_FALSE(age.EndedOk());
}

} // namespace
