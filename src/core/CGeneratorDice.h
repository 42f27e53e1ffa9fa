#pragma once
// Die over a generator of 0 to 32767, seeded once. The generator is the
// standard 32-bit Mersenne Twister (its seeding, twist and tempering as the
// standard fixes them), so a seed gives the same rolls on every machine.

#include "core/CDice.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantarrows {

class CGeneratorDice final : public CDice {
public:
    explicit CGeneratorDice(std::uint32_t seed);

    // The seed taken from the clock, in seconds, as a run without a given seed uses.
    static std::uint32_t ClockSeed();

    // 1 + trunc(r * n / 32768) for a draw r of 0 to 32767.
    static int FromDraw(int r, int n);

    int Die(int n) override;
    // One draw of 0 to 32767.
    int Draw();

    std::uint32_t Seed() const { return m_seed; }
    // How many draws were made since seeding; a generation record keeps it so
    // that a later run can start its dice at the same place.
    std::uint64_t Draws() const { return m_draws; }
    // Makes n draws and forgets them.
    void Skip(std::uint64_t n);

private:
    static constexpr std::size_t kStateWords = 624;

    // Turns the state over (the twist) and tempers the new words into draws.
    void Refill();

    std::uint32_t m_seed;
    // The generator's state, and the draws the last twist made from it,
    // handed out in turn: a roll is then one read.
    std::array<std::uint32_t, kStateWords> m_state;
    std::array<std::uint16_t, kStateWords> m_drawn;
    std::size_t m_next = kStateWords;
    std::uint64_t m_draws = 0;
};

} // namespace vantarrows
