#pragma once
// An index entry of the race table: the race name and the record's offset
// in Misc.lst.

#include "core/CIndexName.h"

#include <cstdint>

namespace vantarrows {

struct CMiscEntry {
    CIndexName m_name;
    std::int32_t m_position = 0;
};

} // namespace vantarrows
