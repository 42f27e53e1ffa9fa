/*
 * Works out one starting amount in two steps: a base is rolled for the amount and the person's
 * starting SEC, then scaled by the person's money factor and held to 32 bits. The base stays in 64
 * bits until the end, so the scaling is the one place where range matters. Both m_startSec and
 * m_moneyFactor must be set on the person before a roll, and the dice are the person's own.
 */
#include "rules/MoneyRolls.h"

#include "rules/CPerson.h"

#include <cmath>
#include <limits>
#include <optional>

namespace vantarrows {

namespace {

std::int64_t Dice(CPerson& person, int count, int sides) {
    std::int64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += person.Die(sides);
    return sum;
}

// The base of one amount before the age factor; none for a SEC without a row.
std::optional<std::int64_t> Base(CPerson& person, EMoney which, int sec) {
    // Tested ahead of the switch, so a SEC of 0 or below also gives 0 here without a roll, while
    // Cash and NetWorth have no row for it.
    if (which == EMoney::Bank || which == EMoney::Dmi) {
        // The four lower classes keep no bank account and draw no income.
        if (sec <= 4)
            return 0;
    }
    switch (which) {
    case EMoney::Bank:
        switch (sec) {
        case 5:
            return Dice(person, 1, 3) * 1000;
        case 6:
            // Three dice of 3 sum to 3 to 9, so this gives 6000 to 18000 in steps of 2000.
            return Dice(person, 3, 3) * 2000;
        case 7:
            return Dice(person, 1, 20) * 1000;
        case 8:
            return Dice(person, 3, 20) * 1000;
        case 9:
            return Dice(person, 5, 10) * 2000;
        default:
            return std::nullopt;
        }
    case EMoney::Cash:
        switch (sec) {
        case 1:
            return Dice(person, 5, 10) + 10;
        case 2:
            return Dice(person, 3, 5) * 20;
        case 3:
            return Dice(person, 5, 3) * 50;
        case 4:
            return Dice(person, 5, 6) * 20;
        case 5:
            return Dice(person, 5, 6) * 50;
        case 6:
            return Dice(person, 5, 10) * 100;
        case 7:
            return Dice(person, 1, 20) * 500;
        case 8:
            return Dice(person, 3, 10) * 1000;
        case 9:
            return Dice(person, 5, 10) * 1000;
        default:
            return std::nullopt;
        }
    case EMoney::Dmi:
        switch (sec) {
        case 5:
            return Dice(person, 3, 3) * 10;
        case 6:
            return Dice(person, 3, 6) * 50;
        case 7:
            return Dice(person, 1, 20) * 100;
        case 8:
            return Dice(person, 2, 20) * 100;
        case 9:
            return Dice(person, 5, 10) * 200;
        default:
            return std::nullopt;
        }
    case EMoney::NetWorth:
        switch (sec) {
        case 1:
            // The 5 is added before the scaling: sums of 3 to 9 become 80 to 140.
            return (Dice(person, 3, 3) + 5) * 10;
        case 2:
            return (Dice(person, 5, 5) + 3) * 20;
        case 3:
            return (Dice(person, 3, 3) + 5) * 50;
        case 4:
            return Dice(person, 5, 10) * 200;
        case 5:
            return (Dice(person, 5, 5) + 5) * 500;
        case 6:
            return (Dice(person, 10, 10) + 10) * 1000;
        case 7:
            return Dice(person, 1, 20) * 10000;
        case 8:
            return Dice(person, 3, 20) * 10000;
        case 9:
            return Dice(person, 5, 20) * 20000;
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::int32_t ApplyMoneyFactor(std::int64_t amount, float factor) {
    // Widened to double because a float cannot hold every 32-bit amount exactly; 1250 x 0.75 =
    // 937.5 becomes 937.
    const double product = std::trunc(static_cast<double>(amount) * static_cast<double>(factor));
    // A NaN would fail both range tests below and reach the cast, which is undefined for it.
    if (std::isnan(product))
        return 0;
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // The limits are tested before the cast, since converting an out-of-range double is undefined;
    // infinities stop here too.
    if (product <= static_cast<double>(low))
        return low;
    if (product >= static_cast<double>(high))
        return high;
    return static_cast<std::int32_t>(product);
}

std::int32_t RollMoney(CPerson& person, EMoney which, std::int32_t current) {
    // Without a row the factor still applies to current: 1000 at 0.5 gives 500, and passing that
    // 500 back gives 250.
    const std::int64_t base = Base(person, which, person.m_startSec).value_or(current);
    return ApplyMoneyFactor(base, person.m_moneyFactor);
}

} // namespace vantarrows
