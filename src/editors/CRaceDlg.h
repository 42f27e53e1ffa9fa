#pragma once
// The race table editor screen. It shows CRaceModel and forwards each event
// to it; the behaviour is the model's.

#include "editors/CEditorDlg.h"
#include "screens/CRaceModel.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace vantarrows {

class CRowListView;
struct CGenerationContext;

class CRaceDlg : public CEditorDlg<CRaceModel> {
    Q_OBJECT
public:
    enum ControlId {
        kRaceList = 426,
        kNameEdit = 427,
        kFirstAge = 400, // age field i (0 to 25) is kFirstAge + i: from(n) 398 + 2n, to(n) 399 + 2n
        kAddedSteepCheck = 394,
        kSubAreaCheck = 395,
        kNewRace = 428,
        kDeleteRace = 148,
        kSaveRace = 249,
        kOk = 1,
    };

    // Opens the race table and shows its first race.
    explicit CRaceDlg(CGenerationContext& context, QWidget* parent = nullptr);
    ~CRaceDlg() override;

private:
    void Build();
    void Refresh() override;
    bool ReadFields() override;


    CRowListView* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    std::array<QLineEdit*, CRaceModel::kAgeCount> m_ages{};
    QCheckBox* m_addedSteep = nullptr;
    QCheckBox* m_subArea = nullptr;

    unsigned m_shown = 0;
    bool m_refreshed = false;
};

} // namespace vantarrows
