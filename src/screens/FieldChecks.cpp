/*
 * Builds the messages for refused fields and checks values, showing one message per failed check
 * and leaving the value unchanged.
 */
#include "screens/FieldChecks.h"

#include "screens/CPrompter.h"

namespace vantarrows {

std::string IntegerMessage() {
    return "Please enter an integer.";
}

std::string RangeMessage(long long min, long long max) {
    return "Please enter an integer between " + std::to_string(min) + " and " +
           std::to_string(max) + ".";
}

std::string LengthMessage(long long maxChars) {
    return "Please enter no more than " + std::to_string(maxChars) + " characters.";
}

bool CheckRange(CPrompter& prompter, long long value, long long min, long long max) {
    // Both bounds pass: with 4 and 9, 4 is accepted and 3 refused. A min above max refuses every
    // value.
    if (value >= min && value <= max)
        return true;
    prompter.Show(RangeMessage(min, max));
    return false;
}

bool CheckLength(CPrompter& prompter, const std::string& text, std::size_t maxChars) {
    // size() counts bytes, so a multi-byte character uses up more than one of maxChars.
    if (text.size() <= maxChars)
        return true;
    prompter.Show(LengthMessage(static_cast<long long>(maxChars)));
    return false;
}

} // namespace vantarrows
