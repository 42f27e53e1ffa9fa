#pragma once
// The personal details screen: one drop-down per trait with its re-roll
// button, the Joss box, "ALL", Continue and Cancel.

#include "screens/CDetailsModel.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;

namespace vantarrows {

class CScreenRunner;

class CDetailsDlg : public QDialog {
    Q_OBJECT
public:
    CDetailsDlg(CDetailsModel& model, CScreenRunner& runner, QWidget* parent = nullptr);

public Q_SLOTS:
    void reject() override;

private:
    void OnRoll(CDetailsModel::ERoll roll);
    void OnAll();
    void OnContinue();
    // Shows the model's entries, selections and texts.
    void Refresh();

    CDetailsModel& m_model;
    std::array<QComboBox*, CDetailsModel::kBoxCount> m_boxes{};
    QLineEdit* m_jossEdit = nullptr;
};

} // namespace vantarrows
