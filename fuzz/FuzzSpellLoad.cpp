// Spell.lst of any bytes, reconciled with a skill.lst of any bytes: the
// first two bytes give the length of the skill.lst part, up to a few K/S areas.
#include "FuzzTables.h"

#include "core/CSkill.h"
#include "core/CSpell.h"

using namespace vantarrows;
using namespace vantarrows::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    constexpr std::size_t kLongestSkills = 4 * CSkill::kRecordSize;
    const std::size_t split =
        std::min<std::size_t>(size - 2, static_cast<std::size_t>(data[0] | (data[1] << 8)) % (kLongestSkills + 1));
    const std::size_t stored = (size - 2 - split) / CSpell::kRecordSize;
    // Room for the lists the reconciliation appends and the record added,
    // so that the file is not moved as it grows. The bytes of both files are
    // kept from one input to the next, so that their room is made once.
    static Bytes file;
    static Bytes skills;
    file.reserve(size - 2 - split + (split / CSkill::kRecordSize + 1) * CSpell::kRecordSize);
    file.assign(data + 2 + split, data + size);
    skills.assign(data + 2, data + 2 + split);
    // Moved in, not listed: a list's elements would be copied, and the kept
    // bytes of skill.lst made anew for every input.
    std::vector<std::pair<std::string, Bytes>> others;
    others.emplace_back("skill.lst", std::move(skills));
    CTableRun<CSpell> run("Spell.lst", std::move(file), std::move(others));
    CSpell& spells = run.m_table;
    // Reconciliation only appends.
    Check(run.File().size() >= size - 2 - split);
    Check(spells.m_index.size() <= stored + split / CSkill::kRecordSize);
    ExerciseTable(run);
    spells.Open();
    Check(spells.m_cursor == spells.First());
    file = std::move(run.File());
    skills = std::move(run.m_opener.m_files["skill.lst"]);
    return 0;
}
