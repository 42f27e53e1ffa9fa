/*
 * Turns a K/S area's fields into the bytes of its record and back, and reports texts too long for
 * their fields. Encoding and decoding name no offsets, so both must walk the same fields in the
 * same order and sizes.
 */
#include "core/CSkillRecord.h"

#include "core/CRecordReader.h"
#include "core/CRecordWriter.h"
#include "core/RecordFields.h"

namespace vantarrows {

void CSkillRecord::ClearFields() {
    ClearAllButPosition(*this);
}

std::string CSkillRecord::UnstorableField() const {
    // The sub-areas are looked at only once all of these texts fit.
    if (auto why = WhyTextsDoNotFit({{"name", m_name, kNameSize},
                                     {"first attribute", m_attribute1, kAttributeSize},
                                     {"second attribute", m_attribute2, kAttributeSize},
                                     {"first Heka attribute", m_hekaAttribute1, kAttributeSize},
                                     {"second Heka attribute", m_hekaAttribute2, kAttributeSize},
                                     {"cross-study name", m_crossStudy, kNameSize}});
        !why.empty())
        return why;
    return WhyTextsDoNotFit("sub-area", m_subAreas, kSubAreaSize);
}

void CSkillRecord::EncodeRecord(CRecordWriter& out) const {
    out.PutText(m_name, kNameSize);
    out.PutChar(m_trait);
    out.PutText(m_attribute1, kAttributeSize);
    out.PutText(m_attribute2, kAttributeSize);
    out.PutInt16(m_hekaGenerating);
    // Lands at byte 55 (40 + 1 + 6 + 6 + 2), where the K/S table's entry reader takes it directly;
    // moving it breaks the index flags.
    out.PutInt16(m_spellList);
    out.PutInt16(m_crossStudies);
    out.PutText(m_hekaAttribute1, kAttributeSize);
    out.PutText(m_hekaAttribute2, kAttributeSize);
    out.PutInt32(m_position);
    // Empty sub-areas are written too, which keeps the cross-study name at 75 + 16 x 40 = 715.
    for (const auto& subArea : m_subAreas)
        out.PutText(subArea, kSubAreaSize);
    out.PutText(m_crossStudy, kNameSize);
}

void CSkillRecord::DecodeRecord(CRecordReader& in) {
    m_name.assign(in.GetTextView(kNameSize));
    m_trait = in.GetChar();
    m_attribute1.assign(in.GetTextView(kAttributeSize));
    m_attribute2.assign(in.GetTextView(kAttributeSize));
    m_hekaGenerating = in.GetInt16();
    m_spellList = in.GetInt16();
    m_crossStudies = in.GetInt16();
    m_hekaAttribute1.assign(in.GetTextView(kAttributeSize));
    m_hekaAttribute2.assign(in.GetTextView(kAttributeSize));
    // Replaces the current position with the stored one.
    m_position = in.GetInt32();
    for (auto& subArea : m_subAreas)
        subArea.assign(in.GetTextView(kSubAreaSize));
    m_crossStudy.assign(in.GetTextView(kNameSize));
}

} // namespace vantarrows
