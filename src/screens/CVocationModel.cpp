#include "screens/CVocationModel.h"

#include "core/CMisc.h"
#include "core/CSkill.h"
#include "screens/CGenerationContext.h"
#include "screens/CPrompter.h"
#include "screens/EditorNames.h"

#include <algorithm>

namespace vantarrows {

namespace {

constexpr const char* kTraitLetters = "MPS";

} // namespace

CVocationModel::CVocationModel(CGenerationContext& context)
    : m_table(context.vocations), m_skills(context.skills), m_races(context.races),
      m_prompter(context.prompter) {}

bool CVocationModel::Read(const FieldReader& read) {
    if (read)
        return read();
    if (!CheckLength(m_prompter, m_name, static_cast<std::size_t>(kNameLimit)))
        return false;
    const CBounds min = SecMinBounds();
    if (!CheckRange(m_prompter, m_secMin, min.min, min.max))
        return false;
    const CBounds max = SecMaxBounds();
    if (!CheckRange(m_prompter, m_secMax, max.min, max.max))
        return false;
    const CBounds start = SecStartBounds();
    return CheckRange(m_prompter, m_secStart, start.min, start.max);
}

void CVocationModel::OnOpen() {
    ++m_shown;
    m_races.Open();
    m_table.Open();
    m_skills.Open();
    ShowFolderReadOnly(m_prompter, m_table.WhyFolderReadOnly());
    FillLists();
    if (m_table.HasCurrent() && m_table.LoadCurrent())
        ShowRecord();
    else
        OnNew();
}

void CVocationModel::FillLists() {
    const auto row = [](const auto& entry) {
        return CSortedRows<std::int32_t>::Row{entry.m_name.Str(), entry.m_position};
    };
    m_ksRows.Clear();
    m_ksRows.AddAll(m_skills.Entries(), row);
    m_raceRows.Clear();
    m_raceRows.AddAll(m_races.Entries(), row);
}

void CVocationModel::ShowRecord() {
    const CVoc& t = m_table;
    m_name = t.m_name;
    m_secMin = t.m_secMin;
    m_secMax = t.m_secMax;
    m_secStart = t.m_secStart;
    // A race that is not in the race table shows no selection rather than
    // the race of the vocation shown before, which a save would then take.
    m_raceRow = m_raceRows.FindExact(t.m_race);
    m_boating = t.m_boating != 0;
    m_trait = t.m_trait == 'M' ? kTraitM : t.m_trait == 'P' ? kTraitP : kTraitS;
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        if (!t.m_ksNames[k].empty()) {
            m_slots[k] = t.m_ksNames[k];
            m_steep[k] = t.m_ksSteep[k];
        } else {
            m_steep[k] = 0;
        }
    }
    ++m_shown;
}

void CVocationModel::ClearScreen() {
    m_name.clear();
    m_secMin = 1;
    m_secMax = 9;
    m_secStart = 5;
    m_trait = kTraitM;
    m_raceRow = m_raceRows.FindExact(kNewRace);
    m_boating = false;
    for (auto& slot : m_slots)
        slot.clear();
    m_steep.fill(0);
    ++m_shown;
}

void CVocationModel::StoreScreen() {
    CVoc& t = m_table;
    t.m_name = m_name;
    t.m_secMin = m_secMin;
    t.m_secMax = m_secMax;
    t.m_secStart = m_secStart;
    if (m_raceRow >= 0 && static_cast<std::size_t>(m_raceRow) < m_raceRows.Size())
        t.m_race = m_raceRows[static_cast<std::size_t>(m_raceRow)].text;
    t.m_boating = m_boating ? 1 : 0;
    t.m_trait = kTraitLetters[m_trait == kTraitM ? 0 : m_trait == kTraitP ? 1 : 2];
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        if (!m_slots[k].empty()) {
            t.m_ksNames[k] = m_slots[k];
            t.m_ksSteep[k] = m_steep[k];
        } else {
            t.m_ksNames[k].clear();
            t.m_ksSteep[k] = 0;
        }
    }
}

void CVocationModel::ShowEntry(Cursor entry) {
    m_table.MakeCurrent(entry);
    m_gap.reset();
    if (!m_table.LoadCurrent())
        return; // the table has said why; the screen stays as it was
    ClearScreen();
    ShowRecord();
}

CVocationModel::Cursor CVocationModel::NextFromHere() const {
    if (m_table.HasCurrent())
        return m_table.Next(m_table.Current());
    if (m_gap)
        return m_table.UpperBound(*m_gap);
    return m_table.None();
}

CVocationModel::Cursor CVocationModel::PreviousFromHere() const {
    if (m_table.HasCurrent())
        return m_table.Previous(m_table.Current());
    if (m_gap) {
        const auto at = m_table.LowerBound(*m_gap);
        return at == m_table.First() ? m_table.None() : std::prev(at);
    }
    return m_table.None();
}

