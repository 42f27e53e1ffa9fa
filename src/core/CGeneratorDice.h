#pragma once
// Die over a generator of 0 to 32767, seeded once. The generator is the
// standard Mersenne Twister, so a seed gives the same rolls on every machine.

#include "core/CDice.h"

#include <cstdint>
#include <random>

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
    std::uint32_t m_seed;
    std::mt19937 m_engine;
    std::uint64_t m_draws = 0;
};

} // namespace vantarrows
