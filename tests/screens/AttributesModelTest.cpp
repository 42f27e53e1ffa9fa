/*
 * Drives the attribute screen's model directly, with scripted dice, a scripted runner and a
 * recording prompter in place of a user. Opening the model consumes a SEC roll and then the
 * attribute rolls, so each test queues its dice first. Tests then write the model's public fields
 * as typing would, call the matching handler, and compare what is shown with the character record
 * both share. Continue is followed through its checks to the start of the screen chain, and the
 * recorded messages and runs show how far it got.
 */
#include "GenerationTest.h"

#include "screens/CAttributesModel.h"

#include <gtest/gtest.h>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

// The index is cast because ValueIndex's result is passed on as it is to handlers, while the value
// arrays want an unsigned subscript.
std::size_t At(const char* name) {
    return static_cast<std::size_t>(ValueIndex(name));
}

// The two numbers after the trait letter are the lowest and highest SEC of a vocation: Mage is
// listed for 3 to 9, alchemist for 1 to 5, Noble for 9 alone. The tests' row numbers depend on
// these ranges and on the sorted order of the names.
struct AttributesFixture : CModelFixture {
    AttributesFixture() {
        EXPECT_TRUE(AddVocation({"Mage", 'M', 3, 9, 6, "Human"}));
        EXPECT_TRUE(AddVocation({"alchemist", 'M', 1, 5, 2, "Human"}));
        EXPECT_TRUE(AddVocation({"Warrior", 'P', 1, 9, 4, "Elf", 1}));
        EXPECT_TRUE(AddVocation({"Noble", 'S', 9, 9, 9, "Human"}));
    }
    std::vector<std::string> Rows(const CAttributesModel& m) const {
        std::vector<std::string> rows;
        for (const auto& r : m.m_vocations.Rows())
            rows.push_back(r.text);
        return rows;
    }
    // Opens the screen with SEC roll 25 (SEC 4).
    std::unique_ptr<CAttributesModel> Open() {
        // Queued before the model is built, since its constructor makes the rolls, the SEC first
        // and the eighteen attributes after it.
        m_dice.Expect(100, 25);
        ExpectAttributes(m_dice, kRolled);
        return std::make_unique<CAttributesModel>(m_context, m_runner);
    }
};

using Rows = std::vector<std::string>;

TEST(AttributesModel, OpensWithRolledSecAttributesAndTheVocationsTheSecAllows) {
    AttributesFixture f;
    auto m = f.Open();
    EXPECT_TRUE(f.m_dice.Done());
    EXPECT_EQ(f.m_person.m_sec, 4);
    EXPECT_EQ(m->m_sec, 4);
    // Order ignores case, otherwise "alchemist" would come after "Warrior". Noble is missing
    // because SEC 4 is below its minimum of 9.
    EXPECT_EQ(f.Rows(*m), (Rows{"alchemist", "Mage", "Warrior"}));
    EXPECT_EQ(m->m_selectedRow, -1);
    EXPECT_TRUE(m->m_male);
    EXPECT_EQ(m->m_shown[0], 20); // MMCap
    EXPECT_EQ(m->m_shown[5], 10); // MRSpd
    EXPECT_EQ(m->m_shown, BlockOf(f.m_person));
    // The scripted rolls average 15 over eighteen attributes, 270 in all.
    EXPECT_EQ(m->Total(), 15 * 18);
    EXPECT_EQ(m->m_pendingSwap, -1);
}

TEST(AttributesModel, ATypedSecFiltersTheListButTheRolledSecStays) {
    AttributesFixture f;
    auto m = f.Open();
    m->OnVocationSelected(1);
    EXPECT_EQ(m->m_vocationName, "Mage");
    EXPECT_EQ(m->m_traitWord, "Mental");
    // Only the model's own SEC is changed here; the refill reads that one, and the character keeps
    // the rolled 4 until the SEC button rolls anew.
    m->m_sec = 9;
    m->OnSecLostFocus();
    EXPECT_EQ(f.Rows(*m), (Rows{"Mage", "Noble", "Warrior"}));
    EXPECT_EQ(f.m_person.m_sec, 4);
    // Mage is still listed at SEC 9, yet the pick is dropped, because a refill clears the
    // selection whatever the new rows are.
    EXPECT_EQ(m->m_selectedRow, -1);
    EXPECT_TRUE(m->m_selectedVocation.empty());
    EXPECT_TRUE(m->m_vocationName.empty());
    EXPECT_TRUE(m->m_traitWord.empty());
    // A failed reading of the SEC (its message shown) refills with the SEC as it stood.
    m->OnSecLostFocus([] { return false; });
    EXPECT_EQ(f.Rows(*m), (Rows{"Mage", "Noble", "Warrior"}));

    f.m_dice.Expect(100, 96);
    m->OnSecButton();
    EXPECT_EQ(f.m_person.m_sec, 9);
    EXPECT_EQ(m->m_sec, 9);
}

