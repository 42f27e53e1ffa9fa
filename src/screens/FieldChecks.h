#pragma once
// Reading a screen's fields. When an event reads the fields, the dialog
// gives a reader that runs its data exchange into the model's fields and
// says whether every field passed. A run without a person gives no reader:
// the model's fields are then set directly, and the model checks them with
// the same bounds and the same message, so both ways end alike.

#include <cstddef>
#include <functional>
#include <string>

namespace vantarrows {

class CPrompter;

using FieldReader = std::function<bool()>;

// The messages of a field that fails, the one home of their texts: the
// dialogs' data exchange shows them, and so do the models' own checks.
// "Please enter an integer."
std::string IntegerMessage();
// "Please enter an integer between %1 and %2." with the bounds filled in.
std::string RangeMessage(long long min, long long max);
// "Please enter no more than %1 characters." with the limit filled in.
std::string LengthMessage(long long maxChars);

// True when min <= value <= max; otherwise shows the range message.
bool CheckRange(CPrompter& prompter, long long value, long long min, long long max);

// True when text has at most maxChars characters; otherwise shows the length message.
bool CheckLength(CPrompter& prompter, const std::string& text, std::size_t maxChars);

} // namespace vantarrows
