/*
 * Keeps the state of the K/S area screen and carries edits between it and the K/S table. Opening
 * or browsing makes an index entry current, loads its record into the table's fields and copies
 * these to the screen members; saving goes the other way and writes the file before the index and
 * the cross-study rows are touched. OnOpen has to run first, because it opens the table and fills
 * the rows that ShowRecord searches. The current entry, m_shownIsCurrent and m_gapAfter together
 * decide where Next and Prev go, so code that removes an entry must keep them in step.
 */
#include "screens/CKSAreaModel.h"

#include "core/Vocabulary.h"
#include "screens/CGenerationContext.h"
#include "screens/CPrompter.h"
#include "screens/EditorNames.h"

#include <algorithm>

namespace vantarrows {

namespace {

std::vector<std::string> AttributeNames(bool withEmpty) {
    std::vector<std::string> items;
    if (withEmpty)
        items.emplace_back();
    for (int i = 0; i < kAttributeCount; ++i)
        items.emplace_back(kValueNames[static_cast<std::size_t>(i)]);
    return items;
}

// "", then for each trait its letter, and for each of its two pairs the
// pair's name followed by its three attributes: a Heka attribute may be a
// whole trait, a pair or a single attribute.
std::vector<std::string> HekaNames() {
    std::vector<std::string> items{""};
    for (int trait = 0; trait < 3; ++trait) {
        items.emplace_back(kValueNames[static_cast<std::size_t>(kFirstTrait + trait)]);
        // Trait 1 has pairs 2 and 3, and pair 3 covers attributes 9 to 11. Each trait fills nine
        // items after the leading blank, so the letter of trait 1 is item 10.
        for (int pair = 2 * trait; pair < 2 * trait + 2; ++pair) {
            items.emplace_back(kValueNames[static_cast<std::size_t>(kFirstPair + pair)]);
            for (int a = 3 * pair; a < 3 * pair + 3; ++a)
                items.emplace_back(kValueNames[static_cast<std::size_t>(a)]);
        }
    }
    return items;
}

} // namespace

CKSAreaModel::CKSAreaModel(CGenerationContext& context)
    : m_table(context.skills), m_prompter(context.prompter) {}

// The list is built at the first call and kept, so the reference stays valid for callers that hold
// on to it.
const std::vector<std::string>& CKSAreaModel::Attribute1Items() {
    static const std::vector<std::string> items = AttributeNames(false);
    return items;
}

const std::vector<std::string>& CKSAreaModel::Attribute2Items() {
    static const std::vector<std::string> items = AttributeNames(true);
    return items;
}

const std::vector<std::string>& CKSAreaModel::HekaAttribute1Items() {
    static const std::vector<std::string> items = HekaNames();
    return items;
}

const std::vector<std::string>& CKSAreaModel::HekaAttribute2Items() { return Attribute2Items(); }

// The match is exact, case included; -1 means the list lacks the text.
int CKSAreaModel::ItemOf(const std::vector<std::string>& items, std::string_view text) {
    const auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// An index outside the list, -1 included, gives an empty text, which is how "no selection" reaches
// the record.
std::string CKSAreaModel::TextOf(const std::vector<std::string>& items, int item) {
    return item >= 0 && static_cast<std::size_t>(item) < items.size()
               ? items[static_cast<std::size_t>(item)]
               : std::string();
}

// Selecting a text that a list lacks leaves its selection as it was.
void CKSAreaModel::ShowRecord() {
    m_spellList = m_table.m_spellList != 0;
    m_hekaGenerating = m_table.m_hekaGenerating != 0;
    m_crossStudies = m_table.m_crossStudies != 0;

    // Any letter other than M or P shows as the S trait.
    m_trait = m_table.m_trait == 'M' ? kTraitM : m_table.m_trait == 'P' ? kTraitP : kTraitS;

    // ShowEntry clears the screen beforehand, so an unknown text there leaves attribute 1 at the
    // default that ClearScreen sets and the other selections at -1.
    if (const int item = ItemOf(Attribute1Items(), m_table.m_attribute1); item >= 0)
        m_attribute1 = item;
    if (const int item = ItemOf(Attribute2Items(), m_table.m_attribute2); item >= 0)
        m_attribute2 = item;

    if (m_hekaGenerating) {
        m_hekaAttribute1Enabled = true;
        const int item = ItemOf(HekaAttribute1Items(), m_table.m_hekaAttribute1);
        // An empty first heka attribute matches the blank item 0 and still enables the second
        // list; a text the list lacks disables it.
        if (item < 0) {
            m_hekaAttribute2Enabled = false;
        } else {
            m_hekaAttribute1 = item;
            m_hekaAttribute2Enabled = true;
            if (const int second = ItemOf(HekaAttribute2Items(), m_table.m_hekaAttribute2); second >= 0)
                m_hekaAttribute2 = second;
        }
    } else {
        m_hekaAttribute1Enabled = false;
        m_hekaAttribute2Enabled = false;
    }

    if (m_crossStudies) {
        m_crossStudyEnabled = true;
        // The record stores its partner by name, so the row is looked up by text alone. If there
        // is none, the user is told and the row selection is left as it was.
        const int row = m_crossRows.FindExact(m_table.m_crossStudy);
        if (row >= 0)
            m_crossRow = row;
        else
            m_prompter.Show("Cross-study KS no longer available");
    } else {
        m_crossStudyEnabled = false;
    }

    m_texts[0] = m_table.m_name;
    for (std::size_t k = 0; k < kSubAreaCount; ++k)
        m_texts[1 + k] = m_table.m_subAreas[k];
    ++m_textsShown;
}

// Resets the screen members but not the table's fields. A caller with no valid record behind the
// screen must clear those itself, or the next save or delete would work on the old ones.
void CKSAreaModel::ClearScreen() {
    m_spellList = m_hekaGenerating = m_crossStudies = false;
    m_trait = kTraitM;
    m_attribute1 = ItemOf(Attribute1Items(), "MMCap");
    m_hekaAttribute1Enabled = m_hekaAttribute2Enabled = false;
    m_attribute2 = m_hekaAttribute1 = m_hekaAttribute2 = -1;
    m_crossStudyEnabled = false;
    m_crossRow = -1;
    for (auto& text : m_texts)
        text.clear();
    ++m_textsShown;
}

void CKSAreaModel::FillCrossStudyList() {
    // The position goes in beside the name so that a row can later be found by both, which tells
    // areas of the same name apart.
    m_crossRows.AddAll(m_table.Entries(), [](const CSkillEntry& entry) {
        return CrossRows::Row{entry.m_name.Str(), entry.m_position};
    });
    m_crossRow = -1;
    ++m_crossRowsVersion;
}

// Fills the table's fields from the screen without writing the file. An unselected attribute 1
// keeps the record's value, while the other unselected lists store an empty text.
void CKSAreaModel::StoreScreen() {
    m_table.m_spellList = m_spellList ? 1 : 0;
    m_table.m_hekaGenerating = m_hekaGenerating ? 1 : 0;
    m_table.m_crossStudies = m_crossStudies ? 1 : 0;
    if (m_attribute1 >= 0)
        m_table.m_attribute1 = TextOf(Attribute1Items(), m_attribute1);
    m_table.m_attribute2 = TextOf(Attribute2Items(), m_attribute2);
    m_table.m_hekaAttribute1 = TextOf(HekaAttribute1Items(), m_hekaAttribute1);
    m_table.m_hekaAttribute2 = TextOf(HekaAttribute2Items(), m_hekaAttribute2);
    // A partner is stored only while cross-studies are checked, so unchecking the box drops the
    // old name at the next save.
    m_table.m_crossStudy = m_crossStudies && m_crossRow >= 0
                               ? m_crossRows[static_cast<std::size_t>(m_crossRow)].text
                               : std::string();
    m_table.m_name = m_texts[0];
    for (std::size_t k = 0; k < kSubAreaCount; ++k)
        m_table.m_subAreas[k] = m_texts[1 + k];
    m_table.m_trait = m_trait == kTraitM ? 'M' : m_trait == kTraitP ? 'P' : 'S';
}

void CKSAreaModel::OnOpen() {
    ++m_textsShown;
    m_table.Open();
    ShowFolderReadOnly(m_prompter, m_table.WhyFolderReadOnly());
    m_table.MakeCurrent(m_table.First());
    m_gapAfter.reset();
    // Filled before ShowRecord, which looks up the record's partner among these rows.
    FillCrossStudyList();
    if (!m_table.HasCurrent()) {
        ClearScreen();
        m_hasSlot = m_shownIsCurrent = false;
        return;
    }
    // Set even if the read below fails: the entry stays current, so Next and Prev can still move
    // on from it.
    m_shownIsCurrent = true;
    m_hasSlot = m_table.LoadCurrent();
    if (!m_hasSlot) {
        m_table.ClearFields();
        ClearScreen();
        return;
    }
    ShowRecord();
}

void CKSAreaModel::ShowEntry(Cursor entry) {
    m_table.MakeCurrent(entry);
    m_gapAfter.reset();
    m_shownIsCurrent = true;
    m_hasSlot = m_table.LoadCurrent();
    // Cleared before the record is shown, since ShowRecord skips selections it cannot match and
    // those of the previous record would remain.
    ClearScreen();
    if (!m_hasSlot) {
        // What the fields held belongs to another record: a Delete or Save
        // must not act on it under this entry's name.
        m_table.ClearFields();
        return;
    }
    ShowRecord();
}

// Without a current entry or a gap the last entry is shown; at the end of the list the same entry
// is shown again. In a gap the target is the follower itself, not the one after it: if B in A, B,
// C was saved without a name, Next shows C.
void CKSAreaModel::OnNext() {
    if (m_table.Empty())
        return;
    Cursor target = m_table.Last();
    if (m_gapAfter) {
        if (*m_gapAfter != m_table.None())
            target = *m_gapAfter;
    } else if (m_table.HasCurrent()) {
        target = m_table.Next(m_table.Current());
        if (target == m_table.None())
            target = m_table.Current();
    }
    ShowEntry(target);
}

// Mirrors OnNext with the first entry as fallback. In a gap it steps back from the follower, or
// takes the last entry if nothing followed: with B gone from A, B, C, Prev shows A.
void CKSAreaModel::OnPrev() {
    if (m_table.Empty())
        return;
    Cursor target = m_table.First();
    if (m_gapAfter) {
        const Cursor before =
            *m_gapAfter == m_table.None() ? m_table.Last() : m_table.Previous(*m_gapAfter);
        if (before != m_table.None())
            target = before;
    } else if (m_table.HasCurrent()) {
        target = m_table.Previous(m_table.Current());
        if (target == m_table.None())
            target = m_table.Current();
    }
    ShowEntry(target);
}

// The current entry and any gap are left alone, so Next and Prev continue from where browsing
// stood. The stored name is emptied so that OnSave treats a typed name as a rename with no old
// entry to remove. If no position could be had, m_hasSlot is false and OnSave tries again.
void CKSAreaModel::OnAddNew() {
    ClearScreen();
    m_hasSlot = m_table.AllocatePosition();
    m_table.m_name.clear();
    m_shownIsCurrent = false;
    m_focusName = true;
}

CKSAreaModel::Cursor CKSAreaModel::RemoveIndexEntry(Cursor entry) {
    // Compared before the removal, because afterwards the cursor no longer stands for an entry. A
    // gap that ended at this entry then ends at its follower.
    const bool wasGapEnd = m_gapAfter && *m_gapAfter == entry;
    const Cursor follower = m_table.RemoveEntry(entry);
    if (wasGapEnd)
        *m_gapAfter = follower;
    return follower;
}

// Keeps the selection on the same area when a row goes in at or before it: with row 4 selected, an
// insertion at 2 moves the selection to 5, and one at 5 leaves it at 4.
void CKSAreaModel::AddCrossStudyRow(const std::string& name, std::int32_t position) {
    const auto at = static_cast<int>(m_crossRows.Add(name, position));
    if (m_crossRow >= at)
        ++m_crossRow;
    ++m_crossRowsVersion;
}

// Removing the selected row clears the selection; removing one above it moves the index down by
// one so that it still names the same area.
void CKSAreaModel::RemoveCrossStudyRow(int row) {
    m_crossRows.RemoveAt(static_cast<std::size_t>(row));
    if (m_crossRow == row)
        m_crossRow = -1;
    else if (m_crossRow > row)
        --m_crossRow;
    ++m_crossRowsVersion;
}

// Works on the record in the table's fields, not on the texts typed on the screen. Lacking an
// index entry stops the delete, while lacking a list row is just reported. Afterwards the follower
// is shown, or the last entry if none follows.
void CKSAreaModel::OnDelete() {
    if (!m_prompter.Ask("Are you sure you want to delete this KS"))
        return;
    const Cursor entry = m_table.FindRecordEntry();
    if (entry == m_table.None()) {
        m_prompter.Show("Cant find KS in List");
        return;
    }
    const int row = m_crossRows.Find(m_table.m_name, m_table.m_position);
    if (row < 0)
        m_prompter.Show("Cant find KS in listbox");
    // The record is blanked on disk first; if that fails, the entry and its
    // row stay, as the record stays live in the file.
    if (!m_table.DeleteCurrent())
        return;
    // The freed slot no longer belongs to the screen, so a later save must not write into it.
    m_hasSlot = false;
    if (row >= 0)
        RemoveCrossStudyRow(row);
    const Cursor follower = RemoveIndexEntry(entry);
    const Cursor target = follower != m_table.None() ? follower : m_table.Last();
    if (target == m_table.None()) {
        m_table.MakeCurrent(m_table.None());
        m_gapAfter.reset();
        m_shownIsCurrent = false;
        ClearScreen();
        return;
    }
    ShowEntry(target);
}

// The order matters: questions and lookups under the old name come first, then the file is
// written, and only then do the index and the rows change. A refusal or failed write therefore
// leaves both lists as they were.
void CKSAreaModel::OnSave() {
    if (!m_prompter.Ask("Are you sure you want to save this KS"))
        return;
    const std::string newName = m_texts[0];
    const bool renamed = newName != m_table.m_name;
    // The record's own entry is passed along so that its present name does not count as taken by
    // another.
    if (NameTakenByAnother(m_table, newName, m_table.FindRecordEntry()) && !AskSaveDuplicate(m_prompter, "K/S area", newName))
        return;

    Cursor old = m_table.None();
    int oldRow = -1;
    if (renamed) {
        // Looked up while the fields still hold the old name, which StoreScreen overwrites.
        old = m_table.FindRecordEntry();
        if (old != m_table.None()) {
            oldRow = m_crossRows.Find(m_table.m_name, m_table.m_position);
            if (oldRow < 0)
                m_prompter.Show("Cant find KS in listbox");
        } else if (!m_table.m_name.empty()) {
            m_prompter.Show("New KS not acceptable");
        }
    }

    if (!m_hasSlot) {
        // A cleared screen has no record behind it; a named K/S area saved
        // from it becomes a new record in a slot of its own.
        if (newName.empty())
            return;
        // Without a file there is no slot to take; the save below then says
        // that nothing can be written, as every editor does.
        if (!m_table.AllocatePosition() && m_table.IsFileOpen())
            return;
        m_hasSlot = m_table.IsFileOpen();
    }

    // Sub-areas are read up to the first empty one; the screen shows them as stored.
    CloseNameGaps(m_texts.begin() + 1, m_texts.end());
    ++m_textsShown;
    // The record as the file has it, put back when the write fails.
    const CSkillRecord before = m_table;
    StoreScreen();
    if (!m_table.Store()) {
        static_cast<CSkillRecord&>(m_table) = before;
        return;
    }
    // With the name unchanged, the entry and the row already fit the record.
    if (!renamed)
        return;

    bool wasCurrent = false;
    if (old != m_table.None()) {
        if (oldRow >= 0)
            RemoveCrossStudyRow(oldRow);
        // Asked before the removal, while the old cursor still names an entry.
        wasCurrent = old == m_table.Current();
        const Cursor follower = RemoveIndexEntry(old);
        if (wasCurrent && newName.empty())
            m_gapAfter = follower;
    }
    // A record saved with no name gets no entry, and its slot stays with the
    // screen rather than going to the free slots: the screen may still save
    // it under a name, and the same slot must not be handed to a new record.
    if (newName.empty())
        return;
    const Cursor added = m_table.AddEntry();
    AddCrossStudyRow(newName, m_table.m_position);
    // A renamed record moves the browsing place to its new entry, and so does one named again
    // after its name was cleared. A record from Add New leaves the place alone.
    if (m_shownIsCurrent && (wasCurrent || m_gapAfter)) {
        m_table.MakeCurrent(added);
        m_gapAfter.reset();
    }
}

// Checking the box enables the first list only; the second waits until OnHekaAttribute1 gets an
// item. Unchecking clears both selections, so the next save stores them empty.
void CKSAreaModel::OnHekaGenerating() {
    if (m_hekaGenerating) {
        m_hekaGenerating = false;
        m_hekaAttribute1 = m_hekaAttribute2 = -1;
        m_hekaAttribute1Enabled = m_hekaAttribute2Enabled = false;
    } else {
        m_hekaGenerating = true;
        m_hekaAttribute1Enabled = true;
    }
}

void CKSAreaModel::OnCrossStudies() {
    if (m_crossStudies) {
        m_crossStudies = false;
        m_crossStudyEnabled = false;
        m_crossRow = -1;
    } else {
        m_crossStudies = true;
        m_crossStudyEnabled = true;
    }
}

void CKSAreaModel::OnSpellList() { m_spellList = !m_spellList; }

void CKSAreaModel::OnTrait(int trait) {
    if (trait >= kTraitM && trait <= kTraitS)
        m_trait = trait;
}

namespace {
// Accepts -1, which the handlers below take as "no selection".
bool IsItem(const std::vector<std::string>& items, int item) {
    return item >= -1 && item < static_cast<int>(items.size());
}
} // namespace

void CKSAreaModel::OnAttribute1(int item) {
    if (IsItem(Attribute1Items(), item))
        m_attribute1 = item;
}

void CKSAreaModel::OnAttribute2(int item) {
    if (IsItem(Attribute2Items(), item))
        m_attribute2 = item;
}

void CKSAreaModel::OnHekaAttribute1(int item) {
    if (!m_hekaAttribute1Enabled || !IsItem(HekaAttribute1Items(), item))
        return;
    m_hekaAttribute1 = item;
    // Deselecting the first attribute does not disable the second list again.
    if (item >= 0)
        m_hekaAttribute2Enabled = true;
}

void CKSAreaModel::OnHekaAttribute2(int item) {
    if (m_hekaAttribute2Enabled && IsItem(HekaAttribute2Items(), item))
        m_hekaAttribute2 = item;
}

// The row is checked against the present size, as saves and deletes change the number of rows.
void CKSAreaModel::OnCrossStudy(int row) {
    if (m_crossStudyEnabled && row >= -1 && row < static_cast<int>(m_crossRows.Size()))
        m_crossRow = row;
}

void CKSAreaModel::OnMainMenu() { EndOk(); }

void CKSAreaModel::OnCancel() { EndCancel(); }

} // namespace vantarrows
