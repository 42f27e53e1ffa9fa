#pragma once
// The sub-area specialization screen: one K/S area at a time, the sub-areas
// chosen on the left, those still available on the right with "Specialize".

#include <QDialog>

class QLabel;
class QListWidget;
class QRadioButton;

namespace vantarrows {

class CScreenRunner;
class CSubAreaModel;

class CSubAreaDlg : public QDialog {
    Q_OBJECT
public:
    CSubAreaDlg(CSubAreaModel& model, CScreenRunner& runner, QWidget* parent = nullptr);

public Q_SLOTS:
    void reject() override;

private:
    void OnChoose(int row);
    void OnContinue();
    void Refresh();

    CSubAreaModel& m_model;
    QLabel* m_areaName = nullptr;
    QListWidget* m_chosen = nullptr;
    QListWidget* m_available = nullptr;
    QRadioButton* m_specialize = nullptr;
    QLabel* m_toGo = nullptr;
    QLabel* m_toProof = nullptr;
};

} // namespace vantarrows
