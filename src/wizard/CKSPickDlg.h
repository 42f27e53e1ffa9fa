#pragma once
// The K/S selection screen: the areas taken so far on the left, the areas
// still to be had per trait on the right, the picks left under "Bonuses".

#include <QDialog>

#include <array>

class QLabel;
class QListWidget;

namespace vantarrows {

class CKSPickModel;
class CScreenRunner;

class CKSPickDlg : public QDialog {
    Q_OBJECT
public:
    CKSPickDlg(CKSPickModel& model, CScreenRunner& runner, QWidget* parent = nullptr);
    ~CKSPickDlg() override;

public Q_SLOTS:
    void reject() override;

private:
    void Refresh();

    CKSPickModel& m_model;
    QListWidget* m_taken = nullptr;
    std::array<QListWidget*, 3> m_lists{};
    std::array<QLabel*, 3> m_picks{};
};

} // namespace vantarrows
