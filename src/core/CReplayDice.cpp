#include "core/CReplayDice.h"

namespace vantarrows {

int CReplayDice::Die(int n) {
    if (m_next < m_rolls.size() && m_rolls[m_next].first == n)
        return m_rolls[m_next++].second;
    // A roll the recorded passes never made (or of another size): roll it and
    // record it in place of what followed.
    m_rolls.resize(m_next);
    const int result = m_dice.Die(n);
    m_rolls.emplace_back(n, result);
    ++m_next;
    return result;
}

} // namespace vantarrows
