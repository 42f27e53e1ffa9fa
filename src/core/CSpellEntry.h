#pragma once
// An index entry of the spell table: the name of the spell list (the name of
// its K/S area), its dictionary key and the record's offset in Spell.lst.

#include "core/CDictionaryOrder.h"
#include "core/CIndexName.h"

#include <cstdint>
#include <string_view>

namespace vantarrows {

struct CSpellEntry {
    CSpellEntry() = default;
    CSpellEntry(std::string_view name, std::int32_t position)
        : m_name(name), m_key(DictionaryKey(m_name)), m_position(position) {}

    CIndexName m_name;
    CDictionaryKey m_key;
    std::int32_t m_position = 0;
};

} // namespace vantarrows
