#pragma once
// The Steep point screen of the age: the held areas on the left, the areas
// still to be had per trait on the right, and the points left to add.

#include <QDialog>

#include <array>

class QLabel;
class QListWidget;

namespace vantarrows {

class CPointsModel;
class CScreenRunner;

class CPointsDlg : public QDialog {
    Q_OBJECT
public:
    CPointsDlg(CPointsModel& model, CScreenRunner& runner, QWidget* parent = nullptr);
    ~CPointsDlg() override;

public Q_SLOTS:
    void reject() override;

private:
    void Refresh();

    CPointsModel& m_model;
    QListWidget* m_taken = nullptr;
    std::array<QListWidget*, 3> m_lists{};
    QLabel* m_points = nullptr;
};

} // namespace vantarrows
