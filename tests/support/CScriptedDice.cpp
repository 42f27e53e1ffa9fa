#include "CScriptedDice.h"

#include <gtest/gtest.h>

namespace vantarrows::test {

int CScriptedDice::Die(int n) {
    if (m_rolls.empty()) {
        ADD_FAILURE() << "unexpected roll of die(" << n << ") after the end of the script";
        return 1;
    }
    const auto [size, result] = m_rolls.front();
    m_rolls.pop_front();
    EXPECT_EQ(size, n) << "a roll of die(" << n << ") came where the script expects die(" << size << ")";
    return result;
}

} // namespace vantarrows::test
