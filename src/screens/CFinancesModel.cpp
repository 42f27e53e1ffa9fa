#include "screens/CFinancesModel.h"

#include "rules/CPerson.h"
#include "screens/CPrompter.h"
#include "screens/FieldChecks.h"

#include <string>

namespace vantarrows {

CFinancesModel::CFinancesModel(CGenerationContext& context) : m_context(context) {
    OnAll();
}

void CFinancesModel::OnRoll(EMoney which) {
    m_amounts[Slot(which)] = RollMoney(m_context.person, which, m_amounts[Slot(which)]);
}

void CFinancesModel::OnAll() {
    for (const EMoney which : {EMoney::Bank, EMoney::Cash, EMoney::Dmi, EMoney::NetWorth})
        OnRoll(which);
}

void CFinancesModel::SetAmount(EMoney which, std::int32_t amount) {
    m_amounts[Slot(which)] = amount;
}

void CFinancesModel::OnContinue() {
    if (Ended())
        return;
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
