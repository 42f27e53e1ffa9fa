/*
 * Spreads a rolled pool of points over the K/S entries of one trait. The constructor pairs each
 * entry with a record of what it has gained, and the rows refer to those records by index.
 * Selections change the character's entries at once, so Continue only decides whether the screen
 * may close.
 */
#include "screens/CEnhancedSteepModel.h"

#include "rules/CPerson.h"
#include "screens/CPrompter.h"
#include "screens/KSRows.h"

#include <algorithm>

namespace vantarrows {

CEnhancedSteepModel::CEnhancedSteepModel(CGenerationContext& context) : m_context(context) {
    CPerson& person = m_context.person;
    const int slot = TraitSlot(TraitLetter(person.m_vocTrait));
    for (const auto& entry : person.m_ks[static_cast<std::size_t>(slot)]) {
        m_rows.Add(PlainRow(entry->m_name, entry->m_steep), m_records.size());
        m_records.push_back({entry.get(), 0});
    }
    // The better Cap of the trait's two pairs, plus 2d10.
    const auto cap = [&person](int pair) {
        return person.m_value[static_cast<std::size_t>(pair * 3)];
    };
    // Each trait has two neighbouring pairs of three values, the Cap first: slot 2 compares
    // m_value[12] and m_value[15].
    const int best = std::max(cap(2 * slot), cap(2 * slot + 1));
    const int first = person.Die(10);
    const int second = person.Die(10);
    m_points = static_cast<std::int16_t>(best + first + second);
}

bool CEnhancedSteepModel::CanSpend() const {
    return m_points > 0 &&
           std::any_of(m_records.begin(), m_records.end(), [this](const CRowRecord& r) {
               // An untouched area needs 2 points, so a last single point counts only where an
               // area already has 2 to 5.
               return r.added < kMostPerArea && (r.added > 0 || m_points > 1);
           });
}

void CEnhancedSteepModel::OnSelect(std::size_t row) {
    RecordEvent(*this, m_context, "Select", {static_cast<std::int64_t>(row)});
    if (Ended() || row >= m_rows.Size())
        return;
    const std::size_t index = m_rows[row].ref;
    CRowRecord& record = m_records[index];
    if (record.added == kMostPerArea || m_points <= 0)
        return;
    // An area's first step is 2, and there must be 2 points for it.
    int step = 1;
    if (record.added == 0)
        step = m_points > 1 ? 2 : 0;
    // Five selections fill an area: 2, then 1 four times, makes 6.
    record.added += step;
    record.entry->m_steep = static_cast<std::int16_t>(record.entry->m_steep + step);
    m_points = static_cast<std::int16_t>(m_points - step);
    // The row shows the old Steep, so it is replaced; its record index was copied out first and
    // stays right because m_records keeps its order.
    m_rows.RemoveAt(row);
    m_rows.Add(PlainRow(record.entry->m_name, record.entry->m_steep), index);
}

void CEnhancedSteepModel::OnContinue() {
    RecordEvent(*this, m_context, "Continue");
    if (Ended())
        return;
    // Points that no area can take any more are given up.
    if (m_points > 1 && CanSpend()) {
        m_context.prompter.Show("There are still points to add");
        return;
    }
    if (m_points == 1 &&
        !m_context.prompter.Ask("You have 1 point left. Do you want to quit", "Continue"))
        return;
    EndOk();
}

} // namespace vantarrows
