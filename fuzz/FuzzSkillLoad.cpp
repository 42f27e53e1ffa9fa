// skill.lst of any bytes.
#include "FuzzTables.h"

#include "core/CSkill.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMemoryOpener opener;
    opener.m_files["skill.lst"] = Bytes(data, data + size);
    CQuietReporter reporter;
    CSkill skills(reporter, "tables", opener);
    skills.Open();
    Check(skills.m_index.size() + skills.m_freeSlots.size() == size / CSkill::kRecordSize);
    ExerciseTable(skills, opener, "skill.lst", CSkill::kRecordSize);
    // Deleting a record touches that record only.
    if (skills.HasCurrent()) {
        auto& bytes = opener.m_files["skill.lst"];
        Check(skills.LoadCurrent());
        const Bytes before = bytes;
        skills.RemoveEntry(skills.m_cursor);
        Check(skills.DeleteCurrent());
        CheckOnlyRecordChanged(before, bytes, static_cast<std::size_t>(skills.m_position), CSkill::kRecordSize);
    }
    return 0;
}
