/*
 * Copies the character's values and levels to and from one flat array, so that a screen can keep a
 * snapshot and put it back.
 */
#include "screens/AttributeBlock.h"

#include "rules/CPerson.h"

#include <algorithm>

namespace vantarrows {

CAttributeBlock BlockOf(const CPerson& person) {
    CAttributeBlock block{};
    std::copy(person.m_value.begin(), person.m_value.end(), block.begin());
    block[kMentalELSlot] = person.m_mentalEL;
    block[kWLSlot] = person.m_wl;
    block[kCLSlot] = person.m_cl;
    block[kRLSlot] = person.m_rl;
    block[kSpiritualELSlot] = person.m_spiritualEL;
    return block;
}

void SetBlock(CPerson& person, const CAttributeBlock& block) {
    // Stops at kValueCount because the slots after it hold the levels, which have their own
    // fields; nothing is recomputed here.
    std::copy(block.begin(), block.begin() + kValueCount, person.m_value.begin());
    person.m_mentalEL = block[kMentalELSlot];
    person.m_wl = block[kWLSlot];
    person.m_cl = block[kCLSlot];
    person.m_rl = block[kRLSlot];
    person.m_spiritualEL = block[kSpiritualELSlot];
}

} // namespace vantarrows
