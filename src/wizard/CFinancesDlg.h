#pragma once
// The finances screen: the four amounts in edits, each with its re-roll
// button. Leaving an edit reads the typed amounts.

#include "rules/MoneyRolls.h"

#include <QDialog>

#include <array>

class QPushButton;

namespace vantarrows {

class CFinancesModel;
class CFocusLineEdit;
class CScreenRunner;

class CFinancesDlg : public QDialog {
    Q_OBJECT
public:
    CFinancesDlg(CFinancesModel& model, CScreenRunner& runner, QWidget* parent = nullptr);
    ~CFinancesDlg() override;

public Q_SLOTS:
    void reject() override;

private:
    // Reads the four edits into the model, top to bottom; false when one
    // was refused (its message shown, the focus back on it).
    bool ReadEdits();
    void OnRoll(EMoney which);
    void OnAll();
    void OnContinue();
    void ShowAmounts();

    CFinancesModel& m_model;
    // In screen order: net worth, cash on hand, bank account, DMI.
    std::array<CFocusLineEdit*, 4> m_edits{};
    bool m_reading = false;
};

} // namespace vantarrows
