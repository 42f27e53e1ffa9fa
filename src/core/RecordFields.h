#pragma once
// What the record value types of the tables share beside their codecs:
// emptying a record in place, and finding the first text that its field
// cannot hold, for the message of a refused save.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace vantarrows {

// Empties every field of a record but its position (m_position). The
// record is copied from an empty one made once, so that its texts keep
// their room and no empty record is made and unmade for every call.
template <typename Record>
void ClearAllButPosition(Record& record) {
    static const Record empty{};
    const std::int32_t position = record.m_position;
    record = empty;
    record.m_position = position;
}

// A text field of a record: its name for a message, its text, its size in the file.
struct CTextField {
    std::string_view label;
    std::string_view text;
    std::size_t size;
};

// Why the first of the fields, in the order given, cannot hold its text
// (as WhyTextDoesNotFit says it); empty when every one can.
std::string WhyTextsDoNotFit(std::initializer_list<CTextField> fields);
// The same for a list of fields of one size, named "label 1", "label 2"...
std::string WhyTextsDoNotFit(std::string_view label, std::span<const std::string> texts, std::size_t size);

} // namespace vantarrows
