#include "core/CVoc.h"

namespace vantarrows {

template class CTable<CVoc, CVocEntry>;

CVocEntry CVoc::EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset) {
    CRecordReader in(bytes);
    const auto name = in.GetTextView(kNameSize);
    const char trait = in.GetChar();
    const std::int16_t secMin = in.GetInt16();
    return CVocEntry{{name, offset}, secMin, in.GetInt16(), trait};
}

void CVoc::AfterOpen(ETableOpen, CTableStorage::EOpened how) {
    if (how == CTableStorage::EOpened::Existing)
        LoadAll(); // a read error ends the load quietly with what was read
    m_cursor = First();
}

} // namespace vantarrows
