#pragma once
// The attribute block of the character as the screens copy it whole: the 27
// values in value-index order, then the five levels (Mental EL, WL, CL, RL,
// Spiritual EL).

#include <array>
#include <cstdint>

namespace vantarrows {

class CPerson;

constexpr int kBlockSize = 32;
constexpr int kMentalELSlot = 27;
constexpr int kWLSlot = 28;
constexpr int kCLSlot = 29;
constexpr int kRLSlot = 30;
constexpr int kSpiritualELSlot = 31;

using CAttributeBlock = std::array<std::int16_t, kBlockSize>;

CAttributeBlock BlockOf(const CPerson& person);
void SetBlock(CPerson& person, const CAttributeBlock& block);

} // namespace vantarrows
