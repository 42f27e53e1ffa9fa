/*
 * Lays out a horizontal row around a single stretch item that pushes the two groups of widgets
 * apart. Left additions go in just before the stretch and right additions are appended after it,
 * so both groups keep the order of the calls.
 */
#include "ui/CButtonRow.h"

#include "ui/Widgets.h"

#include <QHBoxLayout>

namespace vantarrows {

CButtonRow::CButtonRow(QWidget* screen) : m_screen(screen), m_layout(new QHBoxLayout) {
    m_layout->addStretch(1);
}

void CButtonRow::AddLeft(QWidget* widget) {
    // m_left is also the index of the stretch: after two left additions it is 2, and the third
    // goes in at 2, moving the stretch to 3.
    m_layout->insertWidget(m_left++, widget);
}

void CButtonRow::AddLeft(QLayout* layout) {
    m_layout->insertLayout(m_left++, layout);
}

QPushButton* CButtonRow::AddLeft(int id, const QString& label, const QString& name) {
    QPushButton* button = MakeButton(m_screen, id, label, name);
    AddLeft(button);
    return button;
}

QPushButton* CButtonRow::Add(int id, const QString& label, const QString& name) {
    QPushButton* button = MakeButton(m_screen, id, label, name);
    m_layout->addWidget(button);
    return button;
}

QPushButton* CButtonRow::AddDefault(int id, const QString& label, const QString& name) {
    auto* button = new QPushButton(label, m_screen);
    SetControlId(button, id, name);
    button->setDefault(true);
    m_layout->addWidget(button);
    return button;
}

QPushButton* CButtonRow::AddContinue(int id) {
    return AddDefault(id, QStringLiteral("&Continue"), QStringLiteral("continueButton"));
}

QPushButton* CButtonRow::AddCancel() {
    return Add(kCancelId, QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
}

} // namespace vantarrows
