#pragma once
// The K/S area editor screen. It shows CKSAreaModel and forwards each event
// to it; the behaviour is the model's.

#include "editors/CEditorDlg.h"
#include "screens/CKSAreaModel.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vantarrows {

class CRowListView;
class CTraitBox;

struct CGenerationContext;
class CPrompter;

class CKSAreaDlg : public CEditorDlg<CKSAreaModel> {
    Q_OBJECT
public:
    enum ControlId {
        kNameEdit = 152, // the trait radios are the trait box's
        kAttribute1 = 123,
        kAttribute2 = 129,
        kHekaGenerating = 142,
        kHekaAttribute1 = 130,
        kHekaAttribute2 = 131,
        kSpellList = 146,
        kCrossStudies = 143,
        kCrossStudyList = 125,
        kNext = 149,
        kPrev = 150,
        kAddNew = 147,
        kDelete = 148,
        kSave = 165,
        kMainMenu = 164,
    };
    // The sub-area fields: the left column top to bottom, then the right one.
    static constexpr std::array<int, CKSAreaModel::kSubAreaCount> kSubAreaIds = {
        153, 154, 155, 156, 134, 136, 157, 140, 158, 159, 160, 161, 135, 162, 163, 141};

    // Opens the K/S table and shows its first K/S area.
    explicit CKSAreaDlg(CGenerationContext& context, QWidget* parent = nullptr);
    ~CKSAreaDlg() override;

private:
    void Build();
    void Refresh() override;
    // Reads the name and the sub-areas into the model, in screen order.
    bool ReadFields() override;

    CPrompter& m_prompter;

    QLineEdit* m_name = nullptr;
    std::array<QLineEdit*, CKSAreaModel::kSubAreaCount> m_subAreas{};
    CTraitBox* m_traitBox = nullptr;
    QComboBox* m_attribute1 = nullptr;
    QComboBox* m_attribute2 = nullptr;
    QCheckBox* m_hekaGenerating = nullptr;
    QComboBox* m_hekaAttribute1 = nullptr;
    QComboBox* m_hekaAttribute2 = nullptr;
    QCheckBox* m_spellList = nullptr;
    QCheckBox* m_crossStudies = nullptr;
    CRowListView* m_crossStudyList = nullptr;

    unsigned m_textsShown = 0;
    bool m_refreshed = false;
};

} // namespace vantarrows
