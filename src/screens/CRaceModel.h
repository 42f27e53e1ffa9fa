#pragma once
// The race table editor: the list of races, one race with its 13 age
// brackets at a time, and the two options of character generation that the
// race file keeps in its header. Every save, every delete and every option
// change writes Misc.lst at once; closing the screen writes nothing.
//
// The brackets of a race cover one run of ages without gaps, as
// CRaceRecord::AgeBounds says.

#include "core/CMisc.h"
#include "screens/CScreenModel.h"
#include "screens/CSortedRows.h"
#include "screens/FieldChecks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace vantarrows {

struct CGenerationContext;
class CPrompter;

class CRaceModel : public CScreenModel {
public:
    static constexpr std::size_t kAgeCount = CRaceRecord::kAgeCount;
    static constexpr int kNameLimit = static_cast<int>(CRaceRecord::kNameSize) - 1;

    enum class EOption { AddedSteep, SubAreaSpecialization };

    using CBounds = CRaceRecord::CBounds;

    explicit CRaceModel(CGenerationContext& context);
    const char* DialogName() const override { return "CRaceDlg"; }

    // Events. The events that read the screen are given the dialog's reader,
    // which reads the fields into this model in the screen's order; without
    // one the model checks its own fields with the same bounds.
    void OnOpen();
    // A row of the race list selected.
    void OnSelect(std::size_t row);
    void OnNewRace();
    void OnDeleteRace();
    void OnSaveRace(const FieldReader& read = {});
    // An option check box clicked; checked is its new state.
    void OnOption(EOption option, bool checked, const FieldReader& read = {});
    void OnOk(const FieldReader& read = {});
    // Escape or the window's Close.
    void OnCancel() { EndCancel(); }

    // The bounds of age field i (0 to 25), from the fields read before it:
    // bracket n runs from field 2n-2 to field 2n-1.
    CBounds AgeBounds(std::size_t i) const { return CRaceRecord::AgeBounds(m_ages, i); }

    // The race list, sorted as the list box sorts; each row carries its index entry.
    const CSortedRows<CMisc::Cursor>& Rows() const { return m_rows; }
    // Changes whenever a row is added or removed.
    unsigned RowsVersion() const { return m_rowsVersion; }
    int Selected() const { return m_selected; }

    // Changes each time the screen state is shown, so that the dialog puts
    // the fields back only then and never overwrites what is being typed.
    unsigned Shown() const { return m_shown; }
    // True once after New Race: the name field should take the focus.
    bool TakeNameFocusRequest() { return std::exchange(m_focusName, false); }

    CPrompter& Prompter() const { return m_prompter; }

    // The screen state.
    std::string m_name;
    bool m_addedSteepOption = false;
    bool m_subAreaSpecialization = false;
    CRaceRecord::Ages m_ages{};

private:
    using Cursor = CMisc::Cursor;

    bool Read(const FieldReader& read);
    void FillList();
    void ClearScreen();
    void ShowRecord();
    void StoreScreen();
    // Shows the race of a row as selecting it does.
    void ShowRow(std::size_t row);
    int RowOf(Cursor entry) const;
    void AddRow(Cursor entry);
    void RemoveRow(std::size_t row);

    CMisc& m_table;
    CPrompter& m_prompter;

    CSortedRows<Cursor> m_rows;
    unsigned m_rowsVersion = 0;
    int m_selected = -1;
    unsigned m_shown = 0;
    bool m_focusName = false;
};

} // namespace vantarrows
