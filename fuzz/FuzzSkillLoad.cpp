// skill.lst of any bytes.
#include "FuzzTables.h"

#include "core/CSkill.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CTableRun<CSkill> run("skill.lst", WithRoom(data, size, kGrowth * CSkill::kRecordSize));
    CSkill& skills = run.m_table;
    // The division drops a partial record at the end; each whole one is either indexed or a free
    // slot.
    Check(skills.m_index.size() + skills.m_freeSlots.size() == size / CSkill::kRecordSize);
    ExerciseTable(run);
    // Deleting a record touches that record only.
    if (skills.HasCurrent()) {
        CWriteLog& log = SharedLog();
        // ExerciseTable detaches the log when it ends, so it is attached again here.
        run.m_opener.m_hooks.m_log = &log;
        // Brings m_position back to the cursor's record, since the exercise may have left it on
        // the one it added; the log and the last check both use it.
        Check(skills.LoadCurrent());
        log.Start(run.File());
        log.AllowRecord(static_cast<std::size_t>(skills.m_position), CSkill::kRecordSize);
        skills.RemoveEntry(skills.m_cursor);
        Check(skills.DeleteCurrent());
        CheckOnlyRecordChanged(log, run.File(), static_cast<std::size_t>(skills.m_position), CSkill::kRecordSize);
    }
    return 0;
}
