#pragma once
// The vocation editor: one vocation of the vocation table at a time, browsed
// in name order, added, changed and deleted. A vocation has a name, a trait,
// a SEC range with its starting SEC, a race, the Boating mark and up to 40
// K/S areas with the Steep each gives, packed at the top of its 40 slots.
// Every save and every delete writes voc.lst at once; closing the screen
// writes nothing.
//
// The model keeps what the screen shows: the texts and numbers of the
// fields, the trait radio, the race selection, the Boating mark, the 40
// slots, and the rows of the K/S area and race lists.

#include "core/CVoc.h"
#include "screens/CScreenModel.h"
#include "screens/CSortedRows.h"
#include "screens/FieldChecks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace vantarrows {

struct CGenerationContext;
class CPrompter;
class CSkill;
class CMisc;

class CVocationModel : public CScreenModel {
public:
    static constexpr std::size_t kSlotCount = CVoc::kKSCount;
    static constexpr int kNameLimit = static_cast<int>(CVoc::kNameSize) - 1;
    // What a race name may hold to fit a vocation's race field.
    static constexpr int kRaceLimit = static_cast<int>(CVoc::kRaceSize) - 1;
    static constexpr const char* kNewRace = "Human";

    enum ETrait { kTraitM = 0, kTraitP = 1, kTraitS = 2 };
    enum class EFocus { None, Name, Race };

    struct CBounds {
        int min;
        int max;
    };

    explicit CVocationModel(CGenerationContext& context);
    const char* DialogName() const override { return "CVocationDlg"; }

    // Events. The events that read the screen are given the dialog's reader,
    // which reads the fields into this model in the screen's order; without
    // one the model checks its own fields with the same bounds.
    void OnOpen();
    void OnNext();
    void OnPrev();
    void OnNew();
    void OnDelete();
    void OnSave(const FieldReader& read = {});
    // A double-click on a row of the K/S area list.
    void OnAddKSArea(std::size_t row, const FieldReader& read = {});
    // A double-click on slot k.
    void OnRemoveSlot(std::size_t k, const FieldReader& read = {});
    void OnMainMenu(const FieldReader& read = {});
    // Escape or the window's Close.
    void OnCancel() { EndCancel(); }

    // The bounds of the SEC fields, each from the fields read before it.
    static CBounds SecMinBounds() { return {1, 9}; }
    CBounds SecMaxBounds() const { return {m_secMin, 9}; }
    CBounds SecStartBounds() const { return {m_secMin, m_secMax}; }

    // The list of all K/S areas and the drop-down of all races, as the
    // sorted list boxes order them; each row carries its record's position.
    const CSortedRows<std::int32_t>& KSRows() const { return m_ksRows; }
    const CSortedRows<std::int32_t>& RaceRows() const { return m_raceRows; }

    // Changes each time the screen state is shown, so that the dialog puts
    // the fields back only then and never overwrites what is being typed.
    unsigned Shown() const { return m_shown; }
    // The field that should take the focus, once.
    EFocus TakeFocusRequest() { return std::exchange(m_focus, EFocus::None); }

    CPrompter& Prompter() const { return m_prompter; }

    // The screen state.
    std::string m_name;
    int m_trait = kTraitM;
    std::int16_t m_secMin = 0;
    std::int16_t m_secMax = 0;
    std::int16_t m_secStart = 0;
    int m_raceRow = -1; // -1: no race selected
    bool m_boating = false;
    std::array<std::string, kSlotCount> m_slots;
    std::array<std::int16_t, kSlotCount> m_steep{};

private:
    using Cursor = CVoc::Cursor;

    bool Read(const FieldReader& read);
    void FillLists();
    void ShowRecord();
    void ClearScreen();
    void StoreScreen();
    // Makes an entry current and shows its record.
    void ShowEntry(Cursor entry);
    // Where Next and Prev go from the current entry, or from the gap left
    // by a record that lost its entry.
    Cursor NextFromHere() const;
    Cursor PreviousFromHere() const;

    CVoc& m_table;
    CSkill& m_skills;
    CMisc& m_races;
    CPrompter& m_prompter;

    CSortedRows<std::int32_t> m_ksRows;
    CSortedRows<std::int32_t> m_raceRows;
    unsigned m_shown = 0;
    EFocus m_focus = EFocus::None;
    // After the current record was saved with its name cleared it has no
    // entry any more; Next and Prev continue from where its name stood.
    std::optional<std::string> m_gap;
};

} // namespace vantarrows
