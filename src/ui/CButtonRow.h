#pragma once
// The row of buttons at the foot of a screen: what stands on its left (a
// field, a label, a button), a stretch, then the buttons on its right, each
// in the order it was added. Buttons are made as they are added, so the tab
// order follows the row.

#include <QString>

class QHBoxLayout;
class QLayout;
class QPushButton;
class QWidget;

namespace vantarrows {

class CButtonRow {
public:
    // The control id of Continue on most screens, and of Cancel on all.
    static constexpr int kContinueId = 1;
    static constexpr int kCancelId = 2;

    // The buttons are children of screen; the row is put into a layout of it.
    explicit CButtonRow(QWidget* screen);

    void AddLeft(QWidget* widget);
    void AddLeft(QLayout* layout);
    // A button on the left; like every button of the row but Continue, it
    // never becomes the default button just by taking the focus.
    QPushButton* AddLeft(int id, const QString& label, const QString& name);

    QPushButton* Add(int id, const QString& label, const QString& name);
    // The screen's default button, the one Enter presses.
    QPushButton* AddDefault(int id, const QString& label, const QString& name);
    // "&Continue", the default button.
    QPushButton* AddContinue(int id = kContinueId);
    // "Cancel".
    QPushButton* AddCancel();

    QHBoxLayout* Layout() const { return m_layout; }

private:
    QWidget* m_screen;
    QHBoxLayout* m_layout;
    int m_left = 0;
};

} // namespace vantarrows
