#pragma once
// Dice that remember: the first pass rolls the dice behind them and records
// each roll; every later pass, after Rewind, gives the same results again for
// rolls of the same sizes. A character summary writes every sheet of a
// character through one of these, so that a rule that rolls while a sheet is
// written (a heka-generating area of Steep 0) gives the same figures on
// every sheet of that summary.

#include "core/CDice.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vantarrows {

class CReplayDice final : public CDice {
public:
    explicit CReplayDice(CDice& dice) : m_dice(dice) {}

    int Die(int n) override;
    // Starts a new pass from the first roll recorded.
    void Rewind() { m_next = 0; }
    // Each roll recorded: its size and its result, in order.
    using Rolls = std::vector<std::pair<int, int>>;
    const Rolls& Recorded() const { return m_rolls; }
    // Takes rolls recorded earlier (by a pass of another run) as its own.
    void Load(Rolls rolls) {
        m_rolls = std::move(rolls);
        m_next = 0;
    }

    // Forgets every roll, so that the next pass rolls anew.
    void Clear() {
        m_rolls.clear();
        m_next = 0;
    }

private:
    CDice& m_dice;
    Rolls m_rolls;
    std::size_t m_next = 0;
};

} // namespace vantarrows
