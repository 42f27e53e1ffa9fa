/*
 * Expands a seed into a block of state words, turns the whole block over at once and hands out its
 * draws in turn. The constructor makes no draws: m_next starts at the block's end, so the first
 * Draw or Skip calls Refill. Both advance m_next and m_draws alike, so skipping a recorded count
 * from the same seed continues with the same rolls.
 */
#include "core/CGeneratorDice.h"

#include <algorithm>
#include <chrono>

namespace vantarrows {

CGeneratorDice::CGeneratorDice(std::uint32_t seed) : m_seed(seed), m_state{}, m_drawn{} {
    m_state[0] = seed;
    for (std::size_t i = 1; i < kStateWords; ++i) {
        const std::uint32_t x = m_state[i - 1];
        m_state[i] = 1812433253u * (x ^ (x >> 30)) + static_cast<std::uint32_t>(i);
    }
}

void CGeneratorDice::Refill() {
    constexpr std::size_t n = kStateWords;
    constexpr std::size_t m = 397;
    constexpr std::uint32_t upper = 0x80000000u;
    constexpr std::uint32_t lower = 0x7fffffffu;
    constexpr std::uint32_t a = 0x9908b0dfu;
    auto& x = m_state;
    // Without branches, and in runs of a multiple of four words, so that
    // the compiler turns four words over at a time.
    const auto twist = [&](std::size_t k, std::size_t next, std::size_t far) {
        const std::uint32_t y = (x[k] & upper) | (x[next] & lower);
        // An odd y makes the mask all ones and mixes in a; an even y makes it zero.
        x[k] = x[far] ^ (y >> 1) ^ ((0u - (y & 1u)) & a);
    };
    constexpr std::size_t firstRun = (n - m) / 4 * 4;
    for (std::size_t k = 0; k < firstRun; ++k)
        twist(k, k + 1, k + m);
    for (std::size_t k = firstRun; k < n - m; ++k)
        twist(k, k + 1, k + m);
    static_assert((n - 1 - (n - m)) % 4 == 0 && n % 4 == 0);
    // From word 227 on, the far word wraps to x[0], already turned over in this pass, so k must
    // ascend.
    for (std::size_t k = n - m; k < n - 1; ++k)
        twist(k, k + 1, k + m - n);
    twist(n - 1, 0, m - 1);
    for (std::size_t k = 0; k < n; ++k) {
        std::uint32_t z = x[k];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        // The top 15 bits of the 32-bit word.
        m_drawn[k] = static_cast<std::uint16_t>(z >> 17);
    }
    m_next = 0;
}

std::uint32_t CGeneratorDice::ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

int CGeneratorDice::FromDraw(int r, int n) {
    // For n = 6, r = 5461 gives 1, 5462 gives 2 and 32767 gives 6; long long keeps the product
    // from overflowing.
    return 1 + static_cast<int>(static_cast<long long>(r) * n / 32768);
}

int CGeneratorDice::Draw() {
    ++m_draws;
    if (m_next == kStateWords)
        Refill();
    return m_drawn[m_next++];
}

void CGeneratorDice::Skip(std::uint64_t n) {
    m_draws += n;
    while (n > 0) {
        if (m_next == kStateWords)
            Refill();
        // Stops at the block's end: 1000 from a fresh seed goes as 624, then 376.
        const std::uint64_t step = std::min<std::uint64_t>(n, kStateWords - m_next);
        m_next += static_cast<std::size_t>(step);
        n -= step;
    }
}

int CGeneratorDice::Die(int n) {
    return FromDraw(Draw(), n);
}

} // namespace vantarrows
