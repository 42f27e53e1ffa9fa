// skills.lst of any bytes, imported into a new skill.lst.
#include "FuzzTables.h"

#include "core/CRawSkillFile.h"
#include "core/CSkill.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes of both files are kept from one input to the next, so that
    // their room is made once.
    static Bytes raw;
    static Bytes made;
    CMemoryOpener opener;
    raw.assign(data, data + size);
    opener.m_files["Skills.lst"] = std::move(raw);
    opener.m_newFileRoom = std::move(made);
    {
        CQuietReporter reporter;
        CSkill skills(reporter, "tables", opener);
        skills.Open();
        const auto& file = opener.m_files["skill.lst"];
        const std::size_t records = skills.m_index.size() + skills.m_freeSlots.size();
        Check(records <= static_cast<std::size_t>(CRawSkillFile::kAreaCount));
        Check(file.size() == records * CSkill::kRecordSize);
        for (auto it = skills.First(); it != skills.None(); it = skills.Next(it)) {
            skills.m_cursor = it;
            Check(skills.LoadCurrent());
            Check(skills.m_position == it->m_position);
            Check(skills.m_name.size() < CSkill::kNameSize);
            Check(skills.m_trait == CRawSkillFile::TraitOfPlace(it->m_position / static_cast<int>(CSkill::kRecordSize)));
            Check(skills.UnstorableField().empty());
        }
    }
    raw = std::move(opener.m_files["Skills.lst"]);
    made = std::move(opener.m_files["skill.lst"]);
    return 0;
}
