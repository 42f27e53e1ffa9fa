/*
 * Checks the money screen and the name screen, which hold their entries in the model and write to
 * m_person only when OnContinue accepts them. The starting SEC decides the money dice, and the
 * result is scaled by the money factor. Both must be set, and the dice queued, before the model is
 * built, because its constructor rolls. The name model copies the numbers it shows at
 * construction.
 */
#include "screens/CFinancesModel.h"
#include "screens/CNameModel.h"

#include "GenerationTest.h"

#include <string>
#include <vector>

using namespace vantarrows;
using vantarrows::test::CGenerationTest;

namespace {

class FinancesModel : public CGenerationTest {};

// An amount is the dice sum times a step for the SEC times the money factor. The bank's 50 becomes
// 50 x 2000 x 8 = 800000, and the cash sum of 5 becomes 5 x 1000 x 8 = 40000.
TEST_F(FinancesModel, StartRollsBankCashDmiNetWorthWithTheAgeFactor) {
    m_person.m_startSec = 9;
    m_person.m_moneyFactor = 8.0f;
    m_dice.ExpectMany(5, 10, 10); // bank 5d10 = 50
    m_dice.ExpectMany(5, 10, 1);  // cash 5d10 = 5
    m_dice.ExpectMany(5, 10, 2);  // DMI 5d10 = 10
    m_dice.ExpectMany(5, 20, 3);  // net worth 5d20 = 15
    CFinancesModel model(m_context);
    EXPECT_TRUE(m_dice.Done());
    EXPECT_EQ(model.Amount(EMoney::Bank), 800000);
    EXPECT_EQ(model.Amount(EMoney::Cash), 40000);
    EXPECT_EQ(model.Amount(EMoney::Dmi), 16000);
    EXPECT_EQ(model.Amount(EMoney::NetWorth), 2400000);

    model.OnContinue();
    EXPECT_TRUE(model.EndedOk());
    EXPECT_EQ(m_person.m_bank, 800000u);
    EXPECT_EQ(m_person.m_cash, 40000u);
    EXPECT_EQ(m_person.m_dmi, 16000u);
    EXPECT_EQ(m_person.m_netWorth, 2400000u);
}

TEST_F(FinancesModel, ReRollsOneAmountOrAll) {
    m_person.m_startSec = 4;
    m_person.m_moneyFactor = 2.0f;
    // SEC 4 rolls no dice for bank account and DMI.
    m_dice.ExpectMany(5, 6, 1);
    // With all ones, cash is 5 x 20 x 2 = 200 and net worth 5 x 200 x 2 = 2000.
    m_dice.ExpectMany(5, 10, 1);
    CFinancesModel model(m_context);
    EXPECT_EQ(model.Amount(EMoney::Bank), 0);
    EXPECT_EQ(model.Amount(EMoney::Dmi), 0);
    EXPECT_EQ(model.Amount(EMoney::Cash), 200);
    EXPECT_EQ(model.Amount(EMoney::NetWorth), 2000);

    m_dice.ExpectMany(5, 6, 6);
    model.OnRoll(EMoney::Cash);
    EXPECT_EQ(model.Amount(EMoney::Cash), 1200);
    EXPECT_EQ(model.Amount(EMoney::NetWorth), 2000);

    m_dice.ExpectMany(5, 6, 2);
    m_dice.ExpectMany(5, 10, 2);
    model.OnAll();
    EXPECT_TRUE(m_dice.Done());
    EXPECT_EQ(model.Amount(EMoney::Cash), 400);
    EXPECT_EQ(model.Amount(EMoney::NetWorth), 4000);
}

// SetAmount takes a negative amount; it is OnContinue that refuses it, and then the valid net
// worth isn't stored either.
TEST_F(FinancesModel, TypedAmountsAreStoredAndNegativeOnesRefused) {
    m_person.m_startSec = 1;
    m_person.m_moneyFactor = 1.0f;
    m_dice.ExpectMany(5, 10, 1);
    m_dice.ExpectMany(3, 3, 1);
    CFinancesModel model(m_context);
    model.SetAmount(EMoney::NetWorth, 123456);
    model.SetAmount(EMoney::Bank, -5);
    model.OnContinue();
    EXPECT_FALSE(model.Ended());
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Please enter an integer between 0 and 2147483647."});
    EXPECT_EQ(m_person.m_netWorth, 0u) << "nothing stored while an amount is refused";

    model.SetAmount(EMoney::Bank, CFinancesModel::kMaxAmount);
    model.OnContinue();
    EXPECT_TRUE(model.EndedOk());
    EXPECT_EQ(m_person.m_netWorth, 123456u);
    EXPECT_EQ(m_person.m_bank, 2147483647u);
    EXPECT_EQ(m_person.m_cash, 15u);
}

// No dice are queued, as SEC 12 has no row. Rolling multiplies the amount already there: 100 x 3 =
// 300. 2000000000 x 3 would pass the limit, so the result stops at kMaxAmount.
TEST_F(FinancesModel, AStartingSecWithoutMoneyRowsKeepsTypedAmountsTimesTheFactor) {
    m_person.m_startSec = 12;
    m_person.m_moneyFactor = 3.0f;
    CFinancesModel model(m_context);
    EXPECT_EQ(model.Amount(EMoney::Cash), 0);
    model.SetAmount(EMoney::Cash, 100);
    model.OnRoll(EMoney::Cash);
    EXPECT_EQ(model.Amount(EMoney::Cash), 300);
    model.SetAmount(EMoney::Cash, 2'000'000'000);
    model.OnRoll(EMoney::Cash);
    EXPECT_EQ(model.Amount(EMoney::Cash), CFinancesModel::kMaxAmount) << "held, never wrapped";
}

// OnContinue after OnCancel neither stores the typed 5 nor changes how the screen ended.
TEST_F(FinancesModel, CancelChangesNothing) {
    m_person.m_startSec = 0;
    m_person.m_cash = 77;
    CFinancesModel model(m_context);
    model.SetAmount(EMoney::Cash, 5);
    model.OnCancel();
    model.OnContinue();
    EXPECT_EQ(model.End(), CScreenModel::EEnd::Cancel);
    EXPECT_EQ(m_person.m_cash, 77u);
}

class NameModel : public CGenerationTest {};

// The -1 values written after construction don't show. The first 27 numbers are m_value, and the
// last five are m_mentalEL, m_wl, m_cl, m_rl and m_spiritualEL in that order.
TEST_F(NameModel, ShowsTheValuesAndLevelsAsTheyAreWhenItOpens) {
    for (std::size_t i = 0; i < m_person.m_value.size(); ++i)
        m_person.m_value[i] = static_cast<std::int16_t>(100 + i);
    m_person.m_mentalEL = 1;
    m_person.m_wl = 2;
    m_person.m_cl = 3;
    m_person.m_rl = 4;
    m_person.m_spiritualEL = 5;
    CNameModel model(m_context);
    m_person.m_value[0] = -1;
    m_person.m_rl = -1;
    const auto& shown = model.Shown();
    for (std::size_t i = 0; i < 27; ++i)
        EXPECT_EQ(shown[i], 100 + static_cast<int>(i)) << i;
    EXPECT_EQ(std::vector<int>(shown.begin() + 27, shown.end()), (std::vector<int>{1, 2, 3, 4, 5}));
}

// The name the character already has doesn't count; one must be set in the model. Only an empty
// name is refused, so a single blank passes and is stored as it is.
TEST_F(NameModel, AskedForANameUntilOneIsGiven) {
    m_person.m_name = "old";
    CNameModel model(m_context);
    model.OnContinue();
    EXPECT_FALSE(model.Ended());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Please give your character a name."});
    EXPECT_EQ(m_prompter.m_messages[0].caption, "");
    model.SetName(" ");
    model.OnContinue();
    EXPECT_TRUE(model.EndedOk());
    EXPECT_EQ(m_person.m_name, " ");
}

TEST_F(NameModel, CancelKeepsTheName) {
    m_person.m_name = "old";
    CNameModel model(m_context);
    model.SetName("Nyx");
    model.OnCancel();
    model.OnContinue();
    EXPECT_EQ(m_person.m_name, "old");
}

} // namespace
