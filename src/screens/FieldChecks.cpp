#include "screens/FieldChecks.h"

#include "screens/CPrompter.h"

namespace vantarrows {

std::string RangeMessage(long long min, long long max) {
    return "Please enter an integer between " + std::to_string(min) + " and " +
           std::to_string(max) + ".";
}

bool CheckRange(CPrompter& prompter, long long value, long long min, long long max) {
    if (value >= min && value <= max)
        return true;
    prompter.Show(RangeMessage(min, max));
    return false;
}

} // namespace vantarrows
