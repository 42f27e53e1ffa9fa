#pragma once
// The vocation editor screen. It shows CVocationModel and forwards each
// event to it; the behaviour is the model's.

#include "editors/CEditorDlg.h"
#include "screens/CVocationModel.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace vantarrows {

class CRowListView;
class CTraitBox;

struct CGenerationContext;

class CVocationDlg : public CEditorDlg<CVocationModel> {
    Q_OBJECT
public:
    enum ControlId {
        kNameEdit = 152, // the trait radios are the trait box's
        kSecMinEdit = 250,
        kSecMaxEdit = 251,
        kSecStartEdit = 252,
        kRaceCombo = 390,
        kBoatingCheck = 362,
        kKSAreaList = 244,
        kFirstSlot = 279,  // slot k is kFirstSlot + k
        kFirstSteep = 321, // the Steep of slot k is kFirstSteep + k
        kNext = 149,
        kPrev = 150,
        kNew = 147,
        kDelete = 148,
        kSave = 249,
        kMainMenu = 1,
    };

    // Opens the race, vocation and K/S tables and shows the current vocation.
    explicit CVocationDlg(CGenerationContext& context, QWidget* parent = nullptr);
    ~CVocationDlg() override;

protected:
    // A double-click on a slot that holds no name still removes that slot.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void Refresh() override;
    bool ReadFields() override;


    QLineEdit* m_name = nullptr;
    CTraitBox* m_traitBox = nullptr;
    QLineEdit* m_secMin = nullptr;
    QLineEdit* m_secMax = nullptr;
    QLineEdit* m_secStart = nullptr;
    QComboBox* m_race = nullptr;
    QCheckBox* m_boating = nullptr;
    CRowListView* m_ksList = nullptr;
    std::array<QListWidget*, CVocationModel::kSlotCount> m_slots{};
    std::array<QLineEdit*, CVocationModel::kSlotCount> m_steep{};

    unsigned m_shown = 0;
    bool m_refreshed = false;
};

} // namespace vantarrows
