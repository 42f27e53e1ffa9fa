#include "CScriptedDice.h"

#include <algorithm>

namespace vantarrows::test {

namespace {
std::function<void(const std::string&)>& Sink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
} // namespace

void CScriptedDice::SetFaultSink(std::function<void(const std::string&)> sink) {
    Sink() = std::move(sink);
}

void CScriptedDice::Fault(std::string text) {
    if (Sink())
        Sink()(text);
    m_failures.push_back(std::move(text));
}

int CScriptedDice::Die(int n) {
    if (m_rolls.empty()) {
        if (m_fallback > 0)
            return m_fallback <= n ? m_fallback : n;
        Fault("unexpected roll of die(" + std::to_string(n) + ") after the end of the script");
        return 1;
    }
    const auto [size, result] = m_rolls.front();
    m_rolls.pop_front();
    if (size != n)
        Fault("a roll of die(" + std::to_string(n) + ") came where the script expects die(" +
              std::to_string(size) + ")");
    return result;
}

void ExpectAttributes(CScriptedDice& dice, const std::array<int, 18>& values) {
    for (int v : values) {
        const int first = std::min(6, v - 9);
        dice.Expect(6, first);
        dice.Expect(6, v - 8 - first);
    }
}

} // namespace vantarrows::test
