#pragma once
// The name screen: the character's final statistics in three columns and
// the edit for its name.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace vantarrows {

class CNameModel;
class CScreenRunner;

class CNameDlg : public QDialog {
    Q_OBJECT
public:
    CNameDlg(CNameModel& model, CScreenRunner& runner, QWidget* parent = nullptr);

public Q_SLOTS:
    void reject() override;

private:
    void OnContinue();

    CNameModel& m_model;
    QLineEdit* m_nameEdit = nullptr;
};

} // namespace vantarrows
