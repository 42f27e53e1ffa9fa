#include "core/CVoc.h"

#include <utility>

namespace vantarrows {

template class CTable<CVoc, CVocEntry>;

CVoc::CVoc(CReporter& reporter, std::filesystem::path folder, CFileOpener& opener)
    : CTable(reporter, std::move(folder), opener) {}

void CVoc::ClearFields() {
    m_name.clear();
    m_trait = '\0';
    m_secMin = 0;
    m_secMax = 0;
    m_secStart = 0;
    m_race.clear();
    m_boating = 0;
    for (auto& name : m_ksNames)
        name.clear();
    m_ksSteep.fill(0);
}

std::string CVoc::UnstorableField() const {
    if (auto why = WhyTextDoesNotFit("name", m_name, kNameSize); !why.empty())
        return why;
    if (auto why = WhyTextDoesNotFit("race", m_race, kRaceSize); !why.empty())
        return why;
    for (std::size_t k = 0; k < kKSCount; ++k)
        if (auto why = WhyTextDoesNotFit("K/S area " + std::to_string(k + 1), m_ksNames[k], kKSNameSize);
            !why.empty())
            return why;
    return {};
}

void CVoc::EncodeRecord(CRecordWriter& out) const {
    out.PutText(m_name, kNameSize);
    out.PutChar(m_trait);
    out.PutInt16(m_secMin);
    out.PutInt16(m_secMax);
    out.PutInt16(m_secStart);
    out.PutText(m_race, kRaceSize);
    out.PutInt16(m_boating);
    for (const auto& name : m_ksNames)
        out.PutText(name, kKSNameSize);
    for (const auto steep : m_ksSteep)
        out.PutInt16(steep);
    out.PutInt32(m_position);
}

void CVoc::DecodeRecord(CRecordReader& in) {
    m_name = in.GetText(kNameSize);
    m_trait = in.GetChar();
    m_secMin = in.GetInt16();
    m_secMax = in.GetInt16();
    m_secStart = in.GetInt16();
    m_race = in.GetText(kRaceSize);
    m_boating = in.GetInt16();
    for (auto& name : m_ksNames)
        name = in.GetText(kKSNameSize);
    for (auto& steep : m_ksSteep)
        steep = in.GetInt16();
    m_position = in.GetInt32();
}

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
