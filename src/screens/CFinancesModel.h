#pragma once
// The finances screen: the character's four amounts of money, rolled by the
// vocation's starting SEC and the age money factor, re-rolled one by one or
// all together, or typed. Continue copies them into the character.

#include "rules/MoneyRolls.h"
#include "screens/CGenerationContext.h"
#include "screens/CGenerationJournal.h"
#include "screens/CScreenModel.h"
#include "screens/DiscardCharacter.h"

#include <array>
#include <cstdint>
#include <limits>

namespace vantarrows {

class CFinancesModel final : public CScreenModel {
public:
    // The character keeps unsigned amounts; a typed amount must fit both.
    static constexpr std::int32_t kMinAmount = 0;
    static constexpr std::int32_t kMaxAmount = std::numeric_limits<std::int32_t>::max();

    // Rolls all four amounts.
    explicit CFinancesModel(CGenerationContext& context);

    const char* DialogName() const override { return "CFinancesDlg"; }

    void OnRoll(EMoney which);
    // Bank account, cash on hand, DMI, net worth, in that order.
    void OnAll();
    // A typed amount, read from its edit.
    void SetAmount(EMoney which, std::int32_t amount);
    // An amount outside kMinAmount to kMaxAmount keeps the screen open.
    void OnContinue();
    void OnCancel() {
        Record("Cancel");
        if (AskDiscardCharacter(m_context.prompter))
            EndCancel();
    }

    CPrompter& Prompter() const { return m_context.prompter; }
    std::int32_t Amount(EMoney which) const { return m_amounts[Slot(which)]; }

    // The four amounts as typed or rolled, for the generation record.
    CJournalFields JournalFields() const;
    void SetJournalFields(const CJournalFields& fields);

private:
    void Record(const char* event, std::initializer_list<std::int64_t> args = {});
    void Roll(EMoney which);
    void RollAll();
    static std::size_t Slot(EMoney which) { return static_cast<std::size_t>(which); }

    CGenerationContext& m_context;
    std::array<std::int32_t, 4> m_amounts{};
};

} // namespace vantarrows
