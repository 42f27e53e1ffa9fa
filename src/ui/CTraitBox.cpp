/*
 * Reports a radio button that becomes checked as traitChosen with its index, which serves as group
 * id, array position and trait number alike. Show changes the buttons with their signals blocked,
 * so it reports nothing.
 */
#include "ui/CTraitBox.h"

#include "ui/ControlIds.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace vantarrows {

CTraitBox::CTraitBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Trait"), parent), m_group(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    static constexpr const char* labels[] = {"M", "P", "S"};
    static constexpr const char* names[] = {"traitMRadio", "traitPRadio", "traitSRadio"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(labels[i]), this);
        SetControlId(radio, kIds[static_cast<std::size_t>(i)], QString::fromLatin1(names[i]));
        m_group->addButton(radio, i);
        row->addWidget(radio);
        m_radios[static_cast<std::size_t>(i)] = radio;
        // Choosing P after M toggles both buttons, M off and P on; only the one turned on is
        // reported.
        connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Q_EMIT traitChosen(i);
        });
    }
    row->addStretch();
}

void CTraitBox::Show(int trait) {
    for (QRadioButton* radio : m_radios)
        radio->blockSignals(true);
    if (trait >= 0 && trait < 3) {
        m_radios[static_cast<std::size_t>(trait)]->setChecked(true);
    } else {
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
        // all three are cleared.
        m_group->setExclusive(false);
        for (QRadioButton* radio : m_radios)
            radio->setChecked(false);
        m_group->setExclusive(true);
    }
    for (QRadioButton* radio : m_radios)
        radio->blockSignals(false);
}

} // namespace vantarrows
