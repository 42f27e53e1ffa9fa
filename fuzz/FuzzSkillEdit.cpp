// skill.lst of any bytes (its length in the first two bytes), then the K/S
// editor's operations on it.
#include "FuzzEditor.h"

#include "core/CSkill.h"

#include <memory>

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CInput input(data, size);
    CMemoryOpener opener;
    opener.m_files["skill.lst"] = input.Take(input.Number(0x10000));
    CQuietReporter reporter;
    CSkill skills(reporter, "tables", opener);
    skills.Open();
    RunEditor<true, true>(
        skills, opener, "skill.lst", CSkill::kRecordSize, 0, input,
        [](CSkill& s, std::uint8_t byte) {
            s.m_spellList = static_cast<std::int16_t>(byte & 1);
            s.m_trait = "MPS"[byte % 3];
        },
        [](CReporter& r, CMemoryOpener& o) { return std::make_unique<CSkill>(r, "tables", o); });
    return 0;
}
