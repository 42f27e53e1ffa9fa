#pragma once
// The K/S summary: three frames, Mental, Physical and Spiritual, each with
// the trait's K/S areas on the left and its specializations on the right.

#include <QDialog>

namespace vantarrows {

class CKSSummaryModel;
class CScreenRunner;

class CKSSummaryDlg : public QDialog {
    Q_OBJECT
public:
    CKSSummaryDlg(CKSSummaryModel& model, CScreenRunner& runner, QWidget* parent = nullptr);

public Q_SLOTS:
    void accept() override;
    void reject() override;

private:

    CKSSummaryModel& m_model;
};

} // namespace vantarrows
