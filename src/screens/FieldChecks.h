#pragma once
// Reading a screen's fields. When an event reads the fields, the dialog
// gives a reader that runs its data exchange into the model's fields and
// says whether every field passed. A run without a person gives no reader:
// the model's fields are then set directly, and the model checks them with
// the same bounds and the same message, so both ways end alike.

#include <functional>
#include <string>

namespace vantarrows {

class CPrompter;

using FieldReader = std::function<bool()>;

// "Please enter an integer between %1 and %2." with the bounds filled in.
std::string RangeMessage(long long min, long long max);

// True when min <= value <= max; otherwise shows the range message.
bool CheckRange(CPrompter& prompter, long long value, long long min, long long max);

} // namespace vantarrows
