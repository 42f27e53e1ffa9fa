#include "core/CSpell.h"

#include "core/CSkill.h"

#include <unordered_set>
#include <utility>

namespace vantarrows {

template class CTable<CSpell, CSpellEntry, CDictionaryOrder>;

CSpell::CSpell(CReporter& reporter, std::filesystem::path folder, CFileOpener& opener)
    : CTable(reporter, std::move(folder), opener) {}

void CSpell::ClearFields() {
    m_name.clear();
    for (auto& level : m_spells)
        for (auto& spell : level)
            spell.clear();
}

std::string CSpell::UnstorableField() const {
    if (auto why = WhyTextDoesNotFit("name", m_name, kNameSize); !why.empty())
        return why;
    for (std::size_t level = 0; level < kLevels; ++level)
        for (std::size_t slot = 0; slot < kSlots; ++slot)
            if (auto why = WhyTextDoesNotFit((level == kSpecialLevel ? std::string("Special")
                                                                      : "Level " + std::to_string(level + 1)) +
                                                 " spell " + std::to_string(slot + 1),
                                             m_spells[level][slot], kSpellSize);
                !why.empty())
                return why;
    return {};
}

void CSpell::EncodeRecord(CRecordWriter& out) const {
    out.PutText(m_name, kNameSize);
    out.PutInt32(m_position);
    for (const auto& level : m_spells)
        for (const auto& spell : level)
            out.PutText(spell, kSpellSize);
}

void CSpell::DecodeRecord(CRecordReader& in) {
    m_name = in.GetText(kNameSize);
    m_position = in.GetInt32();
    for (auto& level : m_spells)
        for (auto& spell : level)
            spell = in.GetText(kSpellSize);
}

CSpellEntry CSpell::EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset) {
    CRecordReader in(bytes);
    return CSpellEntry{in.GetText(kNameSize), offset};
}

void CSpell::AfterOpen(ETableOpen mode, CTableStorage::EOpened how) {
    if (how == CTableStorage::EOpened::Existing)
        LoadAll();
    // A read error ends the load quietly; the reconciliation runs on what was read.
    if (mode == ETableOpen::Normal &&
        (how == CTableStorage::EOpened::Existing || how == CTableStorage::EOpened::Created))
        Reconcile();
    m_cursor = First();
}

void CSpell::Reconcile() {
    // A K/S table of its own, read afresh from skill.lst, so that theSkills is not disturbed.
    CSkill skills(Reporter(), m_file.Folder(), m_file.Opener());
    skills.Open();

    std::unordered_set<const CSpellEntry*> kept;
    bool writable = true;
    for (const auto& area : skills.m_index) {
        if (area.m_spellList == 0)
            continue;
        if (const auto found = FindEntry(area.m_name); found != None()) {
            kept.insert(&*found);
            continue;
        }
        if (!writable)
            continue;
        ClearFields();
        m_name = area.m_name;
        const auto position = m_file.AppendPosition("The spell list of " + area.m_name + " was not created.");
        // After a failed write the file takes no more; one message is enough.
        writable = position.has_value();
        if (!writable)
            continue;
        m_position = *position;
        writable = Store();
        if (writable)
            kept.insert(&*AddEntry());
    }
    // Second and later lists of a name, and lists whose K/S area lost its
    // flag, leave the index for this run; their records stay in the file.
    for (auto it = m_index.begin(); it != m_index.end();)
        it = kept.count(&*it) ? std::next(it) : m_index.erase(it);
}

} // namespace vantarrows
