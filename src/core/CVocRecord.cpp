/*
 * Turns a vocation into the bytes of its fixed-size record and back, and finds what would not fit
 * there. Encoding and decoding step through the same fields in the same order and widths, so a
 * change to one belongs in the other too, or each later field is read from the wrong bytes.
 */
#include "core/CVocRecord.h"

#include "core/CRecordReader.h"
#include "core/CRecordWriter.h"
#include "core/RecordFields.h"

namespace vantarrows {

void CVocRecord::ClearFields() {
    // Field by field, in place: the forty area names are emptied where they
    // are, keeping their room, rather than copied from an empty record.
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

std::string CVocRecord::UnstorableField() const {
    if (auto why = WhyTextsDoNotFit({{"name", m_name, kNameSize}, {"race", m_race, kRaceSize}}); !why.empty())
        return why;
    return WhyTextsDoNotFit("K/S area", m_ksNames, kKSNameSize);
}

// Counts back from the end, so gaps count: with only slots 0 and 4 filled the answer is 5, with
// none it is 0.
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
    out.PutTexts(m_ksNames, kKSNameSize);
    out.PutInt16s(m_ksSteep);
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
    // Replaces the position held before with the one stored in the record.
    m_position = in.GetInt32();
}

} // namespace vantarrows
