#include "rules/SubAreaAllowance.h"

#include <algorithm>

namespace vantarrows {

CSubAreaAllowance SubAreaAllowance(std::string_view areaName, int steep, int listed) {
    const int n = std::max(listed, 0);
    int multiplier = 1;
    if (areaName.find("Criminal") != std::string_view::npos) {
        // Criminal areas are narrow: a practitioner knows twice as many of them.
        multiplier = 2;
    } else if (areaName.find("Special") != std::string_view::npos) {
        // One more sub-area for every 50 points of Steep, none to proof.
        const int r = std::min((steep - 1) / 50 + 1, n);
        return {static_cast<std::int16_t>(r), 0};
    }
    int r = 1;
    if (steep > 20)
        r = 2;
    if (steep > 30)
        r = 3;
    if (steep > 40 && n < 5)
        r = n;
    if (steep > 50)
        r = n;
    if (r != n)
        r *= multiplier;
    // A doubled count can pass what the record lists; an area asking for
    // more than it has could never be finished, so all listed are chosen.
    r = std::min(r, n);
    CSubAreaAllowance result;
    result.toGo = static_cast<std::int16_t>(r);
    if (r == n)
        result.toProof = static_cast<std::int16_t>(r / 2);
    return result;
}

} // namespace vantarrows
