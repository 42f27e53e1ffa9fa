#pragma once
// The data check: finds the inconsistencies between the four game-data
// tables that would otherwise surface in the middle of a generation ("Cannot
// find skill listed in vocation", a race the age screen cannot find, a spell
// screen with nothing to offer) or in an editor that refuses a stored record.

#include <string>
#include <vector>

#include "datacheck/CDataSet.h"

namespace vantarrows::datacheck {

// One inconsistency: the table file, the record, the field and what is wrong.
struct CFinding {
    std::string m_table;   // "skill.lst", "Spell.lst", "voc.lst" or "Misc.lst"
    std::string m_record;  // e.g. vocation "Sage", or spell list at offset 8444
    std::string m_field;   // the field's name in the readable data form, e.g. ks[3].name
    std::string m_message;

    // The finding as one line: "table: record, field: message" (a finding
    // about a whole table file has no record and no field).
    std::string Line() const;
    bool operator==(const CFinding&) const = default;
};

// Every inconsistency of the data set, table by table (K/S areas, spell lists,
// vocations, races), each table's records in the order given.
std::vector<CFinding> CheckDataSet(const CDataSet& data);

} // namespace vantarrows::datacheck
