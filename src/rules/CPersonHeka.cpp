// The heka sources and the known beings of the character.

#include "rules/CPerson.h"

namespace vantarrows {

namespace {

bool Contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// One being class: the die(100) range that gives it and the highest truename roll that knows its
// truename.
struct BeingClass {
    int highestRoll;
    int truenameAtMost;
};

constexpr std::array<BeingClass, 5> kBeingClasses = {
    {{50, 10}, {75, 7}, {90, 5}, {99, 2}, {100, 1}}};

} // namespace

void CPerson::ComputeHekaAndBeings() {
    constexpr size_t mental = 0;
    constexpr size_t physical = 1;
    constexpr size_t spiritual = 2;

    m_dweomerSteep = 0;
    m_magicSteep = 0;
    m_priestSteep = 0;
    m_spiritMagicSteep = 0;
    m_occultSteep = 0;
    m_demonoSteep = 0;
    for (const auto& entry : m_ks[mental]) {
        const std::int16_t s = entry->m_steep;
        if (Contains(entry->m_name, "Dweome")) {
            if (s > m_dweomerSteep)
                m_dweomerSteep = s;
        } else if (Contains(entry->m_name, "Magic")) {
            m_magicSteep = s;
        } else if (Contains(entry->m_name, "Demono")) {
            m_demonoSteep = s;
        }
    }
    for (const auto& entry : m_ks[spiritual]) {
        const std::int16_t s = entry->m_steep;
        if (Contains(entry->m_name, "Priest"))
            m_priestSteep = s;
        else if (Contains(entry->m_name, "Magic"))
            m_spiritMagicSteep = s;
        else if (Contains(entry->m_name, "Occult"))
            m_occultSteep = s;
    }

    m_traitHeka = {};
    if (m_practice == 1 || m_practice == 3)
        m_traitHeka[mental] = 1;
    if (m_practice == 2 || m_practice == 3)
        m_traitHeka[spiritual] = 1;

    // The vocation's own trait nearly always generates heka; one time in ten a
    // trait that does also lends it to a second one, rarely to both others.
    const int mentalTotal = m_value[kMental];
    const int physicalTotal = m_value[kPhysical];
    const int spiritualTotal = m_value[kSpiritual];
    const char letter = m_vocTrait.empty() ? '\0' : m_vocTrait.front();
    switch (letter) {
    case 'M':
        if (Die(10) <= 9)
            m_traitHeka[mental] = 1;
        if (m_traitHeka[mental] != 0 && Die(10) == 1) {
            if (m_traitHeka[spiritual] != 0) {
                m_traitHeka[physical] = 1;
            } else if (Die(10) == 1) {
                m_traitHeka[spiritual] = 1;
                m_traitHeka[physical] = 1;
            } else if (physicalTotal >= spiritualTotal) {
                m_traitHeka[physical] = 1;
            } else {
                m_traitHeka[spiritual] = 1;
            }
        }
        break;
    case 'P':
        if (Die(10) <= 9)
            m_traitHeka[physical] = 1;
        if (m_traitHeka[physical] != 0 && Die(10) == 1) {
            if (Die(10) == 1) {
                m_traitHeka[spiritual] = 1;
                m_traitHeka[mental] = 1;
            } else if (mentalTotal >= spiritualTotal) {
                m_traitHeka[mental] = 1;
            } else {
                m_traitHeka[spiritual] = 1;
            }
        }
        break;
    case 'S':
        if (Die(10) <= 9)
            m_traitHeka[spiritual] = 1;
        if (m_traitHeka[spiritual] != 0 && Die(10) == 1) {
            if (m_traitHeka[mental] != 0) {
                m_traitHeka[physical] = 1;
            } else if (Die(10) == 1) {
                m_traitHeka[physical] = 1;
                m_traitHeka[mental] = 1;
            } else if (mentalTotal >= physicalTotal) {
                m_traitHeka[mental] = 1;
            } else {
                m_traitHeka[physical] = 1;
            }
        }
        break;
    default:
        break;
    }

    // Each point of Steep below the current one is a chance, i in a hundred,
    // of having met one being; rarer classes give up their truename less often.
    const auto rollBeings = [this](std::int16_t steep, std::array<std::int16_t, 5>& known,
                                   std::array<std::int16_t, 5>& truenames) {
        known = {};
        truenames = {};
        for (int i = 1; i < steep; ++i) {
            if (Die(100) > i)
                continue;
            const int r = Die(100);
            const int t = Die(100);
            size_t c = 0;
            while (c + 1 < kBeingClasses.size() && r > kBeingClasses[c].highestRoll)
                ++c;
            ++known[c];
            if (t <= kBeingClasses[c].truenameAtMost)
                ++truenames[c];
        }
    };
    rollBeings(m_occultSteep, m_netherKnown, m_netherTruenames);
    rollBeings(m_demonoSteep, m_preterKnown, m_preterTruenames);
}

} // namespace vantarrows
