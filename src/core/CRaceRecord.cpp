/*
 * Converts a race to and from its 81 stored bytes (25 for the name, 4 for the position, 52 for the
 * ages) and works out the limits of an age from the one before it. Encoding and decoding must take
 * the fields in the same order.
 */
#include "core/CRaceRecord.h"

#include "core/CRecordReader.h"
#include "core/CRecordWriter.h"

namespace vantarrows {

CRaceRecord::CBounds CRaceRecord::AgeBounds(const Ages& ages, std::size_t i) {
    if (i == 0)
        return {0, kOldest};
    const int previous = ages[i - 1];
    if (i % 2 == 1)
        return {previous, kOldest};      // a bracket ends at or after its start
    // With ages[1] = 17, age 2 gets the bounds 18 and 18.
    return {previous + 1, previous + 1}; // and the next one starts the year after
}

void CRaceRecord::ClearFields() {
    // Saved first, since the assignment below resets the position to 0 as well.
    const std::int32_t position = m_position;
    *this = CRaceRecord{};
    m_position = position;
}

std::string CRaceRecord::UnstorableField() const {
    return WhyTextDoesNotFit("race name", m_name, kNameSize);
}

void CRaceRecord::EncodeRecord(CRecordWriter& out) const {
    out.PutText(m_name, kNameSize);
    out.PutInt32(m_position);
    out.PutInt16s(m_ages);
}

void CRaceRecord::DecodeRecord(CRecordReader& in) {
    m_name.assign(in.GetTextView(kNameSize));
    m_position = in.GetInt32();
    for (auto& age : m_ages)
        age = in.GetInt16();
}

} // namespace vantarrows