// The lists are kept by SEC: each SEC lists its own vocations in the order
// of the whole list (names that differ only in case in the table's order),
// and a vocation added to the table shows the next time a SEC is listed.
TEST(AttributesModel, EachSecListsItsVocationsAsTheTableNowStands) {
    AttributesFixture f;
    ASSERT_TRUE(f.AddVocation({"mage", 'M', 4, 4, 4, "Human"}));
    auto m = f.Open();
    EXPECT_EQ(f.Rows(*m), (Rows{"alchemist", "Mage", "mage", "Warrior"}));
    m->m_sec = 9;
    m->OnSecLostFocus();
    EXPECT_EQ(f.Rows(*m), (Rows{"Mage", "Noble", "Warrior"}));
    m->m_sec = 4;
    m->OnSecLostFocus();
    EXPECT_EQ(f.Rows(*m), (Rows{"alchemist", "Mage", "mage", "Warrior"}));
    // Bard covers SEC 4 to 9, so it must turn up in both lists, including the one for SEC 9 that
    // was already filled before Bard existed.
    ASSERT_TRUE(f.AddVocation({"Bard", 'S', 4, 9, 4, "Human"}));
    m->OnSecLostFocus();
    EXPECT_EQ(f.Rows(*m), (Rows{"alchemist", "Bard", "Mage", "mage", "Warrior"}));
    m->m_sec = 9;
    m->OnSecLostFocus();
    EXPECT_EQ(f.Rows(*m), (Rows{"Bard", "Mage", "Noble", "Warrior"}));
}

TEST(AttributesModel, NoVocationForTheSecMeansNoneIsPicked) {
    AttributesFixture f;
    auto m = f.Open();
    m->OnVocationSelected(0);
    m->m_sec = 2;
    m->OnSecLostFocus();
    EXPECT_EQ(f.Rows(*m), (Rows{"alchemist", "Warrior"}));
    // Set without the lost-focus call, so Continue has to find the bad SEC itself. Its range
    // message comes first and ends the attempt; the missing vocation is reported only by the
    // second Continue.
    m->m_sec = 0; // no vocation and a SEC out of range
    m->OnContinue();
    m->m_sec = 9;
    m->OnSecLostFocus();
    m->OnContinue();
    EXPECT_EQ(f.Messages(), (std::vector<std::string>{"Please enter an integer between 1 and 9.",
                                                        "No vocation is picked"}));
    EXPECT_FALSE(m->Ended());
    EXPECT_TRUE(f.m_runner.m_runs.empty());
}

TEST(AttributesModel, ANameWithoutItsEntryIsNotFound) {
    AttributesFixture f;
    auto m = f.Open();
    // The vocation leaves the table after the list was filled.
    CVoc& vocations = f.m_vocations;
    vocations.RemoveEntry(vocations.FindEntry("Mage"));
    // Row 1 still reads "Mage" in the filled list, so the name is shown, but the table lookup
    // fails and leaves no trait word and no current entry. The pick and the later Continue each
    // give one message.
    m->OnVocationSelected(1);
    EXPECT_EQ(m->m_vocationName, "Mage");
    EXPECT_TRUE(m->m_traitWord.empty());
    EXPECT_FALSE(vocations.HasCurrent());
    m->OnContinue();
    EXPECT_EQ(f.m_prompter.m_messages,
              (std::vector<Message>{{"Cannot find Vocation", ""}, {"Cannot find Vocation", ""}}));
    EXPECT_FALSE(m->Ended());
    EXPECT_TRUE(f.m_runner.m_runs.empty());
}

