#pragma once
// The spell list editor screen. It shows CSpellListModel and forwards each
// event to it; the behaviour is the model's.

#include "editors/CEditorDlg.h"
#include "screens/CSpellListModel.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vantarrows {

struct CGenerationContext;
class CPrompter;

class CSpellListDlg : public CEditorDlg<CSpellListModel> {
    Q_OBJECT
public:
    enum ControlId {
        kListName = 260,
        kLevel = 257,
        kNext = 149,
        kPrev = 150,
        kSave = 249,
        kMainMenu = 1,
    };
    // The spell name fields of slots 0 to 20: three columns of seven, each top to bottom.
    static constexpr std::array<int, CSpellListModel::kSlotCount> kSpellIds = {
        261, 262, 263, 264, 265, 278, 266, 267, 268, 269, 270,
        271, 272, 273, 274, 134, 135, 136, 275, 276, 277};

    // Opens the K/S and spell tables and shows the first spell list at "Level 1".
    explicit CSpellListDlg(CGenerationContext& context, QWidget* parent = nullptr);
    ~CSpellListDlg() override;

private:
    void Build();
    void Refresh() override;
    // Reads the 21 spell names into the model, slot by slot.
    bool ReadFields() override;

    CPrompter& m_prompter;

    QLabel* m_listName = nullptr;
    QComboBox* m_level = nullptr;
    std::array<QLineEdit*, CSpellListModel::kSlotCount> m_spells{};

    unsigned m_textsShown = 0;
    bool m_refreshed = false;
};

} // namespace vantarrows
