#include "core/CVocRecord.h"

#include "core/CRecordReader.h"
#include "core/CRecordWriter.h"

namespace vantarrows {

void CVocRecord::ClearFields() {
    const std::int32_t position = m_position;
    *this = CVocRecord{};
    m_position = position;
}

std::string CVocRecord::UnstorableField() const {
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

std::size_t CVocRecord::UsedSlots() const {
    std::size_t used = kKSCount;
    while (used > 0 && m_ksNames[used - 1].empty() && m_ksSteep[used - 1] == 0)
        --used;
    return used;
}

void CVocRecord::EncodeRecord(CRecordWriter& out) const {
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

void CVocRecord::DecodeRecord(CRecordReader& in) {
    m_name.assign(in.GetTextView(kNameSize));
    m_trait = in.GetChar();
    m_secMin = in.GetInt16();
    m_secMax = in.GetInt16();
    m_secStart = in.GetInt16();
    m_race.assign(in.GetTextView(kRaceSize));
    m_boating = in.GetInt16();
    for (auto& name : m_ksNames)
        name.assign(in.GetTextView(kKSNameSize));
    for (auto& steep : m_ksSteep)
        steep = in.GetInt16();
    m_position = in.GetInt32();
}

} // namespace vantarrows
