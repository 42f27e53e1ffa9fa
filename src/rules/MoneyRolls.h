#pragma once
// The money a character starts with: four amounts rolled by the vocation's
// starting SEC and scaled by the age money factor. Amounts are 32-bit and
// never wrap.

#include <cstdint>

namespace vantarrows {

class CPerson;

enum class EMoney { Bank, Cash, Dmi, NetWorth };

// Rolls one amount with the person's dice, m_startSec and m_moneyFactor. A
// starting SEC without a row keeps current and only applies the factor.
std::int32_t RollMoney(CPerson& person, EMoney which, std::int32_t current);

// trunc(amount x factor), held within the signed 32-bit range.
std::int32_t ApplyMoneyFactor(std::int64_t amount, float factor);

} // namespace vantarrows
