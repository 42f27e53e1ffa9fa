// The age rule: a young character trades mind and spirit for a quick body,
// an old one gains spirit, K/S points and money while the body slows down.

#include "rules/CPerson.h"

namespace vantarrows {

namespace {

// The values index m_value directly, and the order carries meaning: each trait takes six slots in
// a row, which AddSix relies on, so reordering the names would move changes to other attributes.
enum Attribute : std::size_t {
    MMCap,
    MMPow,
    MMSpd,
    MRCap,
    MRPow,
    MRSpd,
    PMCap,
    PMPow,
    PMSpd,
    PNCap,
    PNPow,
    PNSpd,
    SMCap,
    SMPow,
    SMSpd,
    SPCap,
    SPPow,
    SPSpd,
};

constexpr std::size_t kMentalFirst = MMCap;
constexpr std::size_t kPhysicalFirst = PMCap;
constexpr std::size_t kSpiritualFirst = SMCap;

// Holds a reference, so each change lands at once in the character's m_value and later steps of
// ApplyAge see it.
class CAgeChanges {
public:
    explicit CAgeChanges(std::array<std::int16_t, kValueCount>& value) : m_value(value) {}

    void Add(Attribute a, int delta) { m_value[a] = static_cast<std::int16_t>(m_value[a] + delta); }
    void AddSix(std::size_t first, int delta) {
        for (std::size_t k = first; k < first + 6; ++k)
            m_value[k] = static_cast<std::int16_t>(m_value[k] + delta);
    }
    // A Spd (or Pow) may not stay above the Cap of its pair.
    void CapAt(Attribute lower, Attribute cap) {
        // Must run after both the Cap and the lower value have changed: Cap 12 and Spd 11 in the
        // first bracket become 13 and 15, and the Spd is then cut to 13.
        if (m_value[cap] < m_value[lower])
            m_value[lower] = m_value[cap];
    }
    // The Pow follows a falling Cap down by one when the Cap drops below it.
    void LowerCap(Attribute cap, Attribute pow) {
        // Cap 12 with Pow 12 gives 11 and 11, while Cap 12 with Pow 10 gives 11 and 10.
        Add(cap, -1);
        if (m_value[cap] < m_value[pow])
            Add(pow, -1);
    }

private:
    std::array<std::int16_t, kValueCount>& m_value;
};

} // namespace

// Brackets 1 to 4 exclude one another and set the three results outright; from bracket 5 on, the
// effects of each bracket reached add up. Attributes are changed in place, so a second call works
// on values already aged. The SEC must be rolled beforehand, since it decides the money factor of
// older characters.
void CPerson::ApplyAge(std::int16_t age, const std::array<std::int16_t, 26>& ages) {
    // Brackets count from 1, so bracket 13 reads ages[24] and ages[25].
    const auto from = [&ages](std::size_t n) { return ages[2 * n - 2]; };
    const auto to = [&ages](std::size_t n) { return ages[2 * n - 1]; };
    CAgeChanges change(m_value);

    if (from(1) <= age && age <= to(1)) {
        m_agePercent = -100;
        m_moneyFactor = 0.125f;
        m_ageCategory = 3;
        change.AddSix(kMentalFirst, -2);
        change.AddSix(kSpiritualFirst, -4);
        change.Add(PMCap, 1);
        change.Add(PNCap, 1);
        change.Add(PMPow, -4);
        change.Add(PNPow, -4);
        change.Add(PMSpd, 4);
        change.CapAt(PMSpd, PMCap);
        change.Add(PNSpd, 4);
    } else if (age <= to(2)) {
        m_agePercent = -50;
        m_moneyFactor = 0.25f;
        m_ageCategory = 2;
        change.AddSix(kSpiritualFirst, -2);
        change.Add(PMCap, 3);
        change.Add(PNCap, 3);
        change.Add(PMSpd, 2);
        change.CapAt(PMSpd, PMCap);
        change.Add(PNSpd, 2);
    } else if (age <= to(3)) {
        m_agePercent = -10;
        m_moneyFactor = 0.5f;
        m_ageCategory = 1;
        change.Add(PMCap, 2);
        change.Add(PNCap, 2);
        change.Add(PMSpd, 1);
        change.CapAt(PMSpd, PMCap);
        change.Add(PNSpd, 1);
    } else if (age <= to(4)) {
        m_agePercent = 0;
        m_moneyFactor = 1.0f;
        m_ageCategory = 0;
        change.Add(PMCap, 1);
        change.Add(PNCap, 1);
    } else {
        // The older steps count down from here, so a category left by an earlier call must not
        // remain.
        m_ageCategory = 0;
        // Past the last bracket nothing more happens to the character.
        if (age <= to(13)) {
            const bool wealthy = m_sec > 6;
            // Adds to what the earlier brackets gave, so the blocks below must run in rising
            // order. An age in bracket 8 passes 10, 30 and 60 on its way to 100 percent and ends
            // at category -3.
            const auto older = [this](int percent) {
                m_agePercent = static_cast<std::int16_t>(m_agePercent + percent);
                --m_ageCategory;
            };
            // Assigned, not added: this is the base for the sums that follow.
            if (age >= from(5)) {
                m_agePercent = 10;
                m_moneyFactor = 2.0f;
            }
            if (age >= from(6)) {
                older(20);
                // The factor is replaced rather than multiplied; the last assignment, in bracket
                // 8, then holds through bracket 13.
                m_moneyFactor = wealthy ? 4.0f : 3.0f;
                change.Add(PMSpd, -1);
                change.Add(PNSpd, -1);
            }
            if (age >= from(7)) {
                older(30);
                m_moneyFactor = wealthy ? 4.0f : 3.0f;
                change.Add(PMSpd, -1);
                change.Add(PNSpd, -1);
                change.LowerCap(PMCap, PMPow);
                change.LowerCap(PNCap, PNPow);
            }
            if (age >= from(8)) {
                older(40);
                m_moneyFactor = wealthy ? 8.0f : 4.0f;
                // Lowering all six alike leaves each Pow and Spd where it stood against its Cap,
                // so no capping is needed here.
                change.AddSix(kPhysicalFirst, -1);
                change.Add(SMCap, 1);
                change.Add(SPCap, 1);
            }
            if (age >= from(9)) {
                older(50);
                change.AddSix(kPhysicalFirst, -1);
                for (Attribute a : {SMCap, SMPow, SPCap, SPPow})
                    change.Add(a, 1);
            }
            if (age >= from(10)) {
                older(60);
                change.AddSix(kPhysicalFirst, -1);
                for (Attribute a : {SMCap, SMPow, SPCap, SPPow})
                    change.Add(a, 1);
                change.Add(MMSpd, -1);
                change.Add(MRSpd, -1);
            }
            if (age >= from(11)) {
                older(70);
                change.AddSix(kPhysicalFirst, -1);
                change.AddSix(kSpiritualFirst, 1);
                for (Attribute a : {MMSpd, MRSpd, MMPow, MRPow})
                    change.Add(a, -1);
            }
            if (age >= from(12)) {
                older(80);
                change.AddSix(kMentalFirst, -1);
                change.AddSix(kPhysicalFirst, -1);
                change.AddSix(kSpiritualFirst, 1);
            }
            if (age >= from(13)) {
                older(90);
                change.AddSix(kMentalFirst, -1);
                change.AddSix(kPhysicalFirst, -1);
                // The Cap gains more than its Pow and Spd, so neither can overtake it. Summed over
                // brackets 8 to 13, SMCap has risen by 7, SMPow by 5 and SMSpd by 3.
                change.Add(SMCap, 2);
                change.Add(SPCap, 2);
                for (Attribute a : {SMPow, SPPow, SMSpd, SPSpd})
                    change.Add(a, 1);
            }
        }
    }
    // Always, so that the derived values agree with the attributes even for
    // an age past the last bracket.
    ComputeDerived();
}

} // namespace vantarrows
