#include "core/CGeneratorDice.h"

#include <chrono>

namespace vantarrows {

CGeneratorDice::CGeneratorDice(std::uint32_t seed) : m_seed(seed), m_engine(seed) {}

std::uint32_t CGeneratorDice::ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

int CGeneratorDice::FromDraw(int r, int n) {
    return 1 + static_cast<int>(static_cast<long long>(r) * n / 32768);
}

int CGeneratorDice::Draw() {
    ++m_draws;
    // The top 15 bits of a 32-bit draw.
    return static_cast<int>(m_engine() >> 17);
}

void CGeneratorDice::Skip(std::uint64_t n) {
    m_engine.discard(n);
    m_draws += n;
}

int CGeneratorDice::Die(int n) {
    return FromDraw(Draw(), n);
}

} // namespace vantarrows
