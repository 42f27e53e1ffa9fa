#pragma once
// How many sub-areas of a K/S area a character chooses for a Steep, and how
// many of the choices after a specialization still get the full Steep.

#include <cstdint>
#include <string_view>

namespace vantarrows {

struct CSubAreaAllowance {
    std::int16_t toGo = 0;
    std::int16_t toProof = 0;
    bool operator==(const CSubAreaAllowance&) const = default;
};

// areaName is the K/S area's name, steep the character's Steep in it, listed
// the number of sub-areas its record lists. Never asks for more choices than
// are listed.
CSubAreaAllowance SubAreaAllowance(std::string_view areaName, int steep, int listed);

} // namespace vantarrows
