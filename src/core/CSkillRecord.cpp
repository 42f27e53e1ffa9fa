#include "core/CSkillRecord.h"

#include "core/CRecordReader.h"
#include "core/CRecordWriter.h"

#include <iterator>
#include <utility>

namespace vantarrows {

void CSkillRecord::ClearFields() {
    const std::int32_t position = m_position;
    *this = CSkillRecord{};
    m_position = position;
}

std::string CSkillRecord::UnstorableField() const {
    const std::pair<std::string, const std::string*> texts[] = {
        {"name", &m_name},
        {"first attribute", &m_attribute1},
        {"second attribute", &m_attribute2},
        {"first Heka attribute", &m_hekaAttribute1},
        {"second Heka attribute", &m_hekaAttribute2},
        {"cross-study name", &m_crossStudy}};
    const std::size_t sizes[] = {kNameSize, kAttributeSize, kAttributeSize, kAttributeSize, kAttributeSize, kNameSize};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        if (auto why = WhyTextDoesNotFit(texts[i].first, *texts[i].second, sizes[i]); !why.empty())
            return why;
    for (std::size_t k = 0; k < kSubAreaCount; ++k)
        if (auto why = WhyTextDoesNotFit("sub-area " + std::to_string(k + 1), m_subAreas[k], kSubAreaSize);
            !why.empty())
            return why;
    return {};
}

void CSkillRecord::EncodeRecord(CRecordWriter& out) const {
    out.PutText(m_name, kNameSize);
    out.PutChar(m_trait);
    out.PutText(m_attribute1, kAttributeSize);
    out.PutText(m_attribute2, kAttributeSize);
    out.PutInt16(m_hekaGenerating);
    out.PutInt16(m_spellList);
    out.PutInt16(m_crossStudies);
    out.PutText(m_hekaAttribute1, kAttributeSize);
    out.PutText(m_hekaAttribute2, kAttributeSize);
    out.PutInt32(m_position);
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
    m_position = in.GetInt32();
    for (auto& subArea : m_subAreas)
        subArea.assign(in.GetTextView(kSubAreaSize));
    m_crossStudy.assign(in.GetTextView(kNameSize));
}

} // namespace vantarrows