TEST(AttributesModel, TwoButtonClicksSwapTwoAttributes) {
    AttributesFixture f;
    auto m = f.Open();
    // A first click only remembers the button; values move on the second.
    m->OnAttributeButton(0); // MMCap 20
    EXPECT_EQ(m->m_pendingSwap, 0);
    EXPECT_EQ(f.m_person.Value("MMCap"), 20);
    m->OnAttributeButton(17); // "SRSpd", SPSpd 12
    EXPECT_EQ(m->m_pendingSwap, -1);
    EXPECT_EQ(f.m_person.Value("MMCap"), 12);
    EXPECT_EQ(f.m_person.Value("SPSpd"), 20);
    EXPECT_EQ(m->m_shown[kMental], f.m_person.m_value[kMental]);
    EXPECT_EQ(m->m_shown[kSpiritualELSlot], f.m_person.m_spiritualEL);
    // Mental falls from 90 to 82 as MMCap goes from 20 to 12, and Spiritual rises from 90 to 98.
    // The overall total cannot change in a swap.
    EXPECT_EQ(f.m_person.m_value[kMental], 12 + 16 + 13 + 17 + 14 + 10);
    EXPECT_EQ(f.m_person.m_value[kSpiritual], 18 + 15 + 12 + 18 + 15 + 20);
    EXPECT_EQ(m->Total(), 15 * 18);
    // The same button twice changes nothing.
    m->OnAttributeButton(4);
    m->OnAttributeButton(4);
    EXPECT_EQ(m->m_shown, BlockOf(f.m_person));
    EXPECT_EQ(f.m_person.Value("MRPow"), 14);
}

TEST(AttributesModel, ReRollBetweenTheClicksCancelsTheSwap) {
    AttributesFixture f;
    auto m = f.Open();
    m->OnAttributeButton(0);
    ExpectAttributes(f.m_dice, kRolled);
    m->OnReRoll();
    EXPECT_EQ(m->m_pendingSwap, -1);
    // With the pending click gone, this counts as a first click. Had it survived the re-roll,
    // MMCap would now be 12.
    m->OnAttributeButton(17);
    EXPECT_EQ(m->m_pendingSwap, 17);
    EXPECT_EQ(f.m_person.Value("MMCap"), 20);
    EXPECT_TRUE(f.m_dice.Done());
}

TEST(AttributesModel, ATypedAttributeGoesIntoTheCharacter) {
    AttributesFixture f;
    auto m = f.Open();
    m->m_shown[At("PNPow")] = 7;
    m->OnAttributeLostFocus(ValueIndex("PNPow"));
    EXPECT_EQ(f.m_person.Value("PNPow"), 7);
    // A category value is the sum of its Cap, Pow and Spd, so one typed attribute must also renew
    // the sums above it.
    EXPECT_EQ(f.m_person.m_value[At("PN")], f.m_person.Value("PNCap") + 7 + f.m_person.Value("PNSpd"));
    EXPECT_EQ(m->m_shown, BlockOf(f.m_person));
    EXPECT_TRUE(f.m_prompter.m_messages.empty());
}

TEST(AttributesModel, FieldsAreCheckedInTheirOrderWithTheirBounds) {
    // A Cap may be 6 to 40, while Pow and Spd may not exceed the Cap of their own group.
    const struct {
        const char* field;
        int value;
        const char* message;
    } cases[] = {
        {"MMCap", 45, "Please enter an integer between 6 and 40."},
        {"MMCap", 5, "Please enter an integer between 6 and 40."},
        {"MRPow", 18, "Please enter an integer between 6 and 17."}, // MRCap is 17
        {"SPSpd", 19, "Please enter an integer between 6 and 18."}, // SPCap is 18
    };
    for (const auto& c : cases) {
        AttributesFixture f;
        auto m = f.Open();
        m->OnVocationSelected(0);
        m->m_shown[At(c.field)] = static_cast<std::int16_t>(c.value);
        m->OnContinue();
        // Exactly one message is expected, even for MMCap 5, which also leaves MMPow 16 above its
        // Cap: checking stops at the first bad field.
        EXPECT_EQ(f.Messages(), (std::vector<std::string>{c.message})) << c.field;
        EXPECT_FALSE(m->Ended());
        // Every third index is a Cap with the fixed limit 40. The other cases use a value one
        // above the limit, so 18 for MRPow means a maximum of 17.
        EXPECT_EQ(m->AttributeMax(ValueIndex(c.field)),
                  ValueIndex(c.field) % 3 == 0 ? 40 : c.value - 1);
    }
}

