#include "screens/CSubAreaModel.h"

#include "core/CMisc.h"
#include "core/CSkill.h"
#include "rules/CPerson.h"
#include "rules/SubAreaAllowance.h"
#include "screens/CPrompter.h"
#include "screens/KSRows.h"

#include <charconv>
#include <limits>
#include <memory>
#include <utility>

namespace vantarrows {

namespace {

std::int16_t Clamp16(int value) {
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(value);
}

} // namespace

std::string CSubAreaModel::ChosenRow(std::int16_t steep, const std::string& name) {
    // The Steep right-aligned in two places, as "%2d" gives it.
    char number[8];
    const char* end = std::to_chars(number, number + sizeof number, steep).ptr;
    const auto digits = static_cast<std::size_t>(end - number);
    std::string row;
    row.reserve(2 + digits + 2 + name.size());
    if (digits < 2)
        row += ' ';
    row.append(number, digits);
    row += "  ";
    row += name;
    return row;
}

CSubAreaModel::CSubAreaModel(CGenerationContext& context) : m_context(context) {
    // An area lists at most kSubAreaCount: room for them all at once rather
    // than growing with the first areas shown.
    m_rowsToMake.reserve(CSkill::kSubAreaCount);
    m_available.Reserve(CSkill::kSubAreaCount);
    m_specializeEnabled = false;
    if (!ShowNextArea())
        EndOk();
}

const CSortedRows<const CKSEntry*>& CSubAreaModel::Chosen() const {
    // A specialization keeps the sub-area's name it was chosen as.
    for (const auto& [steep, entry] : m_rowsToMake)
        m_chosen.Add(ChosenRow(steep, entry->m_name), entry);
    m_rowsToMake.clear();
    return m_chosen;
}

bool CSubAreaModel::ShowNextArea() {
    m_rowsToMake.clear();
    m_chosen.Clear();
    m_available.Clear();
    m_availableEnabled = true;
    m_specialized = false;
    m_specializeChecked = false;
    if (m_context.races.m_subAreaSpecialization != 0)
        m_specializeEnabled = true;

    CSkill& skills = m_context.skills;
    for (int trait = 0; trait < 3; ++trait) {
        const CTraitKSList& list = m_context.person.m_ks[static_cast<std::size_t>(trait)];
        std::size_t& at = m_walk[static_cast<std::size_t>(trait)];
        while (at < list.Count()) {
            CKSEntry* entry = list.Items()[at++].get();
            const CSkillRecord* record = AreaOf(m_context, *entry);
            if (record == nullptr)
                continue;
            // The listed sub-areas are the run of named slots from the first:
            // the rows kept of the record, or counted in the record itself.
            if (record->m_subAreas[0].empty())
                continue;
            const CTableCache::SlotRows* kept = m_context.cache.KeptSubAreaRows(skills, *record);
            int listed = 0;
            if (kept) {
                listed = static_cast<int>(kept->Size());
            } else {
                while (listed < static_cast<int>(CSkill::kSubAreaCount) &&
                       !record->m_subAreas[static_cast<std::size_t>(listed)].empty())
                    ++listed;
            }

            m_trait = trait;
            // The walked entry itself, not the first of its name: an area
            // held twice gives each its own choices at its own Steep.
            m_area = entry;
            m_areaName = record->m_name;
            m_listed = static_cast<std::int16_t>(listed);
            if (kept) {
                m_available.Assign(*kept);
            } else {
                m_subAreaTexts = record->m_subAreas;
                CTableCache::MakeSlotRows(m_subAreaTexts, m_available);
            }
            const CSubAreaAllowance allowance =
                SubAreaAllowance(m_areaName, entry->m_steep, listed);
            m_toGo = allowance.toGo;
            m_toProof = allowance.toProof;
            // A very low Steep in a "Special" area allows no choice at all;
            // the list stays shut rather than handing out one anyway.
            if (m_toGo <= 0)
                m_availableEnabled = false;
            // A Physical "Special" area is itself the specialization of its
            // kind: none of its sub-areas can be specialized further.
            if (trait == 1 && m_areaName.find("Special") != std::string::npos)
                m_specializeEnabled = false;
            return true;
        }
    }
    return false;
}

void CSubAreaModel::SetSpecialize(bool checked) {
    RecordEvent(*this, m_context, "Specialize", {checked ? 1 : 0});
    if (Ended() || !m_specializeEnabled)
        return;
    m_specializeChecked = checked;
}

void CSubAreaModel::OnChoose(std::size_t row) {
    RecordEvent(*this, m_context, "Choose", {static_cast<std::int64_t>(row)});
    if (Ended() || !m_availableEnabled || m_area == nullptr || row >= m_available.Size())
        return;
    std::string name(m_available[row].text);
    const bool specialize = m_specializeEnabled && m_specializeChecked;
    const int steep = m_area->m_steep;
    int chosenSteep = steep;

    --m_toGo;
    if (specialize) {
        m_specialized = true;
        // A specialization costs a second choice, except when every listed
        // sub-area is to be chosen and this is the first of them.
        if (m_listed - m_toGo - 1 != 0)
            --m_toGo;
        chosenSteep = steep * 3 / 2;
    } else if (m_toProof > 0 || !m_specialized) {
        chosenSteep = steep;
        if (m_specialized)
            --m_toProof;
    } else {
        chosenSteep = steep / 2;
    }

    const std::int16_t stored = Clamp16(chosenSteep);
    CKSEntry* added = m_context.person.m_ks[static_cast<std::size_t>(m_trait)].AddSpecial(
        std::make_unique<CKSEntry>(std::move(name), stored));
    m_rowsToMake.emplace_back(stored, added);
    m_available.RemoveAt(row);
    if (m_toGo <= 0)
        m_availableEnabled = false;
    // A specialization can only be the first choice of an area.
    m_specializeChecked = false;
    m_specializeEnabled = false;
}

void CSubAreaModel::OnContinue() {
    RecordEvent(*this, m_context, "Continue");
    if (Ended())
        return;
    if (m_toGo > 0) {
        m_context.prompter.Show("Still have sub-areas to choose.");
        return;
    }
    if (!ShowNextArea())
        EndOk();
}

} // namespace vantarrows
