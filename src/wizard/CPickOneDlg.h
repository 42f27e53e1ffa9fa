#pragma once
// The pick-one list: the variants of a craeft area; a double-click chooses.

#include <QDialog>

class QListWidget;

namespace vantarrows {

class CPickOneModel;
class CScreenRunner;

class CPickOneDlg : public QDialog {
    Q_OBJECT
public:
    CPickOneDlg(CPickOneModel& model, CScreenRunner& runner, QWidget* parent = nullptr);
    ~CPickOneDlg() override;

public Q_SLOTS:
    void reject() override;

private:

    CPickOneModel& m_model;
    QListWidget* m_list = nullptr;
};

} // namespace vantarrows