// A value refused on leaving its field stays shown and in the character,
// and Continue refuses it until it is corrected.
TEST(AttributesModel, ARefusedValueStaysUntilCorrected) {
    AttributesFixture f;
    // The chain looks up the Mage's race, and an unknown one would raise a message and spoil the
    // empty check at the end.
    ASSERT_TRUE(f.AddRace("Human"));
    auto m = f.Open();
    m->OnVocationSelected(1); // Mage
    m->m_shown[At("MMCap")] = 45;
    m->OnAttributeLostFocus(ValueIndex("MMCap"));
    EXPECT_EQ(f.Messages(), (std::vector<std::string>{"Please enter an integer between 6 and 40."}));
    EXPECT_EQ(m->m_shown[At("MMCap")], 45);
    EXPECT_EQ(f.m_person.Value("MMCap"), 45);

    f.m_prompter.m_messages.clear();
    m->OnContinue();
    EXPECT_EQ(f.Messages(), (std::vector<std::string>{"Please enter an integer between 6 and 40."}));
    EXPECT_FALSE(m->Ended());
    EXPECT_TRUE(f.m_runner.m_runs.empty());

    f.m_prompter.m_messages.clear();
    m->m_shown[At("MMCap")] = 21;
    m->OnAttributeLostFocus(ValueIndex("MMCap"));
    EXPECT_EQ(f.m_person.Value("MMCap"), 21);
    m->OnContinue();
    EXPECT_TRUE(f.m_prompter.m_messages.empty());
    EXPECT_EQ(f.m_runner.m_runs, (std::vector<std::string>{"CAgeDlg"})); // the chain ran
    EXPECT_TRUE(m->EndedOk());
}

TEST(AttributesModel, ContinueCopiesTheChoiceAndRunsTheChainThenResets) {
    AttributesFixture f;
    ASSERT_TRUE(f.AddRace("Elf"));
    auto m = f.Open();
    // Planted so that the reset after the chain has something to remove.
    f.m_person.m_ks[0].InsertSorted(std::make_unique<CKSEntry>("Left over", 3));
    std::string raceDuringChain;
    // The race is captured while the age screen runs, because the reset has emptied it by the time
    // Continue returns.
    f.m_runner.On<CScreenModel>("CAgeDlg", [&](CScreenModel&) { raceDuringChain = f.m_person.m_race; });
    m->OnVocationSelected(2); // Warrior
    EXPECT_EQ(m->m_traitWord, "Physical");
    m->m_male = false;
    m->OnContinue();
    EXPECT_TRUE(m->EndedOk());
    EXPECT_EQ(f.m_runner.m_runs, (std::vector<std::string>{"CAgeDlg"}));
    EXPECT_EQ(raceDuringChain, "Elf");
    // Vocation, trait, starting SEC and sex are still readable after the reset, unlike the race
    // and the skill lists.
    EXPECT_EQ(f.m_person.m_vocation, "Warrior");
    EXPECT_EQ(f.m_person.m_vocTrait, "Physical");
    EXPECT_EQ(f.m_person.m_startSec, 4);
    EXPECT_EQ(f.m_person.m_sex, "Female");
    // The chain ended with a Cancel, and the character was reset.
    EXPECT_TRUE(f.m_person.m_race.empty());
    EXPECT_TRUE(f.m_person.m_ks[0].IsEmpty());
}

TEST(AttributesModel, EnterClosesTheScreenWithoutGenerating) {
    AttributesFixture f;
    auto m = f.Open();
    m->OnVocationSelected(1);
    // The callback stands for reading the fields; when it fails, the screen stays open.
    m->OnOk([] { return false; });
    EXPECT_FALSE(m->Ended());
    m->OnOk();
    EXPECT_TRUE(m->EndedOk());
    EXPECT_TRUE(f.m_runner.m_runs.empty());
    EXPECT_TRUE(f.m_person.m_vocation.empty());
}

TEST(AttributesModel, TheVocationTableIsReadOnceAndRollsDifferEachOpening) {
    AttributesFixture f;
    auto first = f.Open();
    first->OnVocationSelected(1);
    first->OnCancel();
    EXPECT_TRUE(first->Ended());
    f.m_dice.Expect(100, 50);
    ExpectAttributes(f.m_dice,
                     {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11});
    // Built on the same context, so it shares the vocation table with the first model. A roll of
    // 50 gives SEC 6, and opening must not move the table's cursor.
    CAttributesModel second(f.m_context, f.m_runner);
    EXPECT_EQ(second.m_sec, 6);
    EXPECT_EQ(second.Total(), 11 * 18);
    // The cursor stays where the first screen left it.
    EXPECT_EQ(f.m_vocations.m_cursor->m_name, "Mage");
}

} // namespace
