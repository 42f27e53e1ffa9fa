#pragma once
// An index entry of the vocation table: name, SEC range, trait and the
// record's offset in voc.lst, copied from the record when the entry was
// made, so that the vocations that fit a SEC are listed without reading
// their records.

#include "core/CIndexName.h"

#include <cstdint>

namespace vantarrows {

struct CVocEntry {
    CIndexName m_name;
    std::int16_t m_secMin = 0;
    std::int16_t m_secMax = 0;
    char m_trait = '\0';
    std::int32_t m_position = 0;

    // A vocation fits a SEC that lies in its range.
    bool Fits(int sec) const { return m_secMin <= sec && sec <= m_secMax; }
};

} // namespace vantarrows
