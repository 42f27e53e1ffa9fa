#include "core/CMisc.h"

#include <utility>

namespace vantarrows {

template class CTable<CMisc, CMiscEntry>;

CMisc::CMisc(CReporter& reporter, std::filesystem::path folder, CFileOpener& opener)
    : CTable(reporter, std::move(folder), opener) {}

CMiscEntry CMisc::EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset) {
    CRecordReader in(bytes);
    return CMiscEntry{in.GetTextView(kNameSize), offset};
}

bool CMisc::WriteHeader(std::string_view notDone) {
    const std::uint8_t header[kHeaderSize] = {static_cast<std::uint8_t>(m_addedSteepOption & 0xFF),
                                              static_cast<std::uint8_t>(m_subAreaSpecialization & 0xFF)};
    return m_file.Write(0, header, notDone);
}

bool CMisc::PrepareStore() {
    const auto length = m_file.Length();
    if (length && *length >= static_cast<std::int64_t>(kHeaderSize))
        return true;
    // The header comes first so that the record lands after it; a failure
    // here is the record's, since the player was saving a race.
    return WriteHeader("The record was not saved.");
}

void CMisc::AfterOpen(ETableOpen, CTableStorage::EOpened how) {
    m_addedSteepOption = 0;
    m_subAreaSpecialization = 0;
    if (how == CTableStorage::EOpened::Existing) {
        // A file shorter than its header is an empty table with both options off.
        std::uint8_t header[kHeaderSize] = {};
        if (const auto got = m_file.ReadQuietly(0, header); got && *got == kHeaderSize) {
            m_addedSteepOption = header[0];
            m_subAreaSpecialization = header[1];
        }
        LoadAll(); // a read error ends the load quietly with what was read
    } else if (how == CTableStorage::EOpened::Created) {
        WriteHeader();
    }
    m_cursor = First();
}

} // namespace vantarrows
