#pragma once
// The race table editor screen. It shows CRaceModel and forwards each event
// to it; the behaviour is the model's.

#include "screens/CRaceModel.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;

namespace vantarrows {

class CRowListView;
struct CGenerationContext;

class CRaceDlg : public QDialog {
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

    CRaceModel& Model() { return m_model; }

public Q_SLOTS:
    void reject() override;

private:
    void Build();
    // Runs one event of the model, shows the result and closes once it ended.
    void Forward(const std::function<void()>& event);
    void Refresh();
    // Reads the fields into the model in screen order; false at the first
    // that fails, which keeps the focus.
    bool ReadFields();
    FieldReader Reader();

    CRaceModel m_model;

    CRowListView* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    std::array<QLineEdit*, CRaceModel::kAgeCount> m_ages{};
    QCheckBox* m_addedSteep = nullptr;
    QCheckBox* m_subArea = nullptr;

    unsigned m_shown = 0;
    bool m_refreshed = false;
};

} // namespace vantarrows
