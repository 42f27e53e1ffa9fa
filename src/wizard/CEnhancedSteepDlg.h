#pragma once
// The enhanced Steep screen: the areas of the vocation's trait; selecting a
// row spends points on it.

#include <QDialog>

class QLabel;
class QListWidget;

namespace vantarrows {

class CEnhancedSteepModel;
class CScreenRunner;

class CEnhancedSteepDlg : public QDialog {
    Q_OBJECT
public:
    CEnhancedSteepDlg(CEnhancedSteepModel& model, CScreenRunner& runner, QWidget* parent = nullptr);
    ~CEnhancedSteepDlg() override;

public Q_SLOTS:
    void reject() override;

private:
    void Refresh();

    CEnhancedSteepModel& m_model;
    QListWidget* m_list = nullptr;
    QLabel* m_points = nullptr;
};

} // namespace vantarrows
