#pragma once
// The K/S area editor: one record of the K/S table at a time, browsed in
// name order, added, changed and deleted in place. Every save and every
// delete writes skill.lst at once; closing the screen writes nothing.
//
// The model keeps what the screen shows: the 17 texts (name and sub-areas),
// the check marks, the trait radio, the selections of the drop-down lists and
// of the cross-study list, and which of those controls are enabled.

#include "core/CSkill.h"
#include "screens/CBlockList.h"
#include "screens/CScreenModel.h"
#include "screens/CSortedRows.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantarrows {

struct CGenerationContext;
class CPrompter;

class CKSAreaModel : public CScreenModel {
public:
    // The name and every sub-area hold at most this many characters.
    static constexpr int kTextLimit = 39;
    static constexpr std::size_t kSubAreaCount = CSkill::kSubAreaCount;
    // Text 0 is the name, texts 1 to 16 the sub-areas.
    static constexpr std::size_t kTextCount = 1 + kSubAreaCount;

    enum ETrait { kTraitNone = -1, kTraitM = 0, kTraitP = 1, kTraitS = 2 };

    explicit CKSAreaModel(CGenerationContext& context);
    const char* DialogName() const override { return "CKSAreaDlg"; }

    // The items of the four drop-down lists, in the order shown.
    static const std::vector<std::string>& Attribute1Items();     // the 18 attribute names
    static const std::vector<std::string>& Attribute2Items();     // "" and the 18 names
    static const std::vector<std::string>& HekaAttribute1Items(); // "", then each trait with its pairs and attributes
    static const std::vector<std::string>& HekaAttribute2Items(); // "" and the 18 names

    // Events.
    void OnOpen();
    void OnNext();
    void OnPrev();
    void OnAddNew();
    void OnDelete();
    // The texts must have been read into Text() first.
    void OnSave();
    void OnHekaGenerating();
    void OnCrossStudies();
    void OnSpellList();
    void OnTrait(int trait);
    // Item or row indexes as shown; -1 for no selection.
    void OnAttribute1(int item);
    void OnAttribute2(int item);
    void OnHekaAttribute1(int item);
    void OnHekaAttribute2(int item);
    void OnCrossStudy(int row);
    void OnMainMenu();
    void OnCancel();

    // Screen texts, read from the screen by the dialog before a save.
    std::string& Text(std::size_t i) { return m_texts[i]; }
    const std::string& Text(std::size_t i) const { return m_texts[i]; }
    // Changes each time the record or the cleared screen is shown, so that
    // the dialog puts the texts back into its fields only then.
    unsigned TextsShown() const { return m_textsShown; }

    bool SpellListChecked() const { return m_spellList; }
    bool HekaGeneratingChecked() const { return m_hekaGenerating; }
    bool CrossStudiesChecked() const { return m_crossStudies; }
    int Trait() const { return m_trait; }
    int Attribute1() const { return m_attribute1; }
    int Attribute2() const { return m_attribute2; }
    int HekaAttribute1() const { return m_hekaAttribute1; }
    int HekaAttribute2() const { return m_hekaAttribute2; }
    bool HekaAttribute1Enabled() const { return m_hekaAttribute1Enabled; }
    bool HekaAttribute2Enabled() const { return m_hekaAttribute2Enabled; }
    bool CrossStudyListEnabled() const { return m_crossStudyEnabled; }

    // The cross-study list: every K/S name, sorted as the list box sorts,
    // each row carrying its record's position in skill.lst.
    // A row is added or removed at each save or delete of a name, so the
    // rows are kept in blocks.
    using CrossRows = CSortedRows<std::int32_t, CBlockList>;
    const CrossRows& CrossStudyRows() const { return m_crossRows; }
    int CrossStudyRow() const { return m_crossRow; }
    // Changes whenever a row is added or removed.
    unsigned CrossStudyRowsVersion() const { return m_crossRowsVersion; }

    // True once after Add New: the name field should take the focus.
    bool TakeNameFocusRequest() { return std::exchange(m_focusName, false); }

private:
    using Cursor = CSkill::Cursor;

    void ShowRecord();
    void ClearScreen();
    void FillCrossStudyList();
    void StoreScreen();

    // Makes an entry current and shows its record; a record that cannot be
    // read leaves the screen cleared.
    void ShowEntry(Cursor entry);
    // Removes an entry, keeping the place Next and Prev continue from valid.
    Cursor RemoveIndexEntry(Cursor entry);
    void AddCrossStudyRow(const std::string& name, std::int32_t position);
    void RemoveCrossStudyRow(int row);

    static int ItemOf(const std::vector<std::string>& items, std::string_view text);
    static std::string TextOf(const std::vector<std::string>& items, int item);

    CSkill& m_table;
    CPrompter& m_prompter;

    std::array<std::string, kTextCount> m_texts;
    unsigned m_textsShown = 0;
    bool m_spellList = false;
    bool m_hekaGenerating = false;
    bool m_crossStudies = false;
    int m_trait = kTraitNone;
    int m_attribute1 = -1;
    int m_attribute2 = -1;
    int m_hekaAttribute1 = -1;
    int m_hekaAttribute2 = -1;
    bool m_hekaAttribute1Enabled = false;
    bool m_hekaAttribute2Enabled = false;
    bool m_crossStudyEnabled = false;
    CrossRows m_crossRows;
    int m_crossRow = -1;
    unsigned m_crossRowsVersion = 0;
    bool m_focusName = false;

    // The record fields' m_position is a slot this screen may write: the
    // shown record's own, or one taken for a new record. A cleared screen
    // (empty table, failed read) has none, and a save takes a new one.
    bool m_hasSlot = false;
    // The shown record is the one Next and Prev continue from (not a new one).
    bool m_shownIsCurrent = false;
    // After the shown record lost its entry by a save with its name cleared,
    // Next and Prev continue from its place: this is the entry that followed
    // it (None() when it was the last).
    std::optional<Cursor> m_gapAfter;
};

} // namespace vantarrows
