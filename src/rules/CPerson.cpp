/*
 * Rolls a character's numbers and holds its texts, K/S lists and spell book. RollAttributes fills
 * m_value in threes, one three per pair; ComputeDerived sums these into pairs and traits and takes
 * the limits from them, so it has to run afterwards. Reset sets spell book records aside in
 * m_keptBook, where AddSpellBookRecord picks them up again.
 */
#include "rules/CPerson.h"

#include <algorithm>
#include <functional>

namespace vantarrows {

CPerson::CPerson(CDice& dice) : m_dice(&dice) {}

// Returns the dice used before, so a caller can put them back. Only the address is stored: the
// dice must outlive their use here.
CDice& CPerson::UseDice(CDice& dice) {
    CDice& before = *m_dice;
    m_dice = &dice;
    return before;
}

// The table holds the highest roll for each SEC: a 50 is over 45 but not over 70, so m_sec becomes
// 6. The raw roll is returned, not the SEC.
int CPerson::RollSec() {
    const int r = Die(100);
    static constexpr std::array<int, 9> upper = {5, 10, 20, 30, 45, 70, 85, 95, 100};
    std::int16_t sec = 1;
    while (sec < 9 && r > upper[static_cast<size_t>(sec - 1)])
        ++sec;
    m_sec = sec;
    return r;
}

void CPerson::RollAttributes() {
    std::array<std::int16_t, kAttributeCount> rolled{};
    for (auto& v : rolled) {
        const int first = Die(6);
        const int second = Die(6);
        v = static_cast<std::int16_t>(first + second + 8);
    }
    std::sort(rolled.begin(), rolled.end(), std::greater<>());
    // Caps take the six highest, then Pows, then Spds; within each kind the
    // pairs get their values in the order MM, PM, SM, SP, PN, MR.
    static constexpr std::array<int, 6> pairOrder = {0, 2, 4, 5, 3, 1};
    // For kind 1 and k 2, the pair is pairOrder[2] = 4, so m_value[13] gets rolled[8], the ninth
    // highest.
    for (size_t kind = 0; kind < 3; ++kind)
        for (size_t k = 0; k < 6; ++k)
            m_value[static_cast<size_t>(pairOrder[k]) * 3 + kind] = rolled[kind * 6 + k];
}

void CPerson::ComputeDerived() {
    for (size_t pair = 0; pair < 6; ++pair)
        m_value[kFirstPair + pair] = static_cast<std::int16_t>(
            m_value[pair * 3] + m_value[pair * 3 + 1] + m_value[pair * 3 + 2]);
    for (size_t trait = 0; trait < 3; ++trait)
        m_value[kFirstTrait + trait] = static_cast<std::int16_t>(
            m_value[kFirstPair + trait * 2] + m_value[kFirstPair + trait * 2 + 1]);
    const int mental = m_value[kMental];
    const int physical = m_value[kPhysical];
    const int spiritual = m_value[kSpiritual];
    // Multiplying before dividing loses a fraction only once: a physical of 90 gives 90 * 75 / 100
    // = 67 for m_wl.
    m_mentalEL = static_cast<std::int16_t>(mental * 8 / 10);
    m_wl = static_cast<std::int16_t>(physical * 75 / 100);
    m_cl = static_cast<std::int16_t>(physical * 9 / 10);
    m_rl = static_cast<std::int16_t>(physical / 10);
    m_spiritualEL = static_cast<std::int16_t>(spiritual * 8 / 10);
}

std::int16_t CPerson::Value(std::string_view name) const {
    const int i = ValueIndex(name);
    return i < 0 ? std::int16_t{0} : m_value[static_cast<size_t>(i)];
}

// A negative adjustment is the Steep itself with its sign dropped, so -12 gives 12. A positive one
// is added to the base, and only zero rolls dice: values 14 and 17 average to 15, and rolls of 4
// and 9 make 28.
std::int16_t CPerson::ComputeSteep(std::string_view first, std::string_view second,
                                   std::int16_t adjustment) {
    if (adjustment < 0)
        return static_cast<std::int16_t>(-adjustment);
    // A second name that is no value leaves the first alone.
    const int other = ValueIndex(second);
    int base = Value(first);
    if (other != -1)
        base = (base + m_value[static_cast<size_t>(other)]) / 2;
    if (adjustment > 0)
        return static_cast<std::int16_t>(base + adjustment);
    const int a = Die(10);
    const int b = Die(10);
    return static_cast<std::int16_t>(base + a + b);
}

// Attributes, SEC and the derived numbers are left as they were.
void CPerson::Reset() {
    for (auto& record : m_spellBook) {
        record->Recycle();
        m_keptBook.push_back(std::move(record));
    }
    m_spellBook.clear();
    for (std::string* text : {&m_name, &m_race, &m_birthDate, &m_birthPlace, &m_complexion,
                              &m_citizenship, &m_height, &m_weight, &m_build, &m_eyes, &m_hair,
                              &m_quirk, &m_quote, &m_connections})
        text->clear();
    for (auto& list : m_ks) {
        list.Clear();
        list.m_special.Clear();
    }
}

CKSList& CPerson::AddSpellBookRecord() {
    if (m_keptBook.empty()) {
        m_spellBook.push_back(std::make_unique<CKSList>());
    } else {
        m_spellBook.push_back(std::move(m_keptBook.back()));
        m_keptBook.pop_back();
    }
    return *m_spellBook.back();
}

} // namespace vantarrows
