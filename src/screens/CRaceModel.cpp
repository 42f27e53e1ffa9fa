#include "screens/CRaceModel.h"

#include "screens/CGenerationContext.h"
#include "screens/CPrompter.h"
#include "screens/EditorNames.h"

#include <algorithm>
#include <vector>

namespace vantarrows {

CRaceModel::CRaceModel(CGenerationContext& context)
    : m_table(context.races), m_prompter(context.prompter) {}

bool CRaceModel::Read(const FieldReader& read) {
    if (read)
        return read();
    if (!CheckLength(m_prompter, m_name, static_cast<std::size_t>(kNameLimit)))
        return false;
    for (std::size_t i = 0; i < kAgeCount; ++i) {
        const CBounds bounds = AgeBounds(i);
        if (!CheckRange(m_prompter, m_ages[i], bounds.min, bounds.max))
            return false;
    }
    return true;
}

void CRaceModel::OnOpen() {
    ++m_shown;
    m_table.Open(); // the first race becomes current, every time
    ShowFolderReadOnly(m_prompter, m_table.WhyFolderReadOnly());
    FillList();
    if (m_table.HasCurrent() && m_table.LoadCurrent()) {
        m_selected = RowOf(m_table.Current());
        ShowRecord();
    } else {
        OnNewRace();
    }
}

void CRaceModel::FillList() {
    std::vector<Cursor> entries;
    entries.reserve(m_table.Entries().size());
    for (auto it = m_table.First(); it != m_table.None(); ++it)
        entries.push_back(it);
    m_rows.Clear();
    m_rows.AddAll(entries, [](Cursor entry) { return CSortedRows<Cursor>::Row{entry->m_name.Str(), entry}; });
    ++m_rowsVersion;
}

void CRaceModel::ClearScreen() {
    m_name.clear();
    // Bracket n runs from 2n-1 to 2n: a run of ages that passes the checks as it stands.
    for (std::size_t i = 0; i < kAgeCount; ++i)
        m_ages[i] = static_cast<std::int16_t>(i + 1);
    ++m_shown;
}

void CRaceModel::ShowRecord() {
    m_addedSteepOption = m_table.m_addedSteepOption != 0;
    m_subAreaSpecialization = m_table.m_subAreaSpecialization != 0;
    m_name = m_table.m_name;
    m_ages = m_table.m_ages;
    ++m_shown;
}

void CRaceModel::StoreScreen() {
    m_table.m_name = m_name;
    m_table.m_ages = m_ages;
}

int CRaceModel::RowOf(Cursor entry) const { return m_rows.IndexOf(entry->m_name, entry); }

void CRaceModel::AddRow(Cursor entry) {
    m_selected = static_cast<int>(m_rows.Add(entry->m_name, entry));
    ++m_rowsVersion;
}

void CRaceModel::RemoveRow(std::size_t row) {
    m_rows.RemoveAt(row);
    ++m_rowsVersion;
    m_selected = -1;
}

void CRaceModel::ShowRow(std::size_t row) {
    // Each row names its own entry, so of two races of the same name the
    // one selected is the one shown.
    m_selected = static_cast<int>(row);
    m_table.MakeCurrent(m_rows[row].ref);
    if (!m_table.LoadCurrent()) {
        // The table has said why. The screen must not pass off the fields of
        // another race as this one, so it starts a new race instead.
        OnNewRace();
        return;
    }
    ClearScreen();
    ShowRecord();
}

void CRaceModel::OnSelect(std::size_t row) {
    if (row < m_rows.Size())
        ShowRow(row);
}

void CRaceModel::OnNewRace() {
    ClearScreen();
    m_table.AllocatePosition();
    m_table.m_name.clear();
    m_focusName = true;
    m_selected = -1;
}

void CRaceModel::OnDeleteRace() {
    if (!m_prompter.Ask("Are you sure you want to delete this Race"))
        return;
    if (m_selected < 0 || static_cast<std::size_t>(m_selected) >= m_rows.Size())
        return;
    const auto row = static_cast<std::size_t>(m_selected);
    const Cursor entry = m_rows[row].ref;
    if (entry->m_position != m_table.m_position || entry->m_name != m_table.m_name) {
        // The race shown is not the one selected: deleting would blank the wrong record.
        m_prompter.Show("Cant find Race in listbox");
        return;
    }
    const bool wasCurrent = m_table.Current() == entry;
    RemoveRow(row);
    m_table.RemoveEntry(entry);
    if (!m_table.DeleteCurrent()) {
        // The record is still live in the file: so are its entry and its row.
        const Cursor back = m_table.AddEntry();
        if (back != m_table.None()) {
            AddRow(back);
            if (wasCurrent)
                m_table.MakeCurrent(back);
        }
        return;
    }
    if (m_rows.Empty()) {
        OnNewRace();
        return;
    }
    ShowRow(std::min(row, m_rows.Size() - 1));
}

void CRaceModel::OnSaveRace(const FieldReader& read) {
    if (!Read(read))
        return;
    if (!m_prompter.Ask("Do you want to save this race", "Save"))
        return;
    if (NameTakenByAnother(m_table, m_name, m_table.FindRecordEntry()) && !AskSaveDuplicate(m_prompter, "race", m_name))
        return;

    // The entry of the record being saved: the one of its name at its
    // position, so that a save never takes the entry of another race of the
    // same name.
    const Cursor own = m_table.FindRecordEntry();
    const CRaceRecord before = m_table;
    StoreScreen();
    if (!m_table.Store()) {
        // Nothing was written: the record fields, the index and the list stay as the file has them.
        static_cast<CRaceRecord&>(m_table) = before;
        return;
    }
    if (own != m_table.None() && m_name == before.m_name)
        return; // the entry and its row stand as they are

    // A new race, a renamed one, or one whose name was cleared: the index
    // and the list follow what is now in the file.
    if (own != m_table.None()) {
        if (const int row = RowOf(own); row >= 0)
            RemoveRow(static_cast<std::size_t>(row));
    }
    const Cursor added = m_table.ReindexRecord(own);
    if (added == m_table.None()) {
        m_selected = -1; // a blank record has no line in the list
        return;
    }
    AddRow(added);
    m_table.MakeCurrent(added); // the race shown and selected is the current one
}

void CRaceModel::OnOption(EOption option, bool checked, const FieldReader& read) {
    // A message may appear; the option is taken all the same, as the check
    // boxes are read before the ages.
    Read(read);
    const bool steep = option == EOption::AddedSteep;
    std::int16_t& stored = steep ? m_table.m_addedSteepOption : m_table.m_subAreaSpecialization;
    bool& shown = steep ? m_addedSteepOption : m_subAreaSpecialization;
    const std::int16_t before = stored;
    stored = checked ? 1 : 0;
    shown = checked;
    if (!m_table.WriteHeader()) {
        // The table has said why; the box shows what the file still holds.
        stored = before;
        shown = before != 0;
    }
}

void CRaceModel::OnOk(const FieldReader& read) {
    if (Read(read))
        EndOk();
}

} // namespace vantarrows
