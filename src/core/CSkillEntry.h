#pragma once
// An index entry of the K/S table: the name, the record's offset in
// skill.lst and its spell-list flag, copied from the record when the entry
// was made.

#include "core/CIndexName.h"

#include <cstdint>

namespace vantarrows {

struct CSkillEntry {
    CIndexName m_name;
    std::int32_t m_position = 0;
    std::int16_t m_spellList = 0;
};

} // namespace vantarrows
