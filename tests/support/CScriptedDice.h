#pragma once
// Dice for tests: each roll must be of the size the script expects next, and
// returns the result the script gives. A roll of another size, or one past
// the end of the script, fails the test.

#include "core/CDice.h"

#include <deque>
#include <initializer_list>
#include <utility>

namespace vantarrows::test {

class CScriptedDice : public vantarrows::CDice {
public:
    CScriptedDice() = default;
    // Pairs of (size, result).
    CScriptedDice(std::initializer_list<std::pair<int, int>> rolls) : m_rolls(rolls) {}

    void Expect(int n, int result) { m_rolls.emplace_back(n, result); }
    // Expects count rolls of size n, each giving result.
    void ExpectMany(int count, int n, int result) {
        for (int i = 0; i < count; ++i)
            Expect(n, result);
    }
    int Die(int n) override;

    bool Done() const { return m_rolls.empty(); }
    std::size_t Left() const { return m_rolls.size(); }

private:
    std::deque<std::pair<int, int>> m_rolls;
};

} // namespace vantarrows::test
