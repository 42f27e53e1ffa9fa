#include "screens/KSRows.h"

namespace vantarrows {

std::string TakenRow(char traitLetter, std::string_view name, int steep) {
    std::string row = "[";
    row += traitLetter;
    row += "]  ";
    row += name;
    row += "  ";
    row += std::to_string(steep);
    return row;
}

std::string PlainRow(std::string_view name, int steep) {
    std::string row(name);
    row += "  ";
    row += std::to_string(steep);
    return row;
}

} // namespace vantarrows
