#include "screens/KSRows.h"

#include <charconv>

namespace vantarrows {

namespace {

// Appends "  " and the Steep.
void AppendSteep(std::string& row, int steep) {
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, steep).ptr;
    row += "  ";
    row.append(digits, static_cast<std::size_t>(end - digits));
}

} // namespace

std::string TakenRow(char traitLetter, std::string_view name, int steep) {
    std::string row;
    row.reserve(5 + name.size() + 2 + 6);
    row += '[';
    row += traitLetter;
    row += "]  ";
    row += name;
    AppendSteep(row, steep);
    return row;
}

std::string PlainRow(std::string_view name, int steep) {
    std::string row;
    row.reserve(name.size() + 2 + 6);
    row += name;
    AppendSteep(row, steep);
    return row;
}

} // namespace vantarrows
