#pragma once
// The K/S areas of each trait as the K/S pick and points screens first list
// them: every record of the K/S table read once and kept, with the rows
// sorted, until the table changes. Every character of a run then starts
// from the same lists without reading the table again.

#include "core/CSkill.h"
#include "screens/CSortedRows.h"

#include <array>
#include <cstdint>

namespace vantarrows {

class CKSTraitRows {
public:
    using Rows = std::array<CSortedRows<CSkill::Cursor>, 3>;

    // The areas of each trait (by TraitSlot), every one or only those that
    // generate no heka. skills is left as walking its index and loading
    // every record leaves it: the cursor at the last entry, the record
    // fields holding its record.
    const Rows& All(CSkill& skills) { return Update(skills).all; }
    const Rows& WithoutHeka(CSkill& skills) { return Update(skills).withoutHeka; }

private:
    struct CLists {
        Rows all;
        Rows withoutHeka;
    };
    const CLists& Update(CSkill& skills);

    std::uint64_t m_serial = 0;
    std::uint64_t m_changes = 0;
    bool m_kept = false;
    CLists m_lists;
};

} // namespace vantarrows
