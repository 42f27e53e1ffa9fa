#pragma once
// The age and trait-bonus screen: the attribute block as the age leaves it,
// the age field, the six bonus buttons of the vocation's trait and Continue.

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace vantarrows {

class CAgeModel;
class CFocusLineEdit;
class CScreenRunner;

class CAgeDlg : public QDialog {
    Q_OBJECT
public:
    CAgeDlg(CAgeModel& model, CScreenRunner& runner, QWidget* parent = nullptr);
    ~CAgeDlg() override;

public Q_SLOTS:
    // Escape and the window's Close: the screen has no Cancel button.
    void reject() override;

private:
    bool ReadAge();
    void Refresh();
    template <typename Event> void Forward(Event&& event);

    CAgeModel& m_model;
    bool m_busy = false;
    bool m_keepAgeText = false;
    CFocusLineEdit* m_ageEdit = nullptr;
    std::array<QPushButton*, 6> m_bonus{};
    std::array<QLabel*, 32> m_numbers{};
};

} // namespace vantarrows
