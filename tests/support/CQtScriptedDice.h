#pragma once
// The scripted dice of CScriptedDice.h for Qt Test programs: a roll of another
// size records a failure that FailedRolls() reports.

#include "core/CDice.h"

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace vantarrows::test {

class CQtScriptedDice : public vantarrows::CDice {
public:
    CQtScriptedDice() = default;
    CQtScriptedDice(std::initializer_list<std::pair<int, int>> rolls) : m_rolls(rolls) {}

    void Expect(int n, int result) { m_rolls.emplace_back(n, result); }
    void ExpectMany(int count, int n, int result) {
        for (int i = 0; i < count; ++i)
            Expect(n, result);
    }
    int Die(int n) override;

    bool Done() const { return m_rolls.empty(); }
    // What went wrong so far, one line per faulty roll; empty when nothing did.
    const std::vector<std::string>& FailedRolls() const { return m_failures; }
    // With no script left, rolls give this (0: a failure is recorded instead).
    int m_fallback = 0;

private:
    std::deque<std::pair<int, int>> m_rolls;
    std::vector<std::string> m_failures;
};

} // namespace vantarrows::test
