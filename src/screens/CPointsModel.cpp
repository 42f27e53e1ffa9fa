#include "screens/CPointsModel.h"

#include "rules/CPerson.h"
#include "screens/CPrompter.h"
#include "screens/KSRows.h"

#include <algorithm>
#include <charconv>

namespace vantarrows {

namespace {

constexpr char kListLetters[3] = {'M', 'P', 'S'};

// The Steep as a row shows it, made in digits.
std::string_view SteepDigits(char (&digits)[8], std::int16_t steep) {
    const char* end = std::to_chars(digits, digits + sizeof digits, steep).ptr;
    return std::string_view(digits, static_cast<std::size_t>(end - digits));
}

} // namespace

CPointsModel::CPointsModel(CGenerationContext& context) : m_context(context) {
    CPerson& person = m_context.person;
    CSkill& skills = m_context.skills;
    m_taken.Clear();
    m_areaNames = m_context.cache.KSLists(skills);
    m_context.cache.LendRoom(m_available);
    for (std::size_t t = 0; t < 3; ++t)
        m_available[t].Assign(m_areaNames->withoutHeka[t]);
    m_taken.Reserve(person.m_ks[0].Count() + person.m_ks[1].Count() + person.m_ks[2].Count());
    for (std::size_t t = 0; t < 3; ++t) {
        for (const auto& entry : person.m_ks[t]) {
            const CSkillRecord* record = AreaOf(m_context, *entry);
            if (record == nullptr) {
                m_context.prompter.Show("Cannot find skill listed in vocation", entry->m_name);
                continue;
            }
            if (record->m_hekaGenerating != 0)
                continue;
            m_taken.Add(TakenRow(kListLetters[t], entry->m_name, entry->m_steep), entry.get());
            RemoveFirstStartingWith(
                m_available[static_cast<std::size_t>(TraitSlot(record->m_trait))], entry->m_name);
        }
    }
    m_points = person.m_agePercent;
    m_availableEnabled = m_points > 0;
}

CPointsModel::~CPointsModel() { m_context.cache.TakeBackRoom(m_available); }

std::size_t CPointsModel::NamedLength(std::string_view text, std::string_view name) {
    // The bracketed letter and its two blanks, the name and two blanks.
    const std::size_t lead = std::min(text.size(), kNameAt);
    const std::size_t named = lead + name.size() + 2;
    const bool shown = text.size() >= named && text[named - 2] == ' ' && text[named - 1] == ' ' &&
                       text.substr(lead, name.size()) == name;
    return shown ? named : 0;
}

void CPointsModel::OnTakenDoubleClick(std::size_t row) {
    RecordEvent(*this, m_context, "TakenDoubleClick", {static_cast<std::int64_t>(row)});
    if (Ended() || m_points == 0 || row >= m_taken.Size())
        return;
    const int d = m_points < 0 ? -1 : 1;
    CKSEntry* entry = m_taken[row].ref;
    entry->m_steep = static_cast<std::int16_t>(entry->m_steep + d);
    m_points = static_cast<std::int16_t>(m_points - d);
    // The bracketed letter and its two blanks stay as they were, followed
    // by the name and the Steep; a row that shows the name so already
    // keeps it and has only its Steep written anew.
    const std::string& before = m_taken[row].text;
    const std::string& name = entry->m_name;
    if (const std::size_t named = NamedLength(before, name); named != 0) {
        char digits[8];
        m_taken.ReplaceTail(row, named, SteepDigits(digits, entry->m_steep));
    } else {
        std::string& tail = m_rowText;
        tail.assign(name);
        AppendSteep(tail, entry->m_steep);
        m_taken.ReplaceTail(row, std::min(before.size(), kNameAt), tail);
    }
    if (m_points == 0)
        m_availableEnabled = false;
}

bool CPointsModel::KeptApart(std::size_t row) const {
    // Rows that show their names keep all but their Steeps; two neighbours
    // that differ within what both keep stay in their order whatever the
    // Steeps.
    const std::string_view text = m_taken[row].text;
    const std::size_t kept = NamedLength(text, m_taken[row].ref->m_name);
    if (kept == 0 || row == 0)
        return kept != 0;
    const std::string_view before = m_taken[row - 1].text;
    const std::size_t common = std::min(kept, NamedLength(before, m_taken[row - 1].ref->m_name));
    return common != 0 && CompareNoCase(before.substr(0, common), text.substr(0, common)) != 0;
}

bool CPointsModel::TakenOrderFixed() {
    // Known to be so, the rows keep it as Steeps are written; a row added
    // is checked against its neighbours.
    if (!m_orderFixed) {
        m_orderFixed = true;
        for (std::size_t row = 0; row < m_taken.Size() && m_orderFixed; ++row)
            m_orderFixed = KeptApart(row);
    }
    return m_orderFixed;
}

void CPointsModel::OnTakenDoubleClicks(std::span<const std::size_t> rows) {
    // Each click is an event of the journal's own; and where the rows may
    // change their order, each click's row is the one at its index after
    // the clicks before it: those are clicked one by one.
    if (rows.size() < 2 || Journaling(m_context) || Ended() || m_taken.Followed() || !TakenOrderFixed()) {
        for (const std::size_t row : rows)
            OnTakenDoubleClick(row);
        return;
    }
    const int d = m_points < 0 ? -1 : 1;
    m_clicks.assign(m_taken.Size(), 0);
    for (const std::size_t row : rows) {
        if (m_points == 0)
            break;
        if (row >= m_taken.Size())
            continue;
        ++m_clicks[row];
        m_points = static_cast<std::int16_t>(m_points - d);
    }
    for (std::size_t row = 0; row < m_clicks.size(); ++row) {
        const std::uint32_t clicks = m_clicks[row];
        if (clicks == 0)
            continue;
        CKSEntry* entry = m_taken[row].ref;
        // A Steep wraps as it would one step at a time.
        entry->m_steep = static_cast<std::int16_t>(entry->m_steep + d * static_cast<int>(clicks));
        char digits[8];
        m_taken.SetTail(row, kNameAt + entry->m_name.size() + 2, SteepDigits(digits, entry->m_steep), clicks);
    }
    if (m_points == 0)
        m_availableEnabled = false;
}

void CPointsModel::OnAvailableDoubleClick(int trait, std::size_t row) {
    RecordEvent(*this, m_context, "AvailableDoubleClick", {trait, static_cast<std::int64_t>(row)});
    if (Ended() || !m_availableEnabled || m_points <= 0 || trait < 0 || trait > 2)
        return;
    auto& list = m_available[static_cast<std::size_t>(trait)];
    if (row >= list.Size())
        return;
    const CSkill::Cursor area = list[row].ref;
    const CSkillRecord* record = m_context.cache.LoadArea(m_context.skills, area);
    if (record == nullptr)
        return;
    const char letter = record->m_trait;
    const auto slot = static_cast<std::size_t>(TraitSlot(letter));
    CKSEntry* entry = m_context.person.m_ks[slot].InsertSorted(
        std::make_unique<CKSEntry>(record->m_name, std::int16_t{1}));
    if (FirstOfItsName(m_context.skills, area))
        KeepArea(m_context, *entry, *record);
    const std::size_t at = m_taken.Add(TakenRow(letter, record->m_name, 1), entry);
    if (m_orderFixed)
        m_orderFixed = KeptApart(at) && (at + 1 == m_taken.Size() || KeptApart(at + 1));
    if (!(letter == 'M' && record->m_name.find("Foreign") != std::string::npos))
        RemoveFirstStartingWith(m_available[slot], record->m_name);
    m_points = static_cast<std::int16_t>(m_points - 1);
    if (m_points == 0)
        m_availableEnabled = false;
}

bool CPointsModel::CanSpend() const {
    if (!m_taken.Empty())
        return true;
    return m_points > 0 && std::any_of(m_available.begin(), m_available.end(),
                                       [](const auto& list) { return !list.Empty(); });
}

void CPointsModel::OnContinue() {
    RecordEvent(*this, m_context, "Continue");
    if (Ended())
        return;
    // Points with nowhere to go are given up rather than holding the screen.
    if (m_points != 0 && CanSpend()) {
        m_context.prompter.Show("There are still points to add");
        return;
    }
    EndOk();
}

} // namespace vantarrows
