#include "core/CVoc.h"

#include <utility>

namespace vantarrows {

template class CTable<CVoc, CVocEntry>;

CVoc::CVoc(CReporter& reporter, std::filesystem::path folder, CFileOpener& opener)
    : CTable(reporter, std::move(folder), opener) {}

CVocEntry CVoc::EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset) {
    CRecordReader in(bytes);
    CVocEntry entry;
    entry.m_name = in.GetTextView(kNameSize);
    entry.m_trait = in.GetChar();
    entry.m_secMin = in.GetInt16();
    entry.m_secMax = in.GetInt16();
    entry.m_position = offset;
    return entry;
}

void CVoc::AfterOpen(ETableOpen, CTableStorage::EOpened how) {
    if (how == CTableStorage::EOpened::Existing)
        LoadAll(); // a read error ends the load quietly with what was read
    m_cursor = First();
}

} // namespace vantarrows
