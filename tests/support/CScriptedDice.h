#pragma once
// Dice for tests: each roll must be of the size the script expects next, and
// returns the result the script gives. A roll of another size, or one past
// the end of the script, is a fault: FailedRolls() lists it, and the test
// framework's own check fails with it where the program's main installed one
// (the GoogleTest programs do; Qt Test programs check FailedRolls()).

#include "core/CDice.h"

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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
    // What went wrong so far, one line per faulty roll; empty when nothing did.
    const std::vector<std::string>& FailedRolls() const { return m_failures; }
    // With no script left, rolls give this (0: the roll is a fault instead).
    int m_fallback = 0;

    // Where every faulty roll is also told, for all dice of the program.
    static void SetFaultSink(std::function<void(const std::string&)> sink);

private:
    void Fault(std::string text);

    std::deque<std::pair<int, int>> m_rolls;
    std::vector<std::string> m_failures;
};

// Scripts the 36 die(6) rolls that give these 18 attributes (10 to 20 each) in roll order.
void ExpectAttributes(CScriptedDice& dice, const std::array<int, 18>& values);

// Attributes rolled in an order that the fixed table places as MMCap 20,
// PMCap 19, SMCap 18, SPCap 18, PNCap 17, MRCap 17, MMPow 16 ... MRSpd 10.
inline constexpr std::array<int, 18> kRolled = {10, 20, 11, 19, 12, 18, 13, 17, 14,
                                                16, 15, 15, 14, 16, 13, 17, 12, 18};

} // namespace vantarrows::test
