#pragma once
// An index entry of the spell table: the name of the spell list (the name of
// its K/S area) and the record's offset in Spell.lst.

#include <cstdint>
#include <string>

namespace vantarrows {

struct CSpellEntry {
    std::string m_name;
    std::int32_t m_position = 0;
};

} // namespace vantarrows
