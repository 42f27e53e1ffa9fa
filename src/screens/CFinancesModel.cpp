/*
 * Holds four amounts in an array indexed by EMoney and writes them to the character only on
 * Continue. Roll, All and Continue are recorded before they act, so the journal gets the amounts
 * as they stood when the event came; the private rolls record nothing.
 */
#include "screens/CFinancesModel.h"

#include "rules/CPerson.h"
#include "screens/CPrompter.h"
#include "screens/FieldChecks.h"

#include <string>

namespace vantarrows {

CFinancesModel::CFinancesModel(CGenerationContext& context) : m_context(context) {
    RollAll();
}

CJournalFields CFinancesModel::JournalFields() const {
    return {{m_amounts.begin(), m_amounts.end()}, {}};
}

void CFinancesModel::SetJournalFields(const CJournalFields& fields) {
    if (fields.numbers.size() != m_amounts.size())
        return;
    for (std::size_t i = 0; i < m_amounts.size(); ++i)
        m_amounts[i] = static_cast<std::int32_t>(fields.numbers[i]);
}

void CFinancesModel::Record(const char* event, std::initializer_list<std::int64_t> args) {
    if (Journaling(m_context))
        RecordEvent(*this, m_context, event, args, JournalFields());
}

void CFinancesModel::OnRoll(EMoney which) {
    Record("Roll", {static_cast<std::int64_t>(which)});
    Roll(which);
}

void CFinancesModel::Roll(EMoney which) {
    m_amounts[Slot(which)] = RollMoney(m_context.person, which, m_amounts[Slot(which)]);
}

void CFinancesModel::OnAll() {
    Record("All");
    RollAll();
}

void CFinancesModel::RollAll() {
    // The order is part of the result: the rolls share one die, so another order gives other
    // amounts for the same seed.
    for (const EMoney which : {EMoney::Bank, EMoney::Cash, EMoney::Dmi, EMoney::NetWorth})
        Roll(which);
}

// Records no event: the typed amount reaches the journal among the fields of the next one.
void CFinancesModel::SetAmount(EMoney which, std::int32_t amount) {
    m_amounts[Slot(which)] = amount;
}

void CFinancesModel::OnContinue() {
    Record("Continue");
    if (Ended())
        return;
    // All four are checked before the first is stored, so a refusal leaves the character as it
    // was. A -1 let through would become 4294967295 in the casts below.
    for (const std::int32_t amount : m_amounts) {
        if (amount < kMinAmount) {
            m_context.prompter.Show(RangeMessage(kMinAmount, kMaxAmount));
            return;
        }
    }
    CPerson& person = m_context.person;
    person.m_netWorth = static_cast<std::uint32_t>(Amount(EMoney::NetWorth));
    person.m_bank = static_cast<std::uint32_t>(Amount(EMoney::Bank));
    person.m_dmi = static_cast<std::uint32_t>(Amount(EMoney::Dmi));
    person.m_cash = static_cast<std::uint32_t>(Amount(EMoney::Cash));
    EndOk();
}

} // namespace vantarrows
