#pragma once
// The vocation table (voc.lst) and its current vocation, whose record
// fields it holds as a CVocRecord.

#include "core/CTable.h"
#include "core/CVocEntry.h"
#include "core/CVocRecord.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace vantarrows {

class CVoc : public CTable<CVoc, CVocEntry>, public CVocRecord {
public:
    explicit CVoc(CReporter& reporter, std::filesystem::path folder = ".",
                  CFileOpener& opener = CFileOpener::Disk());

private:
    friend class CTable<CVoc, CVocEntry>;
    static constexpr CTableStorage::CLayout kLayout{"voc.lst", "Cannot open file.", 0, kRecordSize};
    static constexpr std::size_t kIndexBytes = 45; // name to SEC range
    static constexpr bool kReusesSlots = true;

    static CVocEntry EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset);
    CVocEntry MakeEntry() const { return CVocEntry{m_name, m_secMin, m_secMax, m_trait, m_position}; }

    // The first opening makes the first vocation current; later ones leave
    // the cursor where the last screen left it.
    void AfterOpen(ETableOpen mode, CTableStorage::EOpened how);
};

extern template class CTable<CVoc, CVocEntry>;

} // namespace vantarrows
