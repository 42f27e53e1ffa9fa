#pragma once
// The spell picking screen: one spell list at a time, its levels in a
// drop-down, the spells still available on the left and those received on
// the right, with the numbers still to receive in all and by hand.

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;

namespace vantarrows {

class CScreenRunner;
class CSpellPickModel;

class CSpellPickDlg : public QDialog {
    Q_OBJECT
public:
    CSpellPickDlg(CSpellPickModel& model, CScreenRunner& runner, QWidget* parent = nullptr);

public Q_SLOTS:
    void accept() override;
    void reject() override;

private:
    void OnPickByHand(int row);
    void Refresh();

    CSpellPickModel& m_model;
    QLabel* m_title = nullptr;
    QComboBox* m_level = nullptr;
    QListWidget* m_available = nullptr;
    QListWidget* m_received = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_byHand = nullptr;
};

} // namespace vantarrows