void CVocationModel::OnNext() {
    Cursor target = NextFromHere();
    if (target == m_table.None())
        target = m_table.Last();
    if (target != m_table.None())
        ShowEntry(target);
}

void CVocationModel::OnPrev() {
    Cursor target = PreviousFromHere();
    if (target == m_table.None())
        target = m_table.First();
    if (target != m_table.None())
        ShowEntry(target);
}

void CVocationModel::OnNew() {
    ClearScreen();
    m_table.AllocatePosition();
    m_table.m_name.clear();
    // Nor does the new vocation inherit the race of the one shown before,
    // which a save with no race selected would otherwise keep.
    m_table.m_race.clear();
    m_focus = EFocus::Name;
}

void CVocationModel::OnDelete() {
    if (!m_prompter.Ask("Are you sure you want to delete this Vocation"))
        return;
    const Cursor own = m_table.FindRecordEntry();
    if (own == m_table.None()) {
        m_prompter.Show("Cant find Vocation in List");
        return;
    }
    const bool wasCurrent = m_table.Current() == own;
    const Cursor following = m_table.RemoveEntry(own);
    if (!m_table.DeleteCurrent()) {
        // The record is still live in the file: so is its entry.
        const Cursor back = m_table.AddEntry();
        if (wasCurrent)
            m_table.MakeCurrent(back);
        return;
    }
    const Cursor target = following != m_table.None() ? following : m_table.Last();
    if (target != m_table.None())
        ShowEntry(target);
    else
        OnNew();
}

void CVocationModel::OnSave(const FieldReader& read) {
    if (!Read(read))
        return;
    if (m_raceRow >= 0 && static_cast<std::size_t>(m_raceRow) < m_raceRows.Size()) {
        const std::string& race = m_raceRows[static_cast<std::size_t>(m_raceRow)].text;
        if (race.size() > static_cast<std::size_t>(kRaceLimit)) {
            m_prompter.Show(
                "The race \"" + race + "\" has a name of more than " + std::to_string(kRaceLimit) +
                " characters, which a vocation cannot store. Please choose another race.");
            m_focus = EFocus::Race;
            return;
        }
    }
    if (!m_prompter.Ask("Do you want to save this Vocation", "Save"))
        return;
    if (NameTakenByAnother(m_table, m_name, m_table.FindRecordEntry()) && !AskSaveDuplicate(m_prompter, "vocation", m_name))
        return;

    // The entry of the record being saved: the one of its name at its
    // position, so that a save never takes the entry of another vocation of
    // the same name.
    const Cursor own = m_table.FindRecordEntry();
    const bool renamed = m_name != m_table.m_name;
    if (renamed && own == m_table.None() && !m_table.m_name.empty())
        m_prompter.Show("New Vocation not acceptable");

    const CVocRecord before = m_table;
    StoreScreen();
    if (!m_table.Store()) {
        // Nothing was written: the record fields and the index stay as the file has them.
        static_cast<CVocRecord&>(m_table) = before;
        return;
    }

    // The index follows what is now in the file. Its entry is made afresh on
    // every save, so that its copies of the SEC range and the trait, which
    // the attribute screen lists by, are never stale.
    const bool wasCurrent = own != m_table.None() && m_table.Current() == own;
    const Cursor added = m_table.ReindexRecord(own);
    if (wasCurrent && added == m_table.None())
        m_gap = before.m_name;
}

void CVocationModel::OnAddKSArea(std::size_t row, const FieldReader& read) {
    Read(read); // a message may appear; the area is added all the same
    if (row >= m_ksRows.Size())
        return;
    const auto free = std::find_if(m_slots.begin(), m_slots.end(),
                                   [](const std::string& s) { return s.empty(); });
    if (free == m_slots.end())
        return;
    const auto k = static_cast<std::size_t>(free - m_slots.begin());
    m_slots[k] = m_ksRows[row].text;
    m_steep[k] = 0;
    ++m_shown;
}

void CVocationModel::OnRemoveSlot(std::size_t k, const FieldReader& read) {
    Read(read); // as when adding
    if (k >= kSlotCount)
        return;
    m_slots[k].clear();
    for (std::size_t j = k + 1; j < kSlotCount; ++j) {
        if (!m_slots[j].empty()) {
            m_slots[j - 1] = m_slots[j];
            m_steep[j - 1] = m_steep[j];
        }
        m_slots[j].clear();
        m_steep[j] = 0;
    }
    ++m_shown;
}

void CVocationModel::OnMainMenu(const FieldReader& read) {
    if (Read(read))
        EndOk();
}

} // namespace vantarrows
