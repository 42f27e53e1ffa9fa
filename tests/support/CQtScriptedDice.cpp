#include "CQtScriptedDice.h"

namespace vantarrows::test {

int CQtScriptedDice::Die(int n) {
    if (m_rolls.empty()) {
        if (m_fallback > 0)
            return m_fallback <= n ? m_fallback : n;
        m_failures.push_back("unexpected roll of die(" + std::to_string(n) + ") after the script");
        return 1;
    }
    const auto [size, result] = m_rolls.front();
    m_rolls.pop_front();
    if (size != n)
        m_failures.push_back("die(" + std::to_string(n) + ") came where die(" +
                             std::to_string(size) + ") was expected");
    return result;
}

} // namespace vantarrows::test
