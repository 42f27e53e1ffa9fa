#pragma once
// The vocation table (voc.lst) and its current vocation, whose record
// fields it holds as a CVocRecord.

#include "core/CIndexName.h"
#include "core/CTable.h"
#include "core/CVocRecord.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace vantarrows {

// An index entry of the vocation table, with the record's SEC range and
// trait as they were when the entry was made, so that the vocations that
// fit a SEC are listed without reading their records.
struct CVocEntry : CIndexEntry {
    std::int16_t m_secMin = 0;
    std::int16_t m_secMax = 0;
    char m_trait = '\0';

    // A vocation fits a SEC that lies in its range.
    bool Fits(int sec) const { return m_secMin <= sec && sec <= m_secMax; }
};

class CVoc : public CTable<CVoc, CVocEntry>, public CVocRecord {
public:
    using Record = CVocRecord;
    using CTable::CTable;

private:
    friend class CTable<CVoc, CVocEntry>;
    static constexpr CTableStorage::CLayout kLayout{"voc.lst", "Cannot open file.", 0, kRecordSize};
    static constexpr std::size_t kIndexBytes = 45; // name to SEC range
    static constexpr bool kReusesSlots = true;
    // A record is some forty times its index entry: a large file is read by
    // several threads, as copying its blocks takes most of the load.
    static constexpr bool kReadsHeadsInParallel = true;

    static CVocEntry EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset);
    CVocEntry MakeEntry() const { return CVocEntry{{m_name, m_position}, m_secMin, m_secMax, m_trait}; }

    // The first opening makes the first vocation current; later ones leave
    // the cursor where the last screen left it.
    void AfterOpen(ETableOpen mode, CTableStorage::EOpened how);
};

extern template class CTable<CVoc, CVocEntry>;

} // namespace vantarrows
